/*
 * Runs the game on a machine held in memory, with frame times given by the caller. The store keeps
 * live and durable cells under the same entry numbers: Flush copies changed cells to the durable
 * side, and Restart copies all of them back. Session builds the App over the machine and can
 * replace it with a new one.
 */
#include "platform/headless/headless_host.h"

#include <utility>

#include "view/scene.h"

namespace headless {

// ---- MemoryStore ----

bool MemoryStore::Flush() {
  ++flushes_;
  // Newly named entries have no durable cell yet; growing must come before the pointers are taken.
  if (durable_.size() < live_.size()) durable_.resize(live_.size());
  // A turn's save changes some hundred entries here; the copy rereads neither vector.
  stored::Cell* durable = durable_.data();
  const stored::Cell* live = live_.data();
  for (uint32_t e : changed()) durable[e].CopyFrom(live[e]);
  ForgetChanges();
  return true;
}

void MemoryStore::Preset(std::string_view key, const Value& v) {
  const uint32_t e = names_.Add(key);
  if (durable_.size() <= e) durable_.resize(e + 1);
  durable_[e].Set(v);
  Put(key, v);
}

void MemoryStore::Restart() {
  // The names stay, so entries never flushed read as absent again.
  live_ = durable_;
  ForgetChanges();
}

// ---- App ----

App::App(Machine& machine) : App(machine, machine.store) {}

App::App(Machine& machine, host::Preferences& store)
    : base::Run(machine.clock, machine.random, store, nullptr, machine.aspect,
                machine.widthOrHeight),
      machine_(machine) {}

void App::Frame(float dt) {
  machine_.clock.now += dt;
  machine_.clock.frameTime = dt;
  base::Run::Frame();
}

art::Viewport App::View() const {
  return ViewOf(scene::kReferenceHeight * scene().Aspect(), scene::kReferenceHeight);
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
  // The old App goes first, since it was built on this machine's clock and store.
  app_.reset();
  machine_.NewRun();
  Start();
}

}  // namespace headless
