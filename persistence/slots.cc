// Save slots: 1..3 filled from the save panel, 4 the automatic save after every turn. A
// slot is 94 keys written together; a stored time of 0 marks it empty.
#include <algorithm>

#include "game/difficulty.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/block.h"

namespace {

bool OnBoard(int32_t v) { return v >= 0 && v <= 8; }

// A play time from a damaged store is kept to what the clock can run on from without
// overflowing: about 34 years either way, far beyond any real game.
constexpr int32_t kLongestPlay = 1 << 30;

}  // namespace

void GameController::Save1() { Save(1); }
void GameController::Save2() { Save(2); }
void GameController::Save3() { Save(3); }
void GameController::Load1() { Load(1); }
void GameController::Load2() { Load(2); }
void GameController::Load3() { Load(3); }

void GameController::Save4() {
  if (host.prefs.GetInt("AutoSave", 0) == 0) {
    host.prefs.SetInt("AutoSave", 1);
    host.prefs.Flush();
  }
  Save(4);
}

void GameController::Save(int32_t s) {
  if (!ng) return;
  host::Preferences& p = host.prefs;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) p.SetInt(SlotKey("GA", {s, x, y}), GA[x][y]);
  }
  for (int32_t k = 0; k < 3; ++k) {
    p.SetInt(SlotKey("TriSharax", {s, k}), TriShara[k].x);
    p.SetInt(SlotKey("TriSharay", {s, k}), TriShara[k].y);
    p.SetInt(SlotKey("TriSharac", {s, k}), TriShara[k].c);
  }
  p.SetInt(SlotKey("Score", {s}), score);
  p.SetInt(SlotKey("Time", {s}), WholeSeconds() - TimeC);
  p.SetInt(SlotKey("Ball", {s}), 81 - EmptyCell());
  p.SetInt(SlotKey("Diff", {s}), MaxBall);
  p.Flush();
  ActivePole();
  SavePanel->SetShown(false);
}

void GameController::Load(int32_t s) {
  host::Preferences& p = host.prefs;
  if (p.GetInt(SlotKey("Time", {s}), 0) != 0) {
    for (int32_t x = 0; x < 9; ++x) {
      for (int32_t y = 0; y < 9; ++y) {
        const int32_t v = p.GetInt(SlotKey("GA", {s, x, y}), 0);
        GA[x][y] = v;
        block* view = Blocks[x][y];
        view->DeActive();
        view->ClearCell();
        view->StatUpdate(v);
      }
    }
    isActive.z = 0;
    for (int32_t k = 0; k < 3; ++k) {
      TSh& t = TriShara[k];
      t.x = p.GetInt(SlotKey("TriSharax", {s, k}), 0);
      t.y = p.GetInt(SlotKey("TriSharay", {s, k}), 0);
      t.c = p.GetInt(SlotKey("TriSharac", {s, k}), 0);
      // A damaged store must not send the next turn outside the board, nor give it a code
      // that is no coming ball's.
      if (!OnBoard(t.x) || !OnBoard(t.y) || t.c < 11 || t.c > 18) t.c = 0;
    }
    score = p.GetInt(SlotKey("Score", {s}), 0);
    ShowScore();
    TimeC =
        WholeSeconds() - std::clamp(p.GetInt(SlotKey("Time", {s}), 0), -kLongestPlay, kLongestPlay);
    ng = true;
    const int32_t d = p.GetInt(SlotKey("Diff", {s}), kEasy.maxBall);
    if (FindDifficulty(d) != nullptr) {
      ShowDifficulty(d);
      MaxBall = d;
    }
  }
  ActivePole();
  bundo = false;
  LoadPanel->SetShown(false);
}
