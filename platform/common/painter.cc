#include "platform/common/painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/common/sprites.h"
#include "view/scene.h"

namespace art {

namespace {

// The palette: a calm slate screen, a soft board, light cards for panels.
struct Theme {
  Rgba background{0x22, 0x2b, 0x35};
  Rgba hudCard{0x2d, 0x38, 0x45};
  Rgba hudCaption{0x9d, 0xad, 0xbd};
  Rgba hudValue{0xf3, 0xf5, 0xf7};
  Rgba boardFrame{0x2f, 0x3b, 0x48};
  Rgba cell{0x3b, 0x49, 0x58};
  Rgba mainButton{0x35, 0x6f, 0x9f};
  Rgba icon{0xff, 0xff, 0xff};
  Rgba shade{0x0c, 0x11, 0x17, 0x8c};
  Rgba panelShadow{0x00, 0x00, 0x00, 0x50};
  Rgba panel{0xf4, 0xf1, 0xea};
  Rgba panelText{0x2a, 0x33, 0x3d};
  Rgba action{0x35, 0x6f, 0x9f};
  Rgba actionText{0xff, 0xff, 0xff};
  // A back or cancel button: a light card ringed in the action colour, so that it reads as
  // live beside the filled action buttons and apart from the switched-off ones.
  Rgba secondary{0xff, 0xff, 0xff};
  Rgba secondaryText{0x2c, 0x5f, 0x8a};
  Rgba slot{0xe4, 0xdf, 0xd3};
  Rgba slotText{0x2a, 0x33, 0x3d};
  // The keyboard's ring: a light band inside a dark one, so that it stands out on the dark
  // board and buttons and on the light panels alike.
  Rgba ringInner{0xff, 0xff, 0xff};
  Rgba ringOuter{0x0c, 0x11, 0x17};
  // Switched off: flat, close to what lies beneath, its writing faint.
  Rgba offMain{0x30, 0x3a, 0x46};
  Rgba offIcon{0x6c, 0x78, 0x85};
  Rgba off{0xde, 0xd9, 0xcf};
  Rgba offText{0x9b, 0xa0, 0xa6};
  Rgba white{0xff, 0xff, 0xff};
  Rgba black{0x00, 0x00, 0x00};
  Rgba noRoute{0xe5, 0x3e, 0x3e};
};
constexpr Theme kTheme;

// Each heads-up caption with its value, drawn on one card. A name the scene lacks fails the
// build: a null description cannot be taken by reference in a constant.
struct HudCard {
  const scene::LabelDesc& caption;
  const scene::LabelDesc& value;
};
constexpr std::array<HudCard, 3> kHudCards = {{
    {*model::Named(scene::kLabels, "TimerTextText"), *model::Named(scene::kLabels, "GameTimer")},
    {*model::Named(scene::kLabels, "ScoreTextText"), *model::Named(scene::kLabels, "ScoreText")},
    {*model::Named(scene::kLabels, "HiScoreTextText"),
     *model::Named(scene::kLabels, "HiScoreText")},
}};

// A box's length to a tenth of a pixel, as "%.1f" would write it.
int32_t Tenths(float v) { return static_cast<int32_t>(std::lrint(static_cast<double>(v) * 10)); }

bool SameView(const Viewport& a, const Viewport& b) {
  return model::SameBits(a.width, b.width) && model::SameBits(a.height, b.height) &&
         model::SameBits(a.cameraSize, b.cameraSize) && a.arrangement == b.arrangement;
}

constexpr float kMinTextSize = 6;
constexpr int kBurstParticles = 14;

Rgba Dim(Rgba c, float f) {
  return {c.r, c.g, c.b, static_cast<uint8_t>(static_cast<float>(c.a) * f)};
}

Rgba FromHex(unsigned rgb, uint8_t a = 255) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb), a};
}

Rgba Mix(Rgba a, Rgba b, float f) {
  auto mix = [f](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(
        std::lround(static_cast<float>(x) * (1 - f) + static_cast<float>(y) * f));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

RectF Inset(RectF r, float d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }

bool Inside(const scene::Rect& in, const scene::Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
         in.y + in.h <= out.y + out.h;
}

// A frame of `width` just inside r.
void Frame(RectF r, float width, Rgba c, Canvas& canvas) {
  canvas.FillRect({r.x, r.y, r.w, width}, c);
  canvas.FillRect({r.x, r.y + r.h - width, r.w, width}, c);
  canvas.FillRect({r.x, r.y + width, width, r.h - 2 * width}, c);
  canvas.FillRect({r.x + r.w - width, r.y + width, width, r.h - 2 * width}, c);
}

// The keyboard's ring around r: its light band just inside r, its dark band outside.
void Ring(RectF r, float light, float dark, Canvas& canvas) {
  Frame(Inset(r, -dark), dark, kTheme.ringOuter, canvas);
  Frame(r, light, kTheme.ringInner, canvas);
}

enum class ButtonStyle { kAction, kSecondary, kSlot };

ButtonStyle StyleOf(const scene::ButtonDesc& b) {
  if (b.caption.empty() && b.text.empty() && IconFor(b.name) < 0) return ButtonStyle::kSlot;
  const std::string_view h = b.handler;
  const bool back = h == "OptionClose" || h == "RateLater" || h == "RateNo" ||
                    (h.size() >= 6 && h.substr(h.size() - 6) == "Cancel");
  return back ? ButtonStyle::kSecondary : ButtonStyle::kAction;
}

// What a button shows of the pointer: the mouse over it, a press held on it; or that it is
// switched off and takes no press.
enum class ButtonState { kIdle, kHover, kPressed, kOff };

ButtonState StateOf(const scene::ButtonDesc& b, const model::SceneModel& scene,
                    const KeyRings& rings) {
  if (!scene.button(b).on) return ButtonState::kOff;
  if (rings.Pressed(b)) return ButtonState::kPressed;
  return rings.hover == &b ? ButtonState::kHover : ButtonState::kIdle;
}

// The mouse lightens a filled button and a press darkens it; a light one is tinted with the
// action colour, lightly under the mouse and more under a press.
Rgba Lit(Rgba base, ButtonState state, bool light) {
  const float f = state == ButtonState::kHover     ? (light ? 0.12f : 0.18f)
                  : state == ButtonState::kPressed ? (light ? 0.26f : 0.28f)
                                                   : 0.0f;
  if (light) return Mix(base, kTheme.action, f);
  return Mix(base, state == ButtonState::kPressed ? kTheme.black : kTheme.white, f);
}

Rgba Fill(ButtonStyle s, ButtonState state) {
  switch (s) {
    case ButtonStyle::kSecondary:
      return state == ButtonState::kOff ? kTheme.off : Lit(kTheme.secondary, state, true);
    case ButtonStyle::kSlot:
      return state == ButtonState::kOff ? kTheme.off : Lit(kTheme.slot, state, true);
    default:
      return state == ButtonState::kOff ? kTheme.off : Lit(kTheme.action, state, false);
  }
}

Rgba TextOn(ButtonStyle s, ButtonState state) {
  if (state == ButtonState::kOff) return kTheme.offText;
  switch (s) {
    case ButtonStyle::kSecondary:
      return kTheme.secondaryText;
    case ButtonStyle::kSlot:
      return kTheme.slotText;
    default:
      return kTheme.actionText;
  }
}

// A press sinks the button a little into the screen.
RectF Sunk(RectF r, ButtonState state, float depth) {
  return state == ButtonState::kPressed ? Inset(r, depth) : r;
}

// Lines of one paragraph, broken greedily between words to fit width at `size`.
bool WrapParagraph(std::string_view p, float width, float size, Canvas& canvas,
                   std::vector<std::string>& lines) {
  bool fits = true;
  size_t start = 0;
  while (true) {
    while (start < p.size() && p[start] == ' ') ++start;
    size_t end = p.find(' ', start);
    if (end == std::string_view::npos) end = p.size();
    // Extend the line word by word while it fits.
    while (end < p.size()) {
      size_t next = p.find(' ', end + 1);
      if (next == std::string_view::npos) next = p.size();
      if (canvas.TextWidth(p.substr(start, next - start), size) > width) break;
      end = next;
    }
    const std::string_view line = p.substr(start, end - start);
    if (canvas.TextWidth(line, size) > width) fits = false;  // one word too wide
    lines.emplace_back(line);
    if (end >= p.size()) return fits;
    start = end + 1;
  }
}

}  // namespace

TextLayout FitText(std::string_view text, float width, float height, float size, Canvas& canvas) {
  TextLayout layout;
  float s = std::max(size, kMinTextSize);
  while (true) {
    layout.size = s;
    layout.lines.clear();
    bool fits = true;
    size_t from = 0;
    while (true) {
      const size_t br = text.find('\n', from);
      const std::string_view para =
          text.substr(from, br == std::string_view::npos ? br : br - from);
      fits = WrapParagraph(para, width, s, canvas, layout.lines) && fits;
      if (br == std::string_view::npos) break;
      from = br + 1;
    }
    fits = fits && static_cast<float>(layout.lines.size()) * kLineHeight * s <= height + 0.5f;
    if (fits || s <= kMinTextSize) return layout;
    s = std::max(kMinTextSize, s * 0.94f);
  }
}

size_t Painter::LayoutHash::operator()(const LayoutKey& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  for (const int32_t v : {k.width, k.height, k.size}) {
    h ^= std::hash<int32_t>{}(v) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
  }
  return h;
}

void Painter::Text(std::string_view text, RectF r, float size, Rgba c, Canvas& canvas) {
  if (text.empty()) return;
  const float pad = std::min(r.w * 0.04f, size * 0.4f);
  const float width = r.w - 2 * pad;
  // The key is built in a buffer kept from frame to frame: a frame that finds its layouts
  // allocates nothing.
  key_.text.assign(text);
  key_.width = Tenths(width);
  key_.height = Tenths(r.h);
  key_.size = Tenths(size);
  auto it = layouts_.find(key_);
  if (it == layouts_.end()) {
    if (layouts_.size() > 1024) layouts_.clear();
    it = layouts_.emplace(key_, FitText(text, width, r.h, size, canvas)).first;
  }
  const TextLayout& l = it->second;
  const float lineH = kLineHeight * l.size;
  float cy = r.y + r.h / 2 - lineH * static_cast<float>(l.lines.size()) / 2 + lineH / 2;
  for (const std::string& line : l.lines) {
    canvas.DrawText(line, r.x + r.w / 2, cy, l.size, c);
    cy += lineH;
  }
}

bool Painter::Repeats(const model::SceneModel& scene, const Viewport& view,
                      const KeyRings& rings) const {
  return drawn_ && !drawn_->timed && drawn_->scene == scene.version() &&
         SameView(drawn_->view, view) && drawn_->rings == rings;
}

void Painter::Paint(const model::SceneModel& scene, const Viewport& view, double now,
                    Canvas& canvas, const KeyRings& rings) {
  // Only the bursts and the cue of a move with no route are drawn by the time.
  drawn_ = Drawn{scene.version(), view, rings, scene.AnyLiveEffect() || rings.noRoute};
  const scene::Arrangement& arrangement = *view.arrangement;
  auto ref = [&](const scene::Rect& r) { return view.FromReference(r); };
  auto px = [&](float referencePixels) { return view.FromReference(referencePixels); };

  canvas.FillRect({0, 0, view.width, view.height}, kTheme.background);

  // Heads-up display.
  for (const HudCard& card : kHudCards) {
    const scene::Rect a = scene::PlaceOf(card.caption, arrangement);
    const scene::Rect b = scene::PlaceOf(card.value, arrangement);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y + a.h, b.y + b.h);
    canvas.FillRoundedRect(ref({a.x, top - 8, a.w, bottom - top + 16}), px(18), kTheme.hudCard);
  }
  for (const scene::LabelDesc& d : scene::kLabels) {
    if (!d.panel.empty()) continue;
    const bool value = std::any_of(kHudCards.begin(), kHudCards.end(),
                                   [&](const HudCard& card) { return &card.value == &d; });
    Text(scene.label(d).text, view.Of(d), px(d.size), value ? kTheme.hudValue : kTheme.hudCaption,
         canvas);
  }

  // The board: a frame and 81 calm cells.
  const scene::Rect& board = arrangement.board;
  canvas.FillRoundedRect(ref({board.x - 6, board.y - 6, board.w + 12, board.h + 12}), px(16),
                         kTheme.boardFrame);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      canvas.FillRoundedRect(Inset(view.CellSquare(scene::CellPosition(x, y)), px(3)), px(10),
                             kTheme.cell);
    }
  }
  // Balls: the moving ball's layer over the others.
  for (std::string_view layer : {scene::kBallLayer, scene::kMoveBallLayer}) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const model::Cell& c = scene.cell(x, y);
        if (c.layer != layer || c.sprite < 0 || c.sprite >= scene::kSpriteCount) continue;
        if (c.tint.a <= 0) continue;
        canvas.DrawPicture(
            c.sprite, view.CellSquare(c.position),
            {Channel(c.tint.r), Channel(c.tint.g), Channel(c.tint.b), Channel(c.tint.a)});
      }
    }
  }

  // Bursts: a ring of dots flying out and fading over the template's lifetime.
  const std::vector<model::EffectCopy>& copies = scene.effects();
  for (size_t i = 0; i < copies.size(); ++i) {
    const model::EffectCopy& e = copies[i];
    if (!e.alive || e.templ < 0 || e.templ >= static_cast<int>(scene::kEffects.size())) continue;
    const scene::EffectDesc& d = scene::kEffects[static_cast<size_t>(e.templ)];
    const float t =
        std::clamp(static_cast<float>((now - e.spawnedAt) / d.startLifetime), 0.0f, 1.0f);
    const float fade = 1 - t;
    const float reach = 0.12f + 0.78f * (1 - fade * fade);  // world units, slowing down
    const float ppu = view.PixelsPerUnit();
    const PointF centre = view.FromWorld(e.at.x, e.at.y);
    const float flash = ppu * 0.9f * fade;
    canvas.DrawPicture(kDot, {centre.x - flash / 2, centre.y - flash / 2, flash, flash},
                       FromHex(d.colour, static_cast<uint8_t>(200 * fade * fade)));
    for (int k = 0; k < kBurstParticles; ++k) {
      // Three speeds, so the burst fills out instead of forming one ring.
      constexpr float kSpeeds[] = {1.0f, 0.62f, 0.82f};
      const float a =
          static_cast<float>(k) * 6.2831853f / kBurstParticles + static_cast<float>(i) * 0.7f;
      const float r = reach * kSpeeds[k % 3] * ppu;
      const float dot = ppu * (0.30f - 0.16f * t) * (k % 3 == 1 ? 0.8f : 1.0f);
      const PointF p{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r};
      canvas.DrawPicture(kDot, {p.x - dot / 2, p.y - dot / 2, dot, dot},
                         FromHex(d.colour, static_cast<uint8_t>(255 * std::sqrt(fade))));
    }
  }

  // A move that found no route: a red ring on the cell tapped, fading out.
  if (rings.noRoute) {
    const float t = static_cast<float>((now - rings.noRoute->at) / kNoRouteCueSeconds);
    if (t >= 0 && t < 1) {
      const RectF cellR = view.CellSquare(scene::CellPosition(rings.noRoute->x, rings.noRoute->y));
      Frame(Inset(cellR, px(2)), px(6), Dim(kTheme.noRoute, 1 - t), canvas);
    }
  }

  // The board cursor, within its cell, over the balls and the bursts; a panel shown over it
  // shades it with the board.
  if (rings.cursor) {
    Ring(Inset(view.CellSquare(scene::CellPosition(rings.x, rings.y)), px(3)), px(5), px(3),
         canvas);
  }

  // The five main buttons.
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (!b.panel.empty()) continue;
    const ButtonState state = StateOf(b, scene, rings);
    const bool off = state == ButtonState::kOff;
    const RectF r = Sunk(view.Of(b), state, px(3));
    canvas.FillRoundedRect(r, px(26), off ? kTheme.offMain : Lit(kTheme.mainButton, state, false));
    canvas.DrawPicture(IconFor(b.name), Inset(r, r.w * 0.16f), off ? kTheme.offIcon : kTheme.icon);
  }

  // Shown panels, each over those shown before it. Only the last takes presses, so the
  // shade goes under it alone: it calms the panels beneath as well as the board, out to the
  // edges of the window or the page.
  const model::SceneModel::PanelStack shown = scene.ShownPanels();
  canvas.ShadeBeyond(shown.size > 0 ? kTheme.shade : Rgba{0, 0, 0, 0});
  for (const scene::PanelDesc* desc : shown) {
    if (desc == shown.top()) canvas.FillRect({0, 0, view.width, view.height}, kTheme.shade);
    const std::string_view name = desc->name;
    const scene::Rect pr = scene::PlaceOf(*desc, arrangement);
    canvas.FillRoundedRect(ref({pr.x + 4, pr.y + 10, pr.w, pr.h}), px(28), kTheme.panelShadow);
    canvas.FillRoundedRect(ref(pr), px(28), kTheme.panel);
    for (const scene::ButtonDesc& b : scene::kButtons) {
      if (b.panel != name) continue;
      const ButtonStyle style = StyleOf(b);
      const ButtonState state = StateOf(b, scene, rings);
      const RectF r = Sunk(view.Of(b), state, px(2));
      if (style == ButtonStyle::kSecondary && state != ButtonState::kOff) {
        canvas.FillRoundedRect(r, px(18), kTheme.action);
        canvas.FillRoundedRect(Inset(r, px(3)), px(15), Fill(style, state));
      } else {
        canvas.FillRoundedRect(r, px(18), Fill(style, state));
      }
      if (!b.text.empty()) {
        Text(b.text, r, px(std::min(36.0f, b.tall.h * 0.5f)), TextOn(style, state), canvas);
      } else if (const int icon = IconFor(b.name); icon >= 0) {
        // A symbol says what the button does in any language.
        const float side = r.h * 0.9f;
        canvas.DrawPicture(icon, {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side},
                           TextOn(style, state));
      }
    }
    for (const scene::LabelDesc& d : scene::kLabels) {
      if (d.panel != name) continue;
      Rgba colour = kTheme.panelText;
      for (const scene::ButtonDesc& b : scene::kButtons) {
        if (b.panel == name && Inside(d.tall, b.tall)) {
          colour = TextOn(StyleOf(b), StateOf(b, scene, rings));
        }
      }
      Text(scene.label(d).text, view.Of(d), px(d.size), colour, canvas);
    }
  }

  // The focused button, on the panel shown last: over everything.
  if (rings.focus != nullptr) Ring(Inset(view.Of(*rings.focus), -px(5)), px(5), px(6), canvas);
}

}  // namespace art
