#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marker on shield pick-ups (tag "C_Kavach"). Nothing looks it up: contacts go by tag.
class Kavach : public engine::Component {};

}  // namespace game
