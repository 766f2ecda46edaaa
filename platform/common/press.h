// Pressing a button as a person can: only a button they can see, and only one switched on.
#pragma once

#include <string_view>

#include "host/host.h"
#include "view/scene.h"
#include "view/world.h"

namespace base {

enum class Pressed {
  kNoButton,  // no visible button is bound to the handler
  kIgnored,   // the visible ones are switched off
  kPressed,   // the handler ran, or waits for the moving ball
};

// A main button, or a button of a shown panel.
bool Visible(host::SceneLookup& scene, const scene::ButtonDesc& button);

// `button` is visible and was pressed: switched off it ignores the press; switched on, the
// click sounds first when `click` (a pointer's press does, a scripted one does not), then
// its handler runs.
Pressed PressShown(host::SceneLookup& scene, World& world, const scene::ButtonDesc& button,
                   bool click);

// Presses the first visible button bound to `handler`, in scene order; without a click.
Pressed PressVisible(host::SceneLookup& scene, World& world, std::string_view handler);

}  // namespace base
