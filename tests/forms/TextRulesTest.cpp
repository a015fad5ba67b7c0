// The text rules that both implementations of the forms layer share; run
// against each, since lower case comes from the platform.
#include "ApplicationTitle.h"
#include "BoxText.h"
#include "EntryLimit.h"
#include "ReferenceFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Title
{
    const char *fileName;
    const char *title;

    friend void PrintTo(const Title &t, std::ostream *os) { *os << "'" << t.fileName << "'"; }
};

class TitleFromFileNameTest : public testing::TestWithParam<Title>
{
};

TEST_P(TitleFromFileNameTest, CutsAtTheFirstDotAndLowersAllButTheFirst)
{
    EXPECT_EQ(TitleFromFileName(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, TitleFromFileNameTest,
                         testing::Values(Title{"factorial", "factorial"}, Title{"factorial.exe", "factorial"},
                                         Title{"Project1.exe", "Project1"}, Title{"MyApp.Tool.bin", "Myapp"},
                                         Title{"ФАКТОРИАЛ.EXE", "Факториал"}, Title{"ФАКТОРИАЛ", "Факториал"},
                                         Title{"Ялта", "Ялта"},
                                         Title{".hidden", ""}, Title{"", ""}));

// A box that fits a number of characters, however they wrap.
auto FitsCharacters(std::size_t most)
{
    return [most](std::string_view text) {
        std::size_t characters = 0;
        for (const char c : text) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return characters <= most;
    };
}

TEST(FitMessage, KeepsAMessageThatFitsWhole)
{
    EXPECT_EQ(FitMessage("'abc' is not a valid integer value.", 1000, FitsCharacters(100)),
              "'abc' is not a valid integer value.");
    EXPECT_EQ(FitMessage("", 1000, FitsCharacters(0)), "");
}

TEST(FitMessage, CutsInTheMiddleSoThatTheEndStillSaysWhatIsWrong)
{
    const std::string message = "'" + std::string(100000, '1') + "' is not a valid integer value.";
    const std::string shown = FitMessage(message, 5000, FitsCharacters(80));
    // 40 characters of the start, the ellipsis, 39 of the end.
    EXPECT_EQ(shown, "'" + std::string(39, '1') + "…" + std::string(8, '1') + "' is not a valid integer value.");
}

TEST(FitMessage, KeepsAsMuchAsFitsAndSplitsNoCharacter)
{
    std::string message = "Ж";
    for (int i = 0; i < 200; ++i) {
        message += "ж";
    }
    message += "Я";
    const std::string shown = FitMessage(message, 1000, FitsCharacters(11));
    EXPECT_EQ(shown, "Жжжжж…жжжжЯ");
}

TEST(FitMessage, MeasuresNoMoreThanCanPossiblyFit)
{
    std::size_t longest = 0;
    const std::string message(1000000, '7');
    FitMessage(message, 300, [&](std::string_view text) {
        longest = std::max(longest, text.size());
        return text.size() <= 100;
    });
    EXPECT_LE(longest, 300 + std::string_view("…").size());
}

TEST(FitMessage, WritesEveryKindOfLineBreakAsOne)
{
    EXPECT_EQ(FitMessage("a\r\nb\rc\nd\u2028e\u2029f", 100, FitsCharacters(100)), "a\nb\nc\nd\ne\nf");
}

// An entry of `length` characters with `replaced` of them selected, and
// `inserted` more coming in their place.
struct Insertion
{
    std::size_t length;
    std::size_t replaced;
    std::size_t inserted;
    bool taken;

    friend void PrintTo(const Insertion &i, std::ostream *os)
    {
        *os << i.inserted << " in place of " << i.replaced << " of " << i.length;
    }
};

class EntryTakesTest : public testing::TestWithParam<Insertion>
{
};

TEST_P(EntryTakesTest, TakesUpToTheLimitAndNothingPastIt)
{
    const Insertion &insertion = GetParam();
    EXPECT_EQ(EntryTakes(insertion.length, insertion.replaced, insertion.inserted), insertion.taken);
}

constexpr std::size_t kMost = kEntryHoldsAtMost;
constexpr std::size_t kHuge = std::size_t{10} * 1000 * 1000 * 1000;

INSTANTIATE_TEST_SUITE_P(Entries, EntryTakesTest, testing::Values(
    Insertion{0, 0, kMost, true}, Insertion{0, 0, kMost + 1, false},
    Insertion{2, 0, kMost - 2, true}, Insertion{2, 0, kMost - 1, false},
    Insertion{kMost, 0, 0, true}, Insertion{kMost, 0, 1, false},
    // In place of the selection.
    Insertion{kMost, kMost, kMost, true}, Insertion{kMost, 5, 5, true}, Insertion{kMost, 5, 6, false},
    // Beyond any size, without overflowing.
    Insertion{2, 0, kHuge, false}, Insertion{kMost, 0, kHuge, false},
    // Text that the program set past the limit takes nothing more, unless
    // a selection makes room.
    Insertion{kMost + 10, 0, 1, false}, Insertion{kMost + 10, 11, 1, true}));

} // namespace
