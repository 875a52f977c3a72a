/*
 * Pins down how markup is split into styled runs and how outside text is kept from being read as
 * markup. Escaped strings go through both Strip and Parse, because a string could show the right
 * characters and still carry a style. A Label is then used to see the same rules through SetText,
 * VisibleText and Runs, with rich text on and off. None of the tests needs a scene: strings go in,
 * strings or runs come out.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using namespace engine;

namespace {

class EscapeMarkup : public ::testing::TestWithParam<std::string> {};

// Whatever outside text holds, once escaped it shows exactly as written and carries no style.
TEST_P(EscapeMarkup, ShowsTheTextAsWrittenWithNoStyle) {
    const std::string& raw = GetParam();
    std::string escaped = Label::EscapeMarkup(raw);
    EXPECT_EQ(RichText::Strip(escaped), raw);
    // If Parse returns no runs the loop checks nothing, so for the empty string the Strip
    // comparison above may be the only check.
    for (const TextRun& run : RichText::Parse(escaped)) {
        EXPECT_FALSE(run.bold || run.italic || run.underline || run.strikethrough) << raw;
        EXPECT_FALSE(run.color.has_value()) << raw;
        EXPECT_FALSE(run.size.has_value()) << raw;
    }
}

// "</noparse><b>x" is the hard case: a plain noparse wrapper around it would end early at the
// text's own closing tag, and the b would then take effect.
INSTANTIATE_TEST_SUITE_P(Table, EscapeMarkup,
                         ::testing::Values("plain name", "<b>bold</b>", "<color=red>x</color>",
                                           "</noparse><b>x", "<noparse>", "a < b > c", "<<b>>", "<",
                                           ">", "<br>", "<size=300>big", "<#FF0000>red",
                                           "Zoë <i>ü</i>", "", "<b", "x</b>y"));

TEST(RichTextTest, EscapedTextInsideMarkupKeepsTheMarkupAroundIt) {
    Label label;
    label.SetText("<b>Message:</b>\n" + Label::EscapeMarkup("<i>hi</i>"));
    EXPECT_EQ(label.VisibleText(), "Message:\n<i>hi</i>");
    auto runs = label.Runs();
    // ASSERT and not EXPECT, since the indexing below would read past the end if fewer runs came
    // back. The newline stands after </b> and so belongs to the second, unstyled run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "\n<i>hi</i>");
    EXPECT_FALSE(runs[1].italic);
}

struct ParseCase {
    std::string markup;
    std::string visible;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << "\"" << c.markup << "\"";
}

class RichTextStrip : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextStrip, RemovesOnlyRecognisedTags) {
    EXPECT_EQ(RichText::Strip(GetParam().markup), GetParam().visible);
}

// An unknown tag name or an unreadable value leaves the tag in the text, while a stray </b> is
// recognised and vanishes although nothing is open.
INSTANTIATE_TEST_SUITE_P(Table, RichTextStrip,
                         ::testing::Values(ParseCase{"<b>Error Code:</b> 12\n\n<b>Message:</b>\nM",
                                                     "Error Code: 12\n\nMessage:\nM"},
                                           ParseCase{"<B>x</B>", "x"}, ParseCase{"a<br>b", "a\nb"},
                                           ParseCase{"<color=#FF000080>r</color>", "r"},
                                           ParseCase{"<color=\"red\">r</color>", "r"},
                                           ParseCase{"<size=50%>s</size>", "s"},
                                           ParseCase{"<blink>x</blink>", "<blink>x</blink>"},
                                           ParseCase{"<size=big>x", "<size=big>x"},
                                           ParseCase{"<color=nope>x", "<color=nope>x"},
                                           ParseCase{"1 < 2", "1 < 2"}, ParseCase{"</b>x", "x"},
                                           ParseCase{"<noparse><b></noparse>", "<b>"}));

TEST(RichTextTest, StylesNestAndCloseInOrder) {
    auto runs = RichText::Parse("a<b>b<color=red>c</color>d</b>e");
    // Each of the four tags changes the style and so ends a run, which cuts the text into five.
    // The inner colour adds to the bold around it and does not replace it.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::red);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[3].color.has_value());
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_FALSE(runs[4].bold);
}

TEST(RichTextTest, PlainLabelsShowMarkupAsWritten) {
    Label label;
    label.SetRichText(false);
    label.SetText("<b>x</b>");
    EXPECT_EQ(label.VisibleText(), "<b>x</b>");
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_FALSE(label.Runs()[0].bold);
}

}  // namespace
