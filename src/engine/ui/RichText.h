#pragma once
// The markup of rich-text labels, and the escaping that keeps outside text (names from the
// server, what the player typed) from ever being read as markup.
//
// Recognised tags (names in either case; values may be quoted):
//   <b> </b>  <i> </i>  <u> </u>  <s> </s>        bold, italic, underline, strikethrough
//   <color=#RRGGBB[AA]> <color=red> <#RRGGBB> </color>
//   <size=N> <size=N%> </size>                      absolute size, or percent of the label's
//   <br>                                            a line break
//   <noparse> ... </noparse>                        everything inside is shown as written
// Anything else between '<' and '>' is not a tag and is shown as written. A closing tag without
// its opening one is dropped.
//
// Escape(text) wraps every '<' of `text` as "<noparse><</noparse>", so no part of the text can
// open or close a tag, while it still shows exactly as written: Strip(Escape(t)) == t for every t.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

/// A stretch of visible text with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<Color> color;
    /// Font size for this run; with sizeIsPercent, a percentage of the label's own size.
    std::optional<float> size;
    bool sizeIsPercent = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    /// The visible runs of `markup`, in order; neighbouring runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view markup);
    /// The visible text of `markup`: the runs' text joined.
    static std::string Strip(std::string_view markup);
    /// `text` made safe to place inside rich-text markup (see the top of this file).
    static std::string Escape(std::string_view text);
};

}  // namespace engine
