#include "view/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// An object's own place in an arrangement after the tall one, if it has one there.
const std::optional<Rect>& Own(const Elsewhere& elsewhere, const Arrangement& a) {
  return elsewhere[a.index - 1];
}

// The place of a panel's part, or of a heads-up object: the arrangement's own when it gives
// one, else where the tall one puts it, moved with its panel.
Rect PartPlace(std::string_view panel, const Rect& tall, const Elsewhere& elsewhere,
               const Arrangement& a) {
  if (a.index > 0 && Own(elsewhere, a)) return *Own(elsewhere, a);
  if (panel.empty()) return tall;
  const PanelDesc* p = FindPanel(panel);
  const Rect at = PlaceOf(*p, a);
  return {tall.x + at.x - p->tall.x, tall.y + at.y - p->tall.y, tall.w, tall.h};
}

}  // namespace

Rect PlaceOf(const PanelDesc& panel, const Arrangement& a) {
  if (a.index == 0) return panel.tall;
  if (Own(panel.elsewhere, a)) return *Own(panel.elsewhere, a);
  const Rect& c = a.content;
  const Rect& r = panel.tall;
  return {c.x + (c.w - r.w) / 2, c.y + (c.h - r.h) / 2, r.w, r.h};
}

Rect PlaceOf(const LabelDesc& label, const Arrangement& a) {
  return PartPlace(label.panel, label.tall, label.elsewhere, a);
}

Rect PlaceOf(const ButtonDesc& button, const Arrangement& a) {
  return PartPlace(button.panel, button.tall, button.elsewhere, a);
}

AspectBand BandOf(const Arrangement& a) {
  // Scanned over the shapes of real screens, a tenth to ten, and each end found exactly.
  constexpr float kFrom = 0.1f, kTo = 10;
  constexpr int kSteps = 400;
  auto at = [](int i) { return kFrom * std::pow(kTo / kFrom, static_cast<float>(i) / kSteps); };
  auto takes = [&](float aspect) { return &ArrangementFor(aspect) == &a; };
  int first = -1, last = -1;
  for (int i = 0; i <= kSteps; ++i) {
    if (!takes(at(i))) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return {0, 0};
  // The edge between an aspect taken and one not taken.
  auto edge = [&](float in, float out) {
    for (int i = 0; i < 60; ++i) {
      const float mid = (in + out) / 2;
      (takes(mid) ? in : out) = mid;
    }
    return in;
  };
  return {first == 0 ? 0 : edge(at(first), at(first - 1)),
          last == kSteps ? std::numeric_limits<float>::infinity() : edge(at(last), at(last + 1))};
}

ScreenSize SmallestScreen(const Arrangement& a) {
  // The smallest window of each shape is 480 points on its longer side and 320 on its
  // shorter; an arrangement's minimum is the least of those over the shapes it is taken for.
  // Where one arrangement gives way to the next, the window then already holds the next
  // one's minimum, so a new minimum never shrinks or grows the window itself.
  constexpr float kLonger = 480, kShorter = 320;
  const AspectBand band = BandOf(a);
  // The least width grows with the aspect, the least height shrinks with it.
  const float width =
      band.lo < 1 ? std::max(kShorter, kLonger * band.lo) : std::max(kLonger, kShorter * band.lo);
  const float height =
      band.hi < 1 ? std::max(kLonger, kShorter / band.hi) : std::max(kShorter, kLonger / band.hi);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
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
