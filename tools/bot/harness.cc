#include "tools/bot/harness.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/bindings.h"
#include "game/difficulty.h"
#include "persistence/keys.h"
#include "view/scene.h"

namespace bot {

namespace {

// Presses that put a different position on the board. The world holds them back while a
// ball moves; run, they replace the game, so the rules between two positions do not apply.
bool Rewrites(std::string_view handler) {
  for (std::string_view h : {"NewGameEasy", "NewGameNormal", "NewGameHard", "NewGame", "Undo",
                             "Load1", "Load2", "Load3"}) {
    if (h == handler) return true;
  }
  return false;
}

}  // namespace

std::string ScriptLine(const Event& e) {
  char buf[64];
  switch (e.kind) {
    case Event::kStart:
      return "start";
    case Event::kRestart:
      return "restart";
    case Event::kTap:
      std::snprintf(buf, sizeof buf, "tap %d %d", e.x, e.y);
      return buf;
    case Event::kPress:
      return "press " + std::string(e.handler);
    case Event::kFrame:
      std::snprintf(buf, sizeof buf, "frame %.9g", static_cast<double>(e.seconds));
      return buf;
    case Event::kEscape:
      return "escape";
    case Event::kWait:
      std::snprintf(buf, sizeof buf, "wait %.9g", static_cast<double>(e.seconds));
      return buf;
    case Event::kCheckSlot:
      std::snprintf(buf, sizeof buf, "# the bot checks slot %d: as stored, and loaded anew", e.x);
      return buf;
  }
  return {};
}

std::string ScriptOf(uint32_t seed, const std::vector<Event>& events) {
  std::ostringstream out;
  out << "# replays a ninefold-bot run\nseed " << seed << '\n';
  for (const Event& e : events) out << ScriptLine(e) << '\n';
  return out.str();
}

bool LoadThroughPanel(headless::App& app, int slot) {
  static constexpr std::string_view kLoads[] = {"Load1", "Load2", "Load3"};
  if (app.scene().panel("NewGamePanel")->shown) app.Press("NewGameCancel");
  return app.Press("LoadSavePanelActive") == Pressed::kPressed &&
         app.Press("LoadMenu") == Pressed::kPressed &&
         app.Press(kLoads[slot - 1]) == Pressed::kPressed;
}

std::string SameGame(headless::App& a, headless::App& b, bool clock) {
  const GameController& g = a.controller();
  const GameController& h = b.controller();
  if (g.GA != h.GA) return "the board differs";
  if (!SameComing(g.TriShara, h.TriShara)) return "the coming balls differ";
  if (g.score != h.score || g.ScoreText->Text() != h.ScoreText->Text()) return "the score differs";
  if (g.MaxBall != h.MaxBall) return "the difficulty differs";
  // A loaded difficulty code that is none of the three leaves the label as it stood, so the
  // label is compared only where it names a difficulty.
  bool named = false;
  for (const Difficulty& d : kDifficulties) {
    named = named || g.DiffText->Text() == d.label.english || g.DiffText->Text() == d.label.russian;
  }
  if (named && g.DiffText->Text() != h.DiffText->Text()) return "the difficulty label differs";
  if (clock && SavedPlaySeconds(g) != PlaySeconds(h)) return "the play clock differs";
  if (g.ng != h.ng) return "one game runs, the other does not";
  return {};
}

Harness::Harness(uint32_t seed, bool keepLog, StoreKind store)
    : seed_(seed), keepLog_(keepLog), store_(MakeStore(store, machine_)) {
  machine_.random.Seed(seed);
}

void Harness::Fail(std::string why) {
  if (failure_.empty()) failure_ = std::move(why);
}

void Harness::Record(const Event& e) {
  ++counts.events;
  if (keepLog_) log_.push_back(e);
}

void Harness::Checked(const EventInfo& info) {
  if (failed()) return;
  std::string why = checker_.After(*app_, store_->durable(), info);
  if (!why.empty()) {
    Fail(std::move(why));
    return;
  }
  if (info.kind == EventInfo::kStart) return;
  const State& b = checker_.before();
  const GameController& g = controller();
  const int attempts = static_cast<const model::Sound*>(g.PathAudio)->plays;
  const int removals = static_cast<const model::Sound*>(g.DestroyAudio)->plays;
  const bool moved = (info.kind == EventInfo::kTap && !b.animball && !g.animball &&
                      attempts > b.attempts && g.GA != b.GA) ||
                     (info.kind == EventInfo::kFrame && b.animball && !g.animball);
  counts.moves += moved ? 1 : 0;
  counts.removals += removals - b.removals;
  counts.games += b.ng && !g.ng && !info.rewrote ? 1 : 0;
}

void Harness::Start() {
  if (failed()) return;
  app_ = std::make_unique<headless::App>(machine_, store_->prefs());
  app_->Start();
  deferredCount_ = 0;
  Record(Event::Of(Event::kStart));
  Checked(EventInfo::Of(EventInfo::kStart, {}, false, true));
}

void Harness::Restart() {
  if (failed()) return;
  app_.reset();
  machine_.NewRun();
  store_->NewRun();
  const std::string trouble = store_->Trouble();
  if (!trouble.empty()) Fail("at a restart: " + trouble);
  app_ = std::make_unique<headless::App>(machine_, store_->prefs());
  app_->Start();
  deferredCount_ = 0;
  Record(Event::Of(Event::kRestart));
  Checked(EventInfo::Of(EventInfo::kStart, {}, false, true));
  // The new run resumes the automatic save, when there is one to resume.
  const GameController& g = controller();
  if (!failed() && keys::kAutoSave.Get(g.host.prefs) == 1 &&
      keys::kSlotTime.Get(g.host.prefs, {4}) != 0) {
    std::string why = Checker::CheckSlot(*app_, store_->durable(), 4);
    if (!why.empty()) Fail("after a restart: " + why);
  }
}

void Harness::Tap(int x, int y) {
  if (failed()) return;
  checker_.Before(*app_);
  app_->Tap(x, y);
  Record(Event::Of(Event::kTap, x, y));
  Checked(EventInfo::Of(EventInfo::kTap));
}

bool Harness::Press(std::string_view handler) {
  if (failed()) return false;
  // The scene's own spelling of the name outlives the caller's.
  std::string_view name;
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (b.handler == handler) name = b.handler;
  }
  if (name.empty()) return false;
  checker_.Before(*app_);
  const bool moving = controller().animball;
  const int pending = app_->world().pendingPresses();
  const Pressed pressed = app_->Press(name);
  if (pressed == Pressed::kNoButton) return false;
  const bool queued = app_->world().pendingPresses() > pending;
  if (queued && deferredCount_ < static_cast<int>(deferred_.size())) {
    deferred_[static_cast<size_t>(deferredCount_++)] = name;
  }
  Record(Event::Of(Event::kPress, 0, 0, 0, name));
  const bool ran = pressed == Pressed::kPressed && !queued && !moving;
  Checked(EventInfo::Of(EventInfo::kPress, name, ran, ran && Rewrites(name)));
  return true;
}

void Harness::Frame(float seconds) {
  if (failed()) return;
  checker_.Before(*app_);
  const int pending = app_->world().pendingPresses();
  app_->Frame(seconds);
  const int ran = pending - app_->world().pendingPresses();
  bool rewrote = false;
  for (int i = 0; i < ran && i < deferredCount_; ++i) {
    rewrote = rewrote || Rewrites(deferred_[static_cast<size_t>(i)]);
  }
  const int left = ran < deferredCount_ ? ran : deferredCount_;
  for (int i = left; i < deferredCount_; ++i) {
    deferred_[static_cast<size_t>(i - left)] = deferred_[static_cast<size_t>(i)];
  }
  deferredCount_ -= left;
  Record(Event::Of(Event::kFrame, 0, 0, seconds));
  Checked(EventInfo::Of(EventInfo::kFrame, {}, false, rewrote));
}

void Harness::Escape() {
  if (failed()) return;
  checker_.Before(*app_);
  app_->ReleaseEscape();
  Record(Event::Of(Event::kEscape));
  Checked(EventInfo::Of(EventInfo::kEscape));
}

void Harness::Wait(float seconds) {
  if (failed()) return;
  checker_.Before(*app_);
  machine_.clock.now += seconds;
  Record(Event::Of(Event::kWait, 0, 0, seconds));
  Checked(EventInfo::Of(EventInfo::kWait));
}

int Harness::VisibleHandlers(std::array<std::string_view, 40>& out) const {
  int n = 0;
  for (const scene::ButtonDesc& b : scene::kButtons) {
    if (!base::Visible(app_->scene(), b)) continue;
    bool seen = false;
    for (int i = 0; i < n; ++i) seen = seen || out[static_cast<size_t>(i)] == b.handler;
    if (!seen && n < static_cast<int>(out.size())) out[static_cast<size_t>(n++)] = b.handler;
  }
  return n;
}

bool Harness::PanelShown() const { return AnyPanelShown(app_->controller()); }

std::string Harness::RoundTrip(int slot) {
  const GameController& g = controller();
  const int32_t stored = keys::kSlotTime.Get(g.host.prefs, {slot});
  if (stored == 0) return {};  // an empty slot is never restored
  headless::Machine copy = machine_;
  copy.NewRun();
  const std::unique_ptr<Store> durable = store_->Copy(copy);
  headless::App other(copy, durable->prefs());
  other.Start();
  if (slot != 4 && !LoadThroughPanel(other, slot)) {
    return "slot " + std::to_string(slot) + " could not be loaded through its buttons";
  }
  std::string why = SameGame(*app_, other);
  if (!why.empty()) return "slot " + std::to_string(slot) + " loaded in a new run: " + why;
  why = Checker::CheckState(other);
  if (!why.empty()) return "slot " + std::to_string(slot) + " loaded in a new run: " + why;
  return {};
}

void Harness::SlotChecked(int slot) {
  if (failed()) return;
  Record(Event::Of(Event::kCheckSlot, slot));
  std::string why = Checker::CheckSlot(*app_, store_->durable(), slot);
  if (why.empty()) why = RoundTrip(slot);
  if (!why.empty()) Fail(std::move(why));
}

std::string Harness::Script() const { return ScriptOf(seed_, log_); }

}  // namespace bot
