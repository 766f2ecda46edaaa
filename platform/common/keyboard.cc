#include "platform/common/keyboard.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/common/press.h"

namespace base {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 9> kNamedKeys = {{
    {"Up", Key::kUp},
    {"Down", Key::kDown},
    {"Left", Key::kLeft},
    {"Right", Key::kRight},
    {"Enter", Key::kEnter},
    {"Space", Key::kSpace},
    {"Tab", Key::kTab},
    {"Backtab", Key::kBacktab},
    {"Ctrl+Z", Key::kCtrlZ},
}};

// Only while no panel is shown, each as a click on its main button.
constexpr std::pair<Key, std::string_view> kShortcuts[] = {
    {LetterKey('N'), "NewGameBut"},   // new game
    {LetterKey('U'), "UndoBut"},      // undo
    {Key::kCtrlZ, "UndoBut"},         // undo, as everywhere else
    {LetterKey('S'), "SaveGameBut"},  // load or save
    {LetterKey('B'), "HiScoreBut"},   // best scores
    {LetterKey('O'), "OptionBut"},    // options
};

// Where the focus starts on a panel other than its first switched-on button: the exit
// question on cancel, so that a stray Enter does not end the game.
constexpr std::pair<std::string_view, std::string_view> kFocusStarts[] = {
    {"ExitGamePanel", "PECancelBut"},
};

bool On(const model::SceneModel& scene, const scene::ButtonDesc& b) {
  return scene.button(b.name)->on;
}

// The scene's count of shows: the last panel to appear took it, and keeps it once hidden.
uint64_t LastShow(const model::SceneModel& scene) {
  uint64_t last = 0;
  for (const scene::PanelDesc& p : scene::kPanels)
    last = std::max(last, scene.panel(p.name)->shownAt);
  return last;
}

}  // namespace

const scene::ButtonDesc* FocusStart(const model::SceneModel& scene, const scene::PanelDesc& panel) {
  for (const auto& [name, button] : kFocusStarts) {
    if (name != panel.name) continue;
    const scene::ButtonDesc* b = scene::FindButton(button);
    if (On(scene, *b)) return b;
  }
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (b.panel == panel.name && On(scene, b)) return &b;
  }
  return nullptr;
}

std::optional<Key> Letter(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return std::nullopt;
  return LetterKey(c);
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (const auto& [n, key] : kNamedKeys) {
    if (n == name) return key;
  }
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterKey(name[0]);
  return std::nullopt;
}

std::optional<CellAt> Keyboard::cursor() const {
  if (!shown_) return std::nullopt;
  return at_;
}

const scene::ButtonDesc* Keyboard::Focus(const model::SceneModel& scene) const {
  const scene::PanelDesc* top = scene.ShownPanels().top();
  if (top == nullptr) return nullptr;
  if (top == focusPanel_ && LastShow(scene) == focusShows_ && focus_ != nullptr &&
      On(scene, *focus_)) {
    return focus_;
  }
  return FocusStart(scene, *top);
}

void Keyboard::MoveCursor(int dx, int dy) {
  // The first arrow only shows where the cursor is.
  if (std::exchange(shown_, true)) {
    at_ = {std::clamp(at_.x + dx, 0, 8), std::clamp(at_.y + dy, 0, 8)};
  }
}

void Keyboard::MoveFocus(int step, const model::SceneModel& scene) {
  const scene::ButtonDesc* from = Focus(scene);
  if (from == nullptr) return;
  const scene::PanelDesc* top = scene.ShownPanels().top();
  std::array<const scene::ButtonDesc*, scene::kButtons.size()> ring{};
  int n = 0, i = 0;
  // The panel's switched-on buttons in the scene's order: the order the focus goes round.
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (b.panel != top->name || !On(scene, b)) continue;
    if (&b == from) i = n;
    ring[static_cast<size_t>(n++)] = &b;
  }
  focus_ = ring[static_cast<size_t>(((i + step) % n + n) % n)];
  focusPanel_ = top;
  focusShows_ = LastShow(scene);
}

bool Keyboard::Press(Key key, bool repeat, model::SceneModel& scene, World& world) {
  inUse_ = true;
  const bool panel = scene.ShownPanels().size > 0;
  switch (key) {
    case Key::kUp:
    case Key::kDown:
    case Key::kLeft:
    case Key::kRight: {
      const bool forward = key == Key::kDown || key == Key::kRight;
      if (panel) {
        MoveFocus(forward ? 1 : -1, scene);
      } else {
        const int d = forward ? 1 : -1;
        const bool vertical = key == Key::kUp || key == Key::kDown;
        MoveCursor(vertical ? d : 0, vertical ? 0 : d);
      }
      return true;
    }
    case Key::kTab:
    case Key::kBacktab:
      if (!panel) return false;
      MoveFocus(key == Key::kTab ? 1 : -1, scene);
      return true;
    case Key::kEnter:
    case Key::kSpace:
      if (panel) {
        const scene::ButtonDesc* b = Focus(scene);
        if (b != nullptr && !repeat) PressShown(scene, world, *b, /*click=*/true);
        return true;
      }
      if (!shown_) return false;
      if (!repeat) world.Tap(at_.x, at_.y);
      return true;
    default:
      break;
  }
  if (panel) return false;
  for (const auto& [shortcut, button] : kShortcuts) {
    if (shortcut != key) continue;
    if (!repeat) PressShown(scene, world, *scene::FindButton(button), /*click=*/true);
    return true;
  }
  return false;
}

}  // namespace base
