/*
 * Carries a run's sounds, accessibility changes, links and log lines out to the page, and brings
 * the browser's language back.
 */
#include "platform/web/web_host.h"

#include "platform/web/js.h"

namespace web {

void PageSound::Play(int index) { nf_sound_play(index); }

// ---- Accessibility ----
void PageLayer::Button(size_t index, const a11y::ButtonView& b) {
  nf_a11y_button(static_cast<int>(index), b.rect.x, b.rect.y, b.rect.w, b.rect.h, b.name.c_str(),
                 b.on ? 1 : 0, b.reachable ? 1 : 0, b.startsPanel ? 1 : 0);
}

// A view need not end in a null, which the page's C string needs, so the label is copied; the copy
// lasts only for this call.
void PageLayer::Cell(int x, int y, art::RectF r, std::string_view label) {
  nf_a11y_cell(x, y, r.x, r.y, r.w, r.h, std::string(label).c_str());
}

void PageLayer::Board(bool reachable, std::string_view name, bool english) {
  nf_a11y_board(reachable ? 1 : 0, std::string(name).c_str(), english ? 1 : 0);
}

// The layer is settled only when the mirror changed something, after its whole batch is in. The
// watcher is read either way, and without changes nothing is said or buzzed.
void Accessibility::AfterFrame(Run& run, const art::Viewport& view) {
  if (mirror_.Update(run, view, layer_)) nf_a11y_settle();
  const a11y::Changes changes = watcher_.Read(run);
  if (!changes.any()) return;
  a11y::Say(changes, run, said_);
  nf_a11y_say(said_.c_str());
  if (const int ms = a11y::VibrationMs(changes); ms > 0) nf_vibrate(ms);
}

// The page fits the camera to each shape the window takes, as a desktop window does.
Run::Run(PageClock& clock, host::Random& random, WebStore& store, PageSound& sound, float aspect)
    : base::Run(clock, random, store, &sound, aspect, std::nullopt) {}

void Run::ShowPage(const std::string& url) { js::OpenUrl(url); }

// Keeps the first two letters in lower case: "en-US" gives "en". No language from the page gives
// an empty string.
std::string Run::SystemLanguage() const {
  std::string tag = js::Language();
  if (tag.size() > 2) tag.resize(2);
  for (char& c : tag) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tag;
}

void Run::WriteLog(std::string_view line) { js::Log(line); }

}  // namespace web
