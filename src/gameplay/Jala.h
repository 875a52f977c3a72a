#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marker on heat-reducer pick-ups (tag "C_Jala"). Nothing looks it up: contacts go by tag.
class Jala : public engine::Component {};

}  // namespace game
