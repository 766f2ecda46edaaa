/*
 * Runs the game in its window: Interactive turns SDL events into calls on its Run, and Run opens
 * pages and writes the log for the game. The caller alternates Step and Wait. Step empties the
 * event queue before it advances the clock and runs a frame, so input acts on the frame that
 * follows it; Wait then sleeps away what is left of the frame's time. Out of sight, the clock is
 * paused and the loop only waits for events.
 */
#include "platform/sdl/run.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <utility>

#include <SDL.h>

namespace sdl {

RealClock::RealClock() : start_(SDL_GetPerformanceCounter()) {}

double RealClock::HostSeconds() const {
  // The ticks are subtracted as integers before the conversion, so a large counter value costs no
  // precision. At 1,000,000,000 ticks a second, 2,500,000,000 ticks give 2.5.
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string PreferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return "";
  // SDL ends the list with an entry whose language is null, so an empty list gives "" here. The
  // list is one allocation, and the name is copied before it is freed.
  std::string language = locales[0].language != nullptr ? locales[0].language : "";
  SDL_free(locales);
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

Run::Run(host::Clock& clock, host::Random& random, host::Preferences& prefs, Audio* audio,
         RunSettings settings)
    : base::Run(clock, random, prefs, audio, settings.aspect, settings.widthOrHeight),
      language_(std::move(settings.language)),
      openUrls_(settings.openUrls) {}

void Run::ShowPage(const std::string& url) {
  // With openUrls_ off, the request is dropped without a message.
  if (openUrls_ && SDL_OpenURL(url.c_str()) != 0) {
    std::cerr << "ninefold: cannot open " << url << ": " << SDL_GetError() << std::endl;
  }
}

void Run::WriteLog(std::string_view line) { std::cerr << "ninefold: " << line << std::endl; }

}  // namespace sdl

namespace sdl {

// Gives the game's key for a press, or none when the game has no use for it. Any Alt or GUI
// combination is none; Shift matters only for Tab.
std::optional<base::Key> KeyOf(const SDL_Keysym& key) {
  const bool shift = (key.mod & KMOD_SHIFT) != 0, ctrl = (key.mod & KMOD_CTRL) != 0;
  if ((key.mod & (KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  // A letter as the layout names it; on a layout without Latin letters, by its place.
  std::optional<base::Key> letter;
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    letter = base::Letter(static_cast<char>(key.sym));
  } else if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    // SDL numbers the letter scancodes in a row, so the key two places after A's code gives 'C'.
    // The layout's letter is tried first: where the layout puts A on the key at Q's place, that
    // key is A.
    letter = base::Letter(static_cast<char>('A' + (key.scancode - SDL_SCANCODE_A)));
  }
  // Settled before the plain letters, so that Ctrl+N is not taken for N. With Ctrl held, only Z
  // gives a key.
  if (ctrl) {
    if (letter == base::LetterKey('Z')) return base::Key::kCtrlZ;
    return std::nullopt;
  }
  if (letter) return letter;
  switch (key.sym) {
    case SDLK_UP:
      return base::Key::kUp;
    case SDLK_DOWN:
      return base::Key::kDown;
    case SDLK_LEFT:
      return base::Key::kLeft;
    case SDLK_RIGHT:
      return base::Key::kRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return base::Key::kEnter;
    case SDLK_SPACE:
      return base::Key::kSpace;
    case SDLK_TAB:
      return shift ? base::Key::kBacktab : base::Key::kTab;
    default:
      return std::nullopt;
  }
}

Interactive::Interactive(Window& window, base::PlayClock& clock, host::Random& random,
                         host::Preferences& prefs, Audio* audio, RunSettings settings)
    : window_(window), clock_(clock), run_(clock, random, prefs, audio, std::move(settings)) {
  run_.Start();
  window_.SetMinimumSize(run_.arrangement());
}

void Interactive::Handle(const SDL_Event& e) {
  // Taken afresh for each event, so a press queued behind a resize is placed by the new layout.
  const art::Viewport view = window_.View(run_);
  switch (e.type) {
    case SDL_QUIT:
      run_.Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Refit comes first, because the minimum size is taken from the arrangement it leaves.
          run_.Refit(window_.Aspect());
          window_.SetMinimumSize(run_.arrangement());
          window_.Invalidate();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          run_.PointerLeave();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          window_.Invalidate();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          window_.Invalidate();
          break;
        // Only a window on the screen is uncovered; what it showed there is gone.
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = minimized_ = false;
          window_.Invalidate();
          break;
        default:
          break;
      }
      break;
    // Touch presses come as finger events; the mouse events SDL makes of them are dropped.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        // The mouse uses pointer id -1 throughout, while a finger keeps the id SDL gave it, so
        // several fingers can be followed apart.
        run_.PointerDown(-1, view, window_.ToOutput(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        run_.PointerUp(-1, view, window_.ToOutput(e.button.x, e.button.y));
      }
      break;
    // Only a mouse reports moves with no button held: a finger has nothing to hover.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        run_.PointerMove(-1, view, window_.ToOutput(e.motion.x, e.motion.y));
      }
      break;
    case SDL_FINGERMOTION:
      // SDL gives finger positions as fractions of the window: 0.5 on a view 1200 wide is 600.
      run_.PointerMove(e.tfinger.fingerId, view,
                       {e.tfinger.x * view.width, e.tfinger.y * view.height});
      break;
    case SDL_FINGERDOWN:
      run_.PointerDown(e.tfinger.fingerId, view,
                       {e.tfinger.x * view.width, e.tfinger.y * view.height});
      break;
    case SDL_FINGERUP:
      run_.PointerUp(e.tfinger.fingerId, view,
                     {e.tfinger.x * view.width, e.tfinger.y * view.height});
      break;
    case SDL_KEYDOWN:
      if (const std::optional<base::Key> key = KeyOf(e.key.keysym)) {
        run_.KeyDown(*key, e.key.repeat != 0);
      }
      break;
    case SDL_KEYUP:
      // Escape and the Back key act on release. KeyOf gives none for them, so holding one down
      // sends no repeated key presses to the run.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        run_.ReleaseEscape();
      }
      break;
    default:
      break;
  }
}

// True when Show reports the frame as shown; false while out of sight, when no frame runs and the
// clock stays paused.
bool Interactive::Step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  if (!inSight()) {
    clock_.Pause();
    return false;
  }
  clock_.Resume();
  clock_.Tick();
  run_.Frame();
  ++steps_;
  return window_.Show(run_, clock_.Now());
}

void Interactive::Wait(uint64_t stepStart) {
  if (!inSight()) {
    // Nothing is due until the window comes back; an event wakes the loop at once.
    SDL_WaitEventTimeout(nullptr, 250);
    return;
  }
  // Without a cap the pace is 60 frames a second. A cap of zero or less means no waiting, and
  // returning here also keeps it out of the division below.
  const int fps = run_.frameCap().value_or(60);
  if (fps <= 0) return;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - stepStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  const double left = 1.0 / fps - spent;
  // The delay is cut to whole milliseconds: at 60 frames a second with 6 ms spent, 10.67 ms are
  // left and 10 are asked for. A millisecond or less is not slept.
  if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000));
}

}  // namespace sdl
