// The text rules that both implementations of the forms layer share; run
// against each, since lower case comes from the platform.
#include "AccessKeys.h"
#include "ApplicationTitle.h"
#include "BoxText.h"
#include "EntryLimit.h"
#include "ReferenceFacts.h"
#include "WorkArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>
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
// How a text of one-pixel characters wraps at `width`, as a box's label
// wraps it: at blanks where it can, inside a word only where the word is
// wider than a line.
std::vector<std::string> WrapAt(const std::string &text, int width)
{
    const auto most = static_cast<std::size_t>(width);
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(text);
    for (std::string word; std::getline(words, word, ' ');) {
        for (; word.size() > most; word.erase(0, most)) {
            if (!line.empty()) {
                lines.push_back(std::exchange(line, {}));
            }
            lines.push_back(word.substr(0, most));
        }
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= most) {
            line += ' ' + word;
        } else {
            lines.push_back(std::exchange(line, word));
        }
    }
    lines.push_back(line);
    return lines;
}

// A message, the width that a box has for it, and the lines it shows.
struct EvenLines
{
    const char *name;
    std::string text;
    int width;
    std::vector<std::string> lines;

    friend void PrintTo(const EvenLines &e, std::ostream *os) { *os << e.name; }
};

class EvenLinesWidthTest : public testing::TestWithParam<EvenLines>
{
};

TEST_P(EvenLinesWidthTest, EvensTheLinesAndBreaksNoRunThatFitsALine)
{
    const EvenLines &row = GetParam();
    std::size_t longest = 0;
    std::istringstream words(row.text);
    for (std::string word; std::getline(words, word, ' ');) {
        longest = std::max(longest, word.size());
    }
    const int width = EvenLinesWidth(row.width, static_cast<int>(longest),
                                     [&](int candidate) { return WrapAt(row.text, candidate).size(); });
    EXPECT_EQ(WrapAt(row.text, width), row.lines);
}

const std::string kQuoted = "'1234567890123456789012345678901234567890x'";
const std::string kOnes = "'" + std::string(70, '1') + "'";

INSTANTIATE_TEST_SUITE_P(Boxes, EvenLinesWidthTest, testing::Values(
    EvenLines{"short words", "'seven seven seven' is not a valid integer value.", 40,
              {"'seven seven seven' is not", "a valid integer value."}},
    EvenLines{"a quoted entry without a blank, whole on its line", kQuoted + " is not a valid integer value.", 60,
              {kQuoted, "is not a valid integer value."}},
    EvenLines{"a run wider than a line, broken only there", kOnes + " is not", 50,
              {kOnes.substr(0, 50), kOnes.substr(50) + " is not"}},
    EvenLines{"one line", "Integer overflow.", 40, {"Integer overflow."}}),
    [](const testing::TestParamInfo<EvenLines> &row) {
        std::string name = row.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

struct LimitCase
{
    std::size_t length;
    std::size_t replaced;
    std::size_t inserted;
    bool taken;

    friend void PrintTo(const LimitCase &i, std::ostream *os)
    {
        *os << i.inserted << " in place of " << i.replaced << " of " << i.length;
    }
};

class EntryTakesTest : public testing::TestWithParam<LimitCase>
{
};

TEST_P(EntryTakesTest, TakesUpToTheLimitAndNothingPastIt)
{
    const LimitCase &insertion = GetParam();
    EXPECT_EQ(EntryTakes(insertion.length, insertion.replaced, insertion.inserted), insertion.taken);
}

constexpr std::size_t kMost = kEntryHoldsAtMost;
constexpr std::size_t kHuge = std::size_t{10} * 1000 * 1000 * 1000;

INSTANTIATE_TEST_SUITE_P(Entries, EntryTakesTest, testing::Values(
    LimitCase{0, 0, kMost, true}, LimitCase{0, 0, kMost + 1, false},
    LimitCase{2, 0, kMost - 2, true}, LimitCase{2, 0, kMost - 1, false},
    LimitCase{kMost, 0, 0, true}, LimitCase{kMost, 0, 1, false},
    // In place of the selection.
    LimitCase{kMost, kMost, kMost, true}, LimitCase{kMost, 5, 5, true}, LimitCase{kMost, 5, 6, false},
    // Beyond any size, without overflowing.
    LimitCase{2, 0, kHuge, false}, LimitCase{kMost, 0, kHuge, false},
    // Text that the program set past the limit takes nothing more, unless
    // a selection makes room.
    LimitCase{kMost + 10, 0, 1, false}, LimitCase{kMost + 10, 11, 1, true}));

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

class JudgeChangeTest : public testing::TestWithParam<OutsideChange>
{
};

TEST_P(JudgeChangeTest, TakesWhatAPasteOfTheSameInsertionWould)
{
    const OutsideChange &c = GetParam();
    const ChangeVerdict verdict = JudgeChange(c.before.data(), c.before.size(), c.after.data(), c.after.size());
    ASSERT_EQ(verdict.verdict == Verdict::Refuse, !c.holds.has_value());
    if (c.holds) {
        const std::u16string holds = verdict.verdict == Verdict::Take
            ? AfterChange(c.before.data(), c.before.size(), c.after.data(), verdict.taken)
            : c.before;
        EXPECT_EQ(holds, *c.holds);
    }
}

std::u16string Sevens(std::size_t count)
{
    return std::u16string(count, u'7');
}

INSTANTIATE_TEST_SUITE_P(Entries, JudgeChangeTest, testing::Values(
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

// What a route brings into an entry, and what the entry takes of it: the
// characters of its first line, or nothing (0 and not refused), or refused.
struct Brought
{
    const char *name;
    std::size_t held;
    std::size_t replaced;
    std::u16string text;
    std::size_t taken;
    bool refused = false;

    friend void PrintTo(const Brought &b, std::ostream *os) { *os << b.name; }
};

class JudgeInsertionTest : public testing::TestWithParam<Brought>
{
};

TEST_P(JudgeInsertionTest, TakesTheFirstLineWholeOrNothingOrRefuses)
{
    const Brought &b = GetParam();
    const Insertion insertion = JudgeInsertion(b.held, b.replaced, b.text.data(), b.text.size());
    const Verdict expected = b.refused ? Verdict::Refuse : b.taken == 0 ? Verdict::Nothing : Verdict::Take;
    EXPECT_EQ(insertion.verdict, expected);
    EXPECT_EQ(insertion.length, b.taken);
}

INSTANTIATE_TEST_SUITE_P(Entries, JudgeInsertionTest, testing::Values(
    Brought{"a typed digit", 2, 0, u"7", 1},
    Brought{"a typed emoji, two code units", 0, 0, u"\U0001F600", 2},
    Brought{"a pasted line", 3, 1, u"456", 3},
    Brought{"the first of two lines", 0, 0, u"12\n34", 2},
    Brought{"CR LF", 0, 0, u"12\r\n34", 2},
    Brought{"a paragraph separator", 0, 0, u"1\u20292", 1},
    Brought{"no text keeps the selection", 5, 5, u"", 0},
    Brought{"a typed line break", 5, 0, u"\r", 0},
    Brought{"a leading line break brings nothing", 5, 2, u"\n123", 0},
    Brought{"up to the limit", kMost - 3, 0, u"123\n4", 3},
    Brought{"one past the limit", kMost - 2, 0, u"123", 0, true},
    Brought{"past the limit, in place of a selection that makes room", kMost, 3, u"123", 3},
    Brought{"a typed character at the limit", kMost, 0, u"1", 0, true},
    Brought{"a line past the limit", 0, 0, Sevens(kMost + 1) + u"\n", 0, true}),
    [](const testing::TestParamInfo<Brought> &row) {
        std::string name = row.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(KeptOnWorkArea, MovesAFrameAsLittleAsKeepsItOnTheArea)
{
    const TRect area{0, 0, 1024, 738}; // a 1024 x 768 screen less a 30-pixel panel
    EXPECT_EQ(KeptOnWorkArea({192, 114, 338, 146}, area), (TPoint{192, 114}));
    EXPECT_EQ(KeptOnWorkArea({900, 700, 338, 146}, area), (TPoint{686, 592}));
    EXPECT_EQ(KeptOnWorkArea({-50, -20, 338, 146}, area), (TPoint{0, 0}));
    // A work area that does not start at the screen's corner.
    EXPECT_EQ(KeptOnWorkArea({192, 114, 338, 146}, {1280, 40, 800, 560}), (TPoint{1280, 114}));
    // Larger than the area: its top left corner, and so its title bar, stays on it.
    EXPECT_EQ(KeptOnWorkArea({192, 114, 676, 292}, {0, 0, 400, 200}), (TPoint{0, 0}));
}

TEST(BoxTextRoom, IsHalfTheWorkAreaAndAtMost500PixelsWide)
{
    EXPECT_EQ(BoxTextRoom({1024, 738}), (TSize{500, 369}));
    EXPECT_EQ(BoxTextRoom({800, 600}), (TSize{400, 300}));
    EXPECT_EQ(BoxTextRoom({2560, 1560}), (TSize{500, 780}));
}

TEST(AccessKeys, SplitACaptionAroundItsKey)
{
    EXPECT_EQ(SplitAccessKey("&Close"), (AccessKeyCaption{"", "C", "lose"}));
    EXPECT_EQ(SplitAccessKey("Cl&ose"), (AccessKeyCaption{"Cl", "o", "se"}));
    EXPECT_EQ(SplitAccessKey("Fish && &Chips"), (AccessKeyCaption{"Fish & ", "C", "hips"}));
    EXPECT_EQ(SplitAccessKey("&Вычислить"), (AccessKeyCaption{"", "В", "ычислить"}));
    EXPECT_EQ(SplitAccessKey("Вычислить"), (AccessKeyCaption{"Вычислить", "", ""}));
    EXPECT_EQ(SplitAccessKey("a&"), (AccessKeyCaption{"a&", "", ""}));
    EXPECT_EQ(LiteralAmpersands("n!=1 & n!=2 &&"), "n!=1 && n!=2 &&&&");
}

TEST(AccessKeys, AreMatchedByTheCharacterOrByTheLatinLetterOfTheKey)
{
    EXPECT_TRUE(PressesAccessKey("&Close", U'c', U'c'));
    EXPECT_TRUE(PressesAccessKey("&Close", U'C', 0));
    // A Russian layout: the C key gives "с", the Latin letter is still C.
    EXPECT_TRUE(PressesAccessKey("&Close", U'\u0441', U'c'));
    EXPECT_FALSE(PressesAccessKey("&Close", U'\u0441', 0));
    EXPECT_FALSE(PressesAccessKey("&Close", U'x', U'x'));
    EXPECT_FALSE(PressesAccessKey("Close", U'c', U'c'));
    // A key of another script matches by its character, in either case.
    EXPECT_TRUE(PressesAccessKey("&Вычислить", U'\u0432', U'd'));
    EXPECT_TRUE(PressesAccessKey("&Вычислить", U'\u0412', 0));
}

} // namespace
