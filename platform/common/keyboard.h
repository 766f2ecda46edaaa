// Play by keyboard, the same on every host: a cursor on the board, a focus over the panel
// shown last, and shortcuts for the main buttons. A host only names the key; what it does
// is decided here, and the controller decides the rest as for a touch or a click.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/common/scene_model.h"
#include "view/scene.h"
#include "view/world.h"

namespace base {

// The keys that mean something to the game. A letter stands for itself, whatever the
// Shift key; Ctrl with any letter but Z is no key of the game.
enum class Key : uint8_t { kUp, kDown, kLeft, kRight, kEnter, kSpace, kTab, kBacktab, kCtrlZ, kA };

// The key of letter 'A'..'Z'.
constexpr Key LetterKey(char upper) {
  return static_cast<Key>(static_cast<int>(Key::kA) + (upper - 'A'));
}
// The key of letter 'A'..'Z' or 'a'..'z'; none for any other character.
std::optional<Key> Letter(char c);
// A key by the name scripts and the browser give it: "Up", "Down", "Left", "Right",
// "Enter", "Space", "Tab", "Backtab", "A".."Z", "Ctrl+Z".
std::optional<Key> KeyNamed(std::string_view name);

struct CellAt {
  int x = 0, y = 0;
  bool operator==(const CellAt&) const = default;
};

// Where a panel's focus starts: on its first switched-on button, but the exit question's on
// cancel; null while none of its buttons is on.
const scene::ButtonDesc* FocusStart(const model::SceneModel& scene, const scene::PanelDesc& panel);

class Keyboard {
 public:
  // A key went down; `repeat` when it is held and the system repeats it. A held arrow or
  // Tab keeps moving; a held Enter, Space or letter acts once. True when the key meant
  // something now (a host then keeps it from the system, as a browser would scroll).
  bool Press(Key key, bool repeat, model::SceneModel& scene, World& world);
  // A pointer's press hides the cursor: the person has turned to the mouse or the screen.
  void PointerPressed() { shown_ = false, inUse_ = false; }
  // A key of the game went down since the last pointer's press: the focus is then marked
  // on the screen, as a browser marks it only for the keyboard.
  bool inUse() const { return inUse_; }

  // The cursor's cell, or none while it is hidden.
  std::optional<CellAt> cursor() const;
  // The switched-on button of the panel shown last that has the focus; null while no
  // panel is shown (or the panel has no button switched on).
  const scene::ButtonDesc* Focus(const model::SceneModel& scene) const;

 private:
  void MoveCursor(int dx, int dy);
  void MoveFocus(int step, const model::SceneModel& scene);

  bool shown_ = false;
  bool inUse_ = false;
  CellAt at_{4, 4};
  // The button given the focus, on the panel shown last, and the scene's count of panel
  // shows then. Once any panel appears the focus is on the newcomer, and when that hides,
  // on the first button of the panel shown last: either way it starts afresh.
  const scene::ButtonDesc* focus_ = nullptr;
  const scene::PanelDesc* focusPanel_ = nullptr;
  uint64_t focusShows_ = 0;
};

}  // namespace base
