#include "view/scene.h"

namespace scene {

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

}  // namespace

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
