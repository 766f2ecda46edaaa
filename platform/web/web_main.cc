// The browser host's entry points: main, the frame loop, and the page's calls
// (pointer, keys, Escape/Back, resize, the start screen, the accessibility layer's presses,
// and, in the tests' build, their read-back API and hooks).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/common/accessibility.h"
#include "platform/common/painter.h"
#include "platform/common/seeded_random.h"
#include "platform/common/sounds.h"
#include "platform/web/js.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_host.h"

#ifdef NINEFOLD_WEB_TEST_HOOKS
#include "platform/web/test_hooks.h"
#endif

extern "C" {
void nf_init();
// The frame step's schedule (library.js): the next animation frame, or a timer ticking every
// `ms`; either calls nf_step. Asking for one stops the other; stop stops both.
void nf_steps_on_frames();
void nf_steps_on_timer(int ms);
void nf_steps_stop();
// Asks for nf_a11y_fill in a task of its own, after the frame being drawn is on the screen.
void nf_a11y_fill_soon();
}

namespace {

struct Page {
  web::PageClock clock;
  base::SeededRandom random{nf_random_seed()};
  web::PageSound sound;
  web::WebStore store;
  web::WebCanvas canvas;
  art::Painter painter;
  std::unique_ptr<web::Run> run;
  std::unique_ptr<web::Accessibility> access;  // the run's mirror for assistive technology
  float width = 1, height = 1, dpr = 1;        // the canvas, in CSS pixels
  double lastFrameMs = -1;                     // page time of the last frame run
  double nextDueMs = 0;                        // earliest page time the frame-rate cap allows
  int clipsMade = 0;                           // sounds synthesized and handed to the page
  bool drawn = false;                          // a frame has been drawn
  bool hidden = false;                         // the page is out of sight
  bool drewOnTick = false;                     // the timer's last step drew
  bool accessDue = false;                      // the layer is to be filled after this frame
  int64_t steps = 0;                           // frame steps run, for the tests
  std::string reply;                           // the last string handed to the page
};

Page* page = nullptr;

// The rate of steps at rest when no frame-rate cap is set, as on a 60 Hz screen.
constexpr double kUncappedRate = 60;

art::Viewport View() {
  if (page->run) return page->run->ViewOf(page->width, page->height);
  return {page->width, page->height};
}

// The clips take milliseconds to synthesize: one each frame once the first is on the screen,
// which is then not kept waiting. A sound played before its clip is made is not heard.
void MakeNextClip() {
  if (!page->drawn || page->clipsMade >= static_cast<int>(scene::kSounds.size())) return;
  const art::Clip clip = art::SynthesizeSound(page->clipsMade);
  nf_sound_upload(page->clipsMade, clip.samples.data(), static_cast<int>(clip.samples.size()),
                  clip.sampleRate);
  ++page->clipsMade;
}

// The accessibility layer's first fill, all of it at once, waits until the first frame is on
// the screen instead of holding it back; the layer stays hidden until then, so nothing
// reaches it half filled. Input arriving before it catches it up first, so that the
// watcher's first note is of the game the player saw.
void CatchUpAccessibility() {
  if (!page->accessDue || !page->run) return;
  page->accessDue = false;
  page->access->AfterFrame(*page->run, View());
}

// A handler or the frame step may quit; the run then ends at once and the start screen
// shows. True when it ended.
bool EndRunIfQuit() {
  if (!page->run || !page->run->quit()) return false;
  page->run.reset();
  page->access.reset();
  nf_a11y_hide();
  nf_show_start_screen();
  return true;
}

// What a frame step did, which decides how the next one is asked for.
enum class Step {
  kEnded,       // no run: the next one asks when it starts
  kOutOfSight,  // nothing ran: the page asks again when it is back in sight
  kNotDue,      // too early for the frame-rate cap
  kStill,       // it ran and the picture stayed as it was
  kDrew,        // it ran and drew
};

// A step at page time `ms`, on an animation frame or a tick of the timer.
Step RunStep(double ms, bool onTick) {
  MakeNextClip();
  web::Run* run = page->run.get();
  if (run == nullptr) return Step::kEnded;
  // Out of sight nothing runs and nothing is drawn, should the browser call at all.
  if (page->clock.paused()) return Step::kOutOfSight;
  // The cap counts against the time each step was due. An animation frame late by more than
  // half a step moves the schedule, so a 90 or 120 Hz screen still gets the capped rate
  // rather than a divisor of its own; the timer ticks a little faster than the cap (whole
  // milliseconds), so its schedule only moves when it fell a whole step behind.
  if (const int cap = run->frameCap().value_or(0); cap > 0) {
    const double interval = 1000.0 / cap;
    if (page->lastFrameMs >= 0 && ms + 1.0 < page->nextDueMs) return Step::kNotDue;
    page->nextDueMs = std::max(page->nextDueMs + interval, onTick ? ms : ms + interval / 2);
  }
  page->lastFrameMs = ms;
  ++page->steps;
  page->clock.Set(ms / 1000.0);
  page->clock.Tick();
  run->Frame();
  if (EndRunIfQuit()) return Step::kEnded;
  const art::Viewport view = View();
  if (page->drawn) {
    page->accessDue = false;
    page->access->AfterFrame(*run, view);
  } else if (!page->accessDue) {
    page->accessDue = true;
    nf_a11y_fill_soon();
  }
  // A frame that would make the calls of the one the page shows is not even recorded.
  const art::KeyRings rings = run->keyRings();
  if (page->canvas.Shows(page->dpr) && page->painter.Repeats(run->scene(), view, rings)) {
    return Step::kStill;
  }
  page->canvas.Begin(page->dpr);
  page->painter.Paint(run->scene(), view, page->clock.Now(), page->canvas, rings);
  const bool drew = page->canvas.End();
  page->drawn = true;
  return drew ? Step::kDrew : Step::kStill;
}

// Every animation frame makes the browser run its rendering work, drawn or not: while the
// picture stands still the step runs on a timer instead, and the picture moving again
// brings back animation frames, so that motion keeps to the screen's refresh. A single
// change on the timer (the clock's, once a second) stays there; input asks for an
// animation frame at once, as before.
void StepsOnTimer() {
  const int cap = page->run ? page->run->frameCap().value_or(0) : 0;
  nf_steps_on_timer(static_cast<int>(1000.0 / (cap > 0 ? cap : kUncappedRate)));
}

void Next(Step step, bool onTick) {
  switch (step) {
    case Step::kEnded:
    case Step::kOutOfSight:
      nf_steps_stop();
      return;
    case Step::kNotDue:
      if (!onTick) nf_steps_on_frames();
      return;
    case Step::kStill:
      page->drewOnTick = false;
      StepsOnTimer();
      return;
    case Step::kDrew:
      if (onTick && !page->drewOnTick) {
        page->drewOnTick = true;
      } else {
        nf_steps_on_frames();
      }
      return;
  }
}

// Something may change the picture (input, a new size, the page back in sight): the next
// step is taken on an animation frame, unless the page is out of sight or no run is going.
void Wake() {
  if (page->run && !page->clock.paused()) nf_steps_on_frames();
}

void StartRun() {
  page->store.Load();
  a11y::PreferReducedMotion(page->store, nf_reduced_motion() != 0);
  page->clock.Restart(emscripten_get_now() / 1000.0);
  page->run = std::make_unique<web::Run>(page->clock, page->random, page->store, page->sound,
                                         page->width / page->height);
  page->run->Start();
  page->access = std::make_unique<web::Accessibility>();
  page->lastFrameMs = -1;
  page->nextDueMs = 0;
  page->canvas.Invalidate();  // the start screen cleared the canvas
  if (page->hidden) page->clock.Pause();
  Wake();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void nf_a11y_fill() { CatchUpAccessibility(); }

// A frame step, at page time `ms`: on an animation frame, or on a tick of the timer.
EMSCRIPTEN_KEEPALIVE void nf_step(double ms, int onTick) {
  Next(RunStep(ms, onTick != 0), onTick != 0);
}

// phase 0: a press begins, 1: it ends, 2: the browser took it over (a scroll, a gesture),
// 3: the pointer moved (held, or a mouse with nothing held), 4: it left the canvas.
EMSCRIPTEN_KEEPALIVE void nf_pointer(int phase, float x, float y) {
  if (!page->run) return;
  CatchUpAccessibility();
  // The page reports the primary pointer only, as pointer 0.
  if (phase == 0) {
    page->run->PointerDown(0, View(), {x, y});
  } else if (phase == 1) {
    page->run->PointerUp(0, View(), {x, y});
  } else if (phase == 3) {
    page->run->PointerMove(0, View(), {x, y});
  } else if (phase == 4) {
    page->run->PointerLeave();
  } else {
    page->run->PointerCancel(0);
  }
  EndRunIfQuit();
  Wake();
}

// The Escape key or the Back gesture was released; 0 when no run took it.
EMSCRIPTEN_KEEPALIVE int nf_escape() {
  if (!page->run) return 0;
  CatchUpAccessibility();
  page->run->ReleaseEscape();
  Wake();
  return 1;
}

// A button or a cell of the accessibility layer was activated (a key on it, or assistive
// technology), by its place in the scene's buttons or by its row and column.
EMSCRIPTEN_KEEPALIVE void nf_a11y_press(int index) {
  if (!page->run || index < 0) return;
  a11y::PressFromPage(*page->run, static_cast<size_t>(index));
  EndRunIfQuit();
  Wake();
}

EMSCRIPTEN_KEEPALIVE void nf_a11y_tap(int x, int y) {
  if (page->run) a11y::TapFromPage(*page->run, x, y);
  Wake();
}

// A key went down, by the name the run base gives it ("Up", "Enter", "N", "Ctrl+Z", ...);
// `repeat` while it is held. 1 when it meant something to the game, which then keeps it
// from the browser.
EMSCRIPTEN_KEEPALIVE int nf_key(const char* name, int repeat) {
  const std::optional<base::Key> key = base::KeyNamed(name);
  if (!page->run || !key) return 0;
  CatchUpAccessibility();
  const bool taken = page->run->KeyDown(*key, repeat != 0);
  EndRunIfQuit();
  Wake();
  return taken ? 1 : 0;
}

// The smallest canvas for a screen of width x height CSS pixels, as the desktop window's for
// the arrangement of that shape: width * 65536 + height.
EMSCRIPTEN_KEEPALIVE int nf_smallest(float width, float height) {
  const scene::ScreenSize least =
      scene::SmallestScreen(scene::ArrangementFor(std::max(width, 1.0f) / std::max(height, 1.0f)));
  return least.width * 65536 + least.height;
}

EMSCRIPTEN_KEEPALIVE void nf_resize(float width, float height, float dpr) {
  page->width = std::max(width, 1.0f);
  page->height = std::max(height, 1.0f);
  page->dpr = dpr > 0 ? dpr : 1;
  page->canvas.Reset();
  if (page->run) page->run->Refit(page->width / page->height);
  Wake();
}

// The page went out of sight (hidden, put away, frozen) or came back: the run's clock
// stands still meanwhile, and goes on from where it stopped.
EMSCRIPTEN_KEEPALIVE void nf_visible(int visible) {
  page->hidden = visible == 0;
  page->clock.Set(emscripten_get_now() / 1000.0);
  if (page->hidden) {
    page->clock.Pause();
    nf_steps_stop();  // a timer would still tick in a hidden page
  } else {
    page->clock.Resume();
    page->canvas.Invalidate();
    Wake();
  }
}

EMSCRIPTEN_KEEPALIVE void nf_restart() {
  if (!page->run) StartRun();
}

#ifdef NINEFOLD_WEB_TEST_HOOKS
// The tests' hooks (test_hooks.js), only in a build made for the tests: the game read back,
// where to tap, and a board put on the running game. The released site goes without them,
// which keeps their code (and the JSON it builds) out of its binary.
void nf_test_hooks_install();

EMSCRIPTEN_KEEPALIVE const char* nf_state() {
  page->reply =
      page->run ? web::StateJson(*page->run, page->steps) : std::string(R"({"running":false})");
  return page->reply.c_str();
}

// The board cursor and the focused button, for the tests: {"cursor":[x,y] or null,
// "focus":"HANDLER" or null}.
EMSCRIPTEN_KEEPALIVE const char* nf_keys() {
  page->reply = R"({"cursor":)";
  const std::optional<base::CellAt> at = page->run ? page->run->cursor() : std::nullopt;
  page->reply += at ? "[" + std::to_string(at->x) + "," + std::to_string(at->y) + "]" : "null";
  page->reply += R"(,"focus":)";
  const scene::ButtonDesc* focus = page->run ? page->run->focus() : nullptr;
  page->reply += focus ? "\"" + std::string(focus->handler) + "\"" : "null";
  page->reply += "}";
  return page->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int nf_cell_point(int x, int y, float* out) {
  if (!page->run || x < 0 || x > 8 || y < 0 || y > 8) return 0;
  const art::RectF r = View().CellSquare(page->run->scene().cell(x, y).position);
  out[0] = r.x + r.w / 2;
  out[1] = r.y + r.h / 2;
  return 1;
}

EMSCRIPTEN_KEEPALIVE int nf_button_point(const char* name, float* out) {
  const scene::ButtonDesc* b = scene::FindButton(name);
  if (b == nullptr) return 0;
  const art::RectF r = View().Of(*b);
  out[0] = r.x + r.w / 2;
  out[1] = r.y + r.h / 2;
  return 1;
}

EMSCRIPTEN_KEEPALIVE int nf_test_set_board(const char* rows) {
  return page->run && web::SetBoardForTest(*page->run, rows) ? 1 : 0;
}

// Draws the scene as it stands again, whole, with no frame step: the picture a frame drawn
// only in part must equal.
EMSCRIPTEN_KEEPALIVE void nf_test_draw_whole() {
  if (!page->run) return;
  page->canvas.Invalidate();
  page->canvas.Begin(page->dpr);
  page->painter.Paint(page->run->scene(), View(), page->clock.Now(), page->canvas,
                      page->run->keyRings());
  page->canvas.End();
}
#endif

}  // extern "C"

int main() {
  page = new Page;  // lives as long as the page
  nf_init();        // sizes the canvas through nf_resize
#ifdef NINEFOLD_WEB_TEST_HOOKS
  nf_test_hooks_install();
#endif
  StartRun();
  return 0;
}
