#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marker on heart pick-ups (tag "C_Heart"). Nothing looks it up: contacts go by tag.
class Heart : public engine::Component {};

}  // namespace game
