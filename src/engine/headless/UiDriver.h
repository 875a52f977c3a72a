#pragma once
// The tests' name for the widget driver: the same presses, typing and reads that the autoplay
// run uses (engine/ui/UiDriver.h), so a test drives the screens exactly as the shipped game does.

#include "engine/ui/UiDriver.h"

namespace engine::testing {

/// Finds widgets by name or path and presses, types into and reads them as a player would.
using UiDriver = engine::UiDriver;

}  // namespace engine::testing
