// Undo. One snapshot (board, coming balls, score) is taken when a move finds its route, before
// the ball leaves, and may be restored once after the move completes. The count never refuses
// an undo: the one that finds it used up still restores, and refills it to the full count a
// first run starts with.
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/block.h"

void GameController::SaveUndo() {
  GAU = GA;
  TriSharau = TriShara;
  scoreu = score;
}

void GameController::RestoreSnapshot() {
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      GA[x][y] = GAU[x][y];
      block* view = Blocks[x][y];
      view->DeActive();
      view->ClearCell();
      view->StatUpdate(GA[x][y]);
    }
  }
  TriShara = TriSharau;
  score = scoreu;
  ShowScore();
  isActive.z = 0;
}

void GameController::Undo() {
  if (bundo && ucol >= 1) {
    RestoreSnapshot();
    --ucol;
  } else if (ucol <= 0) {
    if (bundo) RestoreSnapshot();
    ucol = keys::kUndosLeft.fallback;
  } else {
    return;
  }
  keys::kUndosLeft.Set(host.prefs, ucol);
  host.prefs.Flush();
  bundo = false;
}
