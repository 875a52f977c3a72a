#pragma once
// Puts text that comes from outside the game (a server reply, an address, what the player typed)
// into a label so that it shows exactly as written: escaped when the label reads markup.

#include <string>

#include "engine/ui/Label.h"

namespace game {

inline void ShowText(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->SetText(label->richText() ? engine::Label::EscapeMarkup(text) : text);
}

}  // namespace game
