/*
 * Finds a button's live state through its scene description, drops the press if it is switched
 * off, and otherwise passes its handler to the world.
 */
#include "platform/common/press.h"

namespace base {

bool Visible(host::SceneLookup& scene, const scene::ButtonDesc& button) {
  return button.panel.empty() || scene.FindPanel(button.panel)->Shown();
}

Pressed PressShown(host::SceneLookup& scene, World& world, const scene::ButtonDesc& button,
                   bool click) {
  if (!scene.FindButton(button.name)->Interactable()) return Pressed::kIgnored;
  if (click) scene.FindSound("ButtonAudio")->Play();
  world.Press(button.handler);
  return Pressed::kPressed;
}

Pressed PressVisible(host::SceneLookup& scene, World& world, std::string_view handler) {
  Pressed result = Pressed::kNoButton;
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (b.handler != handler || !Visible(scene, b)) continue;
    result = PressShown(scene, world, b, /*click=*/false);
    // A switched-off match leaves kIgnored and the search goes on, so a later visible button can
    // still take the press.
    if (result == Pressed::kPressed) break;
  }
  return result;
}

}  // namespace base
