#pragma once
// A text label. With richText on (the default) its text is markup (see RichText.h): "<b>Error
// Code:</b> 12" shows "Error Code: 12" with the first part bold. Text that comes from outside the
// game (a user name, a server message, what the player typed) must go through EscapeMarkup before
// it is placed into a rich-text label, so that it shows as written and never turns into markup:
//
//   label.SetText("<b>Message:</b>\n" + Label::EscapeMarkup(serverMessage));
//
// Labels are not raycast targets by default: text rarely should swallow a touch, and a caption
// over a button still lets the press reach the button.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Label : public Graphic {
public:
    Label() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize() const { return fontSize_; }
    /// Sizes of 0 or less (or NaN) are refused and keep the current size.
    void SetFontSize(float size);

    TextAlignment alignment = TextAlignment::TopLeft;
    bool bold = false;
    bool wordWrap = true;
    /// Shrink-to-fit: when the text does not fit the rectangle at fontSize, it is drawn at the
    /// largest size down to minFontSize at which it fits (see TextLayout). Off: drawn at fontSize.
    bool shrinkToFit = false;
    float minFontSize = 12.f;

    bool richText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

    /// What the label shows: the text without its markup when richText is on, the text as it is
    /// otherwise.
    std::string VisibleText() const;
    /// The styled runs to draw (one plain run when richText is off).
    std::vector<TextRun> Runs() const;

    /// `text` made safe to place in a rich-text label; it shows exactly as written.
    static std::string EscapeMarkup(std::string_view text) { return RichText::Escape(text); }

private:
    std::string text_;
    float fontSize_ = 36.f;
    bool richText_ = true;
};

}  // namespace engine
