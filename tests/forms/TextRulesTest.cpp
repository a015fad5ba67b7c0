// The text rules that both implementations of the forms layer share; run
// against each, since lower case comes from the platform.
#include "ApplicationTitle.h"
#include "BoxText.h"
#include "EntryLimit.h"
#include "ReferenceFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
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

// A change that the entry sees only as its text before and after, from an
// assistive technology or another program, and what the entry then holds:
// what a paste of the same insertion would leave, or the text before when
// it is refused.
struct OutsideChange
{
    const char *name;
    std::u16string before;
    std::u16string after;
    std::optional<std::u16string> holds; // nothing: refused

    friend void PrintTo(const OutsideChange &c, std::ostream *os) { *os << c.name; }
};

class TakenChangeTest : public testing::TestWithParam<OutsideChange>
{
};

TEST_P(TakenChangeTest, TakesWhatAPasteOfTheSameInsertionWould)
{
    const OutsideChange &c = GetParam();
    const TextChange change = ChangeBetween(c.before.data(), c.before.size(), c.after.data(), c.after.size());
    const std::optional<TextChange> taken = TakenChange(change, c.before.size(), c.after.data());
    ASSERT_EQ(taken.has_value(), c.holds.has_value());
    if (taken) {
        const std::u16string holds = c.before.substr(0, taken->start) + c.after.substr(taken->start, taken->inserted)
            + c.before.substr(taken->start + taken->replaced);
        EXPECT_EQ(holds, *c.holds);
        // Taken whole exactly where it leaves the text as the change made it.
        EXPECT_EQ(*taken == change, holds == c.after);
    }
}

std::u16string Sevens(std::size_t count)
{
    return std::u16string(count, u'7');
}

INSTANTIATE_TEST_SUITE_P(Entries, TakenChangeTest, testing::Values(
    OutsideChange{"an insertion at the end", u"12", u"123", u"123"},
    OutsideChange{"the same text", u"5", u"5", u"5"},
    OutsideChange{"a deletion", u"123", u"13", u"13"},
    OutsideChange{"cleared", u"123", u"", u""},
    OutsideChange{"a character repeated", u"11", u"111", u"111"},
    OutsideChange{"a lone CR", u"3", u"34\r5", u"34"},
    OutsideChange{"a line separator in the middle", u"19", u"1a\u2028b9", u"1a9"},
    OutsideChange{"over a selection", u"123", u"19", u"19"},
    OutsideChange{"a leading line break brings nothing", u"123", u"1\n45", u"123"},
    OutsideChange{"up to the limit", u"12", u"12" + Sevens(kMost - 2), u"12" + Sevens(kMost - 2)},
    OutsideChange{"past the limit", u"12", u"12" + Sevens(kMost - 1), std::nullopt},
    OutsideChange{"a second line past the limit", u"", u"5\n" + Sevens(kMost), u"5"},
    // Text that the program set past the limit may lose characters, and
    // takes no more.
    OutsideChange{"a deletion from a text past the limit", Sevens(kMost + 10), Sevens(kMost + 9), Sevens(kMost + 9)},
    OutsideChange{"an insertion into a text past the limit", Sevens(kMost + 10), Sevens(kMost + 11), std::nullopt}),
    [](const testing::TestParamInfo<OutsideChange> &row) {
        std::string name = row.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
