// Save slots: 1..3 filled from the save panel, 4 the automatic save after every turn. A
// slot is 94 keys written together; a stored time of 0 marks it empty, so a save stores at
// least 1.
#include <algorithm>
#include <array>

#include "game/cell_codes.h"
#include "game/difficulty.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/block.h"

namespace {

bool OnBoard(int32_t v) { return v >= 0 && v <= 8; }

}  // namespace

void GameController::Save1() { Save(1); }
void GameController::Save2() { Save(2); }
void GameController::Save3() { Save(3); }
void GameController::Load1() { Load(1); }
void GameController::Load2() { Load(2); }
void GameController::Load3() { Load(3); }

// With no game running there is nothing to resume, so the flag is left as game over set it.
void GameController::Save4() {
  if (!ng) return;
  if (keys::kAutoSave.Get(host.prefs) == 0) {
    keys::kAutoSave.Set(host.prefs, 1);
    host.prefs.Flush();
  }
  Save(4);
}

void GameController::Save(int32_t s) {
  if (!ng) return;
  host::Preferences& p = host.prefs;
  // After every turn: a run per field, not a call per key.
  std::array<int32_t, 81> cells;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) cells[x * 9 + y] = GA[x][y];
  }
  keys::kSlotCell.Set(p, {s, 0, 0}, cells);
  std::array<int32_t, 3> xs, ys, codes;
  for (int32_t k = 0; k < 3; ++k) {
    xs[k] = TriShara[k].x;
    ys[k] = TriShara[k].y;
    codes[k] = TriShara[k].c;
  }
  keys::kSlotComingX.Set(p, {s, 0}, xs);
  keys::kSlotComingY.Set(p, {s, 0}, ys);
  keys::kSlotComingCode.Set(p, {s, 0}, codes);
  keys::kSlotScore.Set(p, {s}, score);
  // A stored 0 marks an empty slot, so a game saved in its first second counts as one.
  keys::kSlotTime.Set(p, {s}, std::max(WholeSeconds() - TimeC, 1));
  keys::kSlotBalls.Set(p, {s}, 81 - EmptyCell());
  keys::kSlotDifficulty.Set(p, {s}, MaxBall);
  p.Flush();
  ActivePole();
  SavePanel->SetShown(false);
}

void GameController::Load(int32_t s) {
  host::Preferences& p = host.prefs;
  if (keys::kSlotTime.Get(p, {s}) != 0) {
    std::array<int32_t, 81> cells;
    keys::kSlotCell.Get(p, {s, 0, 0}, cells);
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        const int32_t v = cells[x * 9 + y];
        GA[x][y] = v;
        block* view = Blocks[x][y];
        view->DeActive();
        view->ClearCell();
        view->StatUpdate(v);
      }
    }
    isActive.z = 0;
    std::array<int32_t, 3> xs, ys, codes;
    keys::kSlotComingX.Get(p, {s, 0}, xs);
    keys::kSlotComingY.Get(p, {s, 0}, ys);
    keys::kSlotComingCode.Get(p, {s, 0}, codes);
    for (int32_t k = 0; k < 3; ++k) {
      TSh& t = TriShara[k];
      t.x = xs[k];
      t.y = ys[k];
      t.c = codes[k];
      // A damaged store must not send the next turn outside the board, nor give it a code
      // that is no coming ball's.
      if (!OnBoard(t.x) || !OnBoard(t.y) || !cell::IsDrawnComing(t.c)) t.c = 0;
    }
    score = keys::kSlotScore.Get(p, {s});
    ShowScore();
    TimeC = WholeSeconds() -
            std::clamp(keys::kSlotTime.Get(p, {s}), -keys::kLongestPlay, keys::kLongestPlay);
    ng = true;
    // A code no difficulty has leaves the running difficulty as it is.
    if (const Difficulty* d = FindDifficulty(keys::kSlotDifficulty.Get(p, {s}))) {
      ShowDifficulty(*d);
      MaxBall = d->maxBall;
    }
  }
  ActivePole();
  bundo = false;
  LoadPanel->SetShown(false);
}
