/*
 * Gives a label's text as plain characters or styled runs, parsing markup only while richText is
 * on.
 */
#include "engine/ui/Label.h"

#include <cmath>

namespace engine {

void Label::SetFontSize(float size) {
    // Infinite sizes are refused too.
    if (std::isfinite(size) && size > 0.f) fontSize_ = size;
}

std::string Label::VisibleText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}

std::vector<TextRun> Label::Runs() const {
    if (richText_) return RichText::Parse(text_);
    if (text_.empty()) return {};
    TextRun run;
    run.text = text_;
    return {run};
}

}  // namespace engine
