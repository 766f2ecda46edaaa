#include <cmath>

#include "game/format.h"
#include "game/game_controller.h"

GameController::GameController(host::Services services, CellViews& views, EffectsRegistry& effects)
    : host(services), views_(views), effects_(effects) {}

int32_t GameController::EmptyCell() {
  int32_t count = 0;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      if (GA[x][y] == 0) TempGA[count++] = {x, y};
    }
  }
  if (count == 0) GameOver();
  return count;
}

int32_t GameController::WholeSeconds() const {
  return static_cast<int32_t>(std::floor(host.clock.Now()));
}

void GameController::ShowScore() { ScoreText->SetText(TextBuffer{}.Score(score).view()); }
