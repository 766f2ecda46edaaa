// The stores the bot plays over: the headless host's memory, the desktop's file in a
// folder of its own, or the browser's record over a page whose storage is held in memory.
// A new run reads the durable store again, as a new start of the program does.
#pragma once

#include <memory>
#include <string>

#include "host/system.h"
#include "platform/common/stored_values.h"
#include "platform/headless/headless_host.h"

namespace bot {

enum class StoreKind { kMemory, kFile, kRecord };

// False when this build has no such store (the desktop's needs its libraries).
bool Available(StoreKind kind);
// "memory", "file" or "record".
const char* Name(StoreKind kind);

class Store {
 public:
  virtual ~Store() = default;
  virtual host::Preferences& prefs() = 0;
  // What the store made durable, once every flush handed over is written.
  virtual stored::View durable() const = 0;
  // What a new start of the program finds. The machine's clock and memory are its own
  // (Machine::NewRun).
  virtual void NewRun() = 0;
  // Something a run of the game must never find: a damaged or left-over store. Empty when
  // none.
  virtual std::string Trouble() const = 0;
  // A store holding what this one made durable, for a second run on another machine
  // (`into`, a copy of this store's machine).
  virtual std::unique_ptr<Store> Copy(headless::Machine& into) const = 0;
};

// A store of `kind` for a machine: the memory kind is the machine's own store.
std::unique_ptr<Store> MakeStore(StoreKind kind, headless::Machine& machine);

}  // namespace bot
