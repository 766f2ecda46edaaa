#include "platform/headless/headless_host.h"

#include <utility>

#include "view/scene.h"

namespace headless {

// ---- MemoryStore ----

bool MemoryStore::Flush() {
  ++flushes_;
  // Keys are never deleted, so durable is a subset of live: update in place, add the rest.
  auto d = durable_.begin();
  for (const auto& [key, value] : live_) {
    while (d != durable_.end() && d->first < key) ++d;
    if (d != durable_.end() && d->first == key) {
      d->second = value;
    } else {
      d = durable_.emplace_hint(d, key, value);
    }
  }
  return true;
}

void MemoryStore::Preset(std::string_view key, Value v) {
  live_.insert_or_assign(std::string(key), v);
  durable_.insert_or_assign(std::string(key), std::move(v));
}

// ---- App ----

App::App(Machine& machine)
    : base::Run(machine.clock, machine.random, machine.store, nullptr, machine.aspect,
                machine.widthOrHeight),
      machine_(machine) {}

void App::Frame(float dt) {
  machine_.clock.now += dt;
  machine_.clock.frameTime = dt;
  base::Run::Frame();
}

art::Viewport App::View() const {
  return {scene::kReferenceHeight * scene().Aspect(), scene::kReferenceHeight,
          scene().OrthographicSize()};
}

// ---- Session ----

std::string Session::Stored(std::string_view key, bool durable) const {
  return stored::Describe(durable ? machine_.store.durable() : machine_.store.live(), key);
}

std::vector<std::string> Session::StoredKeys(bool durable) const {
  return stored::Keys(durable ? machine_.store.durable() : machine_.store.live());
}

void Session::Start() {
  app_ = std::make_unique<App>(machine_);
  app_->Start();
}

void Session::Restart() {
  app_.reset();
  machine_.NewRun();
  Start();
}

}  // namespace headless
