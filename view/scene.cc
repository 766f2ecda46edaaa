#include "view/scene.h"

namespace scene {

const std::string_view kStorePage = NINEFOLD_STORE_PAGE;

namespace {

constexpr auto kCellNames = [] {
  std::array<std::array<char, 8>, 81> names{};
  for (int i = 0; i < 81; ++i) {
    names[i] = {
        'b', 'l', 'o', 'c', 'k', static_cast<char>('0' + i / 9), static_cast<char>('0' + i % 9),
        '\0'};
  }
  return names;
}();

constexpr std::array<std::string_view, kSpriteCount> kSpriteNames = {
    "sp1",  "sp2",  "sp3",  "sp4",  "sp5",  "sp6",  "sp7",  "sp8",   //
    "sps1", "sps2", "sps3", "sps4", "sps5", "sps6", "sps7", "sps8",  //
    "sp1s", "sp2s", "sp3s", "sp4s", "sp5s", "sp6s", "sp7s", "sp8s"};

// The place of a panel's part, or of a heads-up object: the wide arrangement's own when it
// gives one, else where the tall one puts it, moved with its panel.
Rect PartPlace(std::string_view panel, const Rect& tall, const WidePlace& wide,
               const Arrangement& a) {
  if (a.Wide() && wide) return *wide;
  if (panel.empty()) return tall;
  const PanelDesc* p = FindPanel(panel);
  const Rect at = PlaceOf(*p, a);
  return {tall.x + at.x - p->tall.x, tall.y + at.y - p->tall.y, tall.w, tall.h};
}

}  // namespace

Rect PlaceOf(const PanelDesc& panel, const Arrangement& a) {
  if (!a.Wide()) return panel.tall;
  if (panel.wide) return *panel.wide;
  const Rect& c = a.content;
  const Rect& r = panel.tall;
  return {c.x + (c.w - r.w) / 2, c.y + (c.h - r.h) / 2, r.w, r.h};
}

Rect PlaceOf(const LabelDesc& label, const Arrangement& a) {
  return PartPlace(label.panel, label.tall, label.wide, a);
}

Rect PlaceOf(const ButtonDesc& button, const Arrangement& a) {
  return PartPlace(button.panel, button.tall, button.wide, a);
}

std::string_view CellName(int x, int y) { return {kCellNames[x * 9 + y].data(), 7}; }

std::string_view SpriteName(host::SpriteId id) {
  if (id < 0 || id >= kSpriteCount) return "none";
  return kSpriteNames[id];
}

const LabelDesc* FindLabel(std::string_view name) {
  for (const LabelDesc& l : kLabels) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

const PanelDesc* FindPanel(std::string_view name) {
  for (const PanelDesc& p : kPanels) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const ButtonDesc* FindButton(std::string_view name) {
  for (const ButtonDesc& b : kButtons) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

}  // namespace scene
