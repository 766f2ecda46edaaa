// Fuzz target: a person's taps, moves, presses, Escape and new runs, between frames and waits
// of any length a host's clock can give, with every rule checked after every event (the
// bot's checker) and the automatic save loaded back in a new run after each turn.
//
// What a host's clock gives: it starts at 0 in each run and only runs forward; a frame time
// is the time since the last frame: zero (two frames within one tick), milliseconds, or hours
// (a machine woken from sleep), never negative, infinite or NaN. Nothing is played for 34
// years: all the time that passes in one input stays below ManualClock::kLimit (2^30 s), the
// span the game's clock is built for. A time outside all that is dropped, as no host makes it.
//
// Input: bytes, read as events until they run out. An event is an opcode byte and what it
// needs: a time (a kind byte and a 32-bit word), a cell (a byte), a button (a byte, picking
// among the visible ones) or a count.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "tools/bot/harness.h"
#include "tools/bot/player.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ == end_; }
  uint8_t Byte() { return p_ == end_ ? 0 : *p_++; }
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
    return w;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// A span of time, from the kinds a host's clock shows; none when no host would give it or
// when it would carry the input's time past the limit.
std::optional<float> Seconds(Input& in, double spent) {
  const uint8_t kind = in.Byte();
  const uint32_t w = in.Word();
  const double share = w / 4294967296.0;  // [0, 1)
  const double room = script::ManualClock::kLimit - spent;
  double t = 0;
  switch (kind % 6) {
    case 0:  // two frames within one tick
      break;
    case 1:  // a frame of up to 100 ms
      t = share * 0.1;
      break;
    case 2:  // up to an hour
      t = share * 3600;
      break;
    case 3:  // days to decades: any share of the time left
      t = share * room;
      break;
    case 4:  // any float at all, of which a host gives only some
      t = std::bit_cast<float>(w);
      break;
    default:  // from 1 s down to the smallest float
      t = std::ldexp(1.0, -static_cast<int>(w % 150));
  }
  if (!(t >= 0 && t < room)) return std::nullopt;
  const float f = static_cast<float>(t);
  if (!(f < room)) return std::nullopt;  // rounding to a float may reach it
  return f;
}

void Stop(const bot::Harness& h) {
  fuzz::Broken(h.failure() + "\n--- as a script:\n" + h.Script());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  bot::Harness h(1);
  bot::Player mover(bot::Strategy::kGreedy, 1);
  double spent = 0;  // time passed in all runs of this input
  h.Start();
  for (int events = 0; !in.empty() && events < 2000 && !h.failed(); ++events) {
    const int64_t draws = h.machine().random.draws();
    const bool waiting = h.app().world().pendingPresses() > 0;
    bool moved = false;
    switch (in.Byte() % 9) {
      case 0:
      case 1: {  // a frame
        if (const std::optional<float> t = Seconds(in, spent)) {
          spent += *t;
          h.Frame(*t);
          moved = true;
        }
        break;
      }
      case 2: {  // frames of one length until the moving ball arrives, or 64 of them
        if (const std::optional<float> t = Seconds(in, spent)) {
          for (int i = 0; i < 64 && !h.failed() && spent + *t < script::ManualClock::kLimit; ++i) {
            spent += *t;
            h.Frame(*t);
            if (!h.controller().animball) break;
          }
          moved = true;
        }
        break;
      }
      case 3: {  // time passes without a frame
        if (const std::optional<float> t = Seconds(in, spent)) {
          spent += *t;
          h.Wait(*t);
        }
        break;
      }
      case 4: {
        const uint8_t cell = in.Byte();
        h.Tap(cell % 9, cell / 9 % 9);
        moved = true;
        break;
      }
      case 5: {  // a move the bot finds, so that games go on to turns and removals
        if (const std::optional<bot::Move> m = mover.Choose(h.controller().GA)) {
          h.Tap(m->sx, m->sy);
          h.Tap(m->fx, m->fy);
          moved = true;
        }
        break;
      }
      case 6: {
        std::array<std::string_view, 40> handlers;
        const int n = h.VisibleHandlers(handlers);
        const uint8_t pick = in.Byte();
        if (n > 0) h.Press(handlers[static_cast<size_t>(pick % n)]);
        break;
      }
      case 7:
        h.Escape();
        break;
      default:
        h.Restart();
    }
    if (h.failed()) break;
    if (h.app().quit()) h.Restart();
    // A turn draws and ends with the automatic save; a press run from the queue may have
    // drawn a new game instead, which saves nothing.
    if (moved && !waiting && h.controller().ng && h.machine().random.draws() > draws) {
      h.SlotChecked(4);
    }
  }
  if (h.failed()) Stop(h);
  return 0;
}
