// The browser host: one run of the game in a page, over the shared scene model. The page
// outlives runs: quitting returns to a start screen (a page cannot close itself), and a tap
// there starts a new run over the same stored preferences, as a phone would restart the app.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host.h"
#include "platform/common/accessibility.h"
#include "platform/common/run_base.h"
#include "platform/web/web_store.h"

namespace web {

// Page time in seconds, set by the frame loop and by the page's events; a run counts from
// its own start, without the time the page was out of sight.
class PageClock final : public base::PlayClock {
 public:
  void Restart(double pageSeconds) {
    host_ = pageSeconds;
    PlayClock::Restart();
  }
  // Page time is now `pageSeconds`; it never goes back.
  void Set(double pageSeconds) { host_ = std::max(host_, pageSeconds); }

 private:
  double HostSeconds() const override { return host_; }

  double host_ = 0;
};

// The clips the page was handed, played through Web Audio.
class PageSound final : public model::SoundOutput {
 public:
  void Play(int index) override;
};

// One run: the shared run, with pages opened and log lines handed to the page.
class Run final : public base::Run {
 public:
  Run(PageClock& clock, host::Random& random, WebStore& store, PageSound& sound, float aspect);

  std::string SystemLanguage() const override;

 private:
  void ShowPage(const std::string& url) override;
  void WriteLog(std::string_view line) override;
};

// ---- Accessibility ----
// The page's layer over the canvas: real buttons, the board's grid and the live region,
// told only what changed after each frame.
class PageLayer final : public a11y::Layer {
 public:
  void Button(size_t index, const a11y::ButtonView& b) override;
  void Cell(int x, int y, art::RectF rect, std::string_view label) override;
  void Board(bool reachable, std::string_view name, bool english) override;
};

// One run's mirror and watcher: after each frame the layer learns what changed, the live
// region says what a sighted player saw change, and a phone buzzes for a removal and the end.
class Accessibility {
 public:
  void AfterFrame(Run& run, const art::Viewport& view);

 private:
  a11y::Mirror mirror_;
  a11y::Watcher watcher_;
  PageLayer layer_;
  std::string said_;
};

}  // namespace web
