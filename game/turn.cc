#include "game/cell_codes.h"
#include "game/difficulty.h"
#include "game/format.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/block.h"

void GameController::NewGameEasy() { NewGameAt(kEasy); }
void GameController::NewGameNormal() { NewGameAt(kNormal); }
void GameController::NewGameHard() { NewGameAt(kHard); }

void GameController::NewGameAt(const Difficulty& d) {
  MaxBall = d.maxBall;
  ShowDifficulty(d);
  NewGamePanel->SetShown(false);
  NewGame();
}

void GameController::Easy() { ShowDifficulty(kEasy); }
void GameController::Normal() { ShowDifficulty(kNormal); }
void GameController::Hard() { ShowDifficulty(kHard); }

void GameController::ShowDifficulty(const Difficulty& d) {
  DiffText->SetText(d.label.In(LanEng));
  hiscore = d.bestScore.Get(host.prefs);
  HiScoreText->SetText(TextBuffer{}.Score(hiscore).view());
}

void GameController::NewGame() {
  TimeC = WholeSeconds();
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      GA[x][y] = 0;
      GAU[x][y] = 0;
      Blocks[x][y]->ClearCell();
    }
  }
  isActive.z = 0;
  // All three draws are made before the cell is checked, so a taken cell costs three.
  for (int placed = 0; placed < 3;) {
    const int32_t x = host.random.Range(0, 9);
    const int32_t y = host.random.Range(0, 9);
    const int32_t c = host.random.Range(1, MaxBall);
    if (GA[x][y] != 0) continue;
    Blocks[x][y]->StatUpdate(c);
    GA[x][y] = c;
    ++placed;
  }
  NextBall();
  score = 0;
  ng = true;
  ShowScore();
  bundo = false;
  GameOverPanel->SetShown(false);
  ActivePole();
}

void GameController::NextBall() {
  const int32_t n = EmptyCell();
  for (TSh& t : TriShara) t.c = 0;
  if (n == 0) return;
  // Each drawn cell leaves the pool, so no two coming balls share a cell.
  int32_t m = n;
  for (TSh& t : TriShara) {
    t.c = host.random.Range(cell::Coming(1), cell::Coming(MaxBall));
    const int32_t k = host.random.Range(0, m);
    t.x = TempGA[k].x;
    t.y = TempGA[k].y;
    TempGA[k] = TempGA[m - 1];
    --m;
    if (m == 0) break;
  }
  // With three or fewer free cells the coming balls stay hidden: their cells keep 0, so the
  // player can still move into them.
  if (m < 1) return;
  for (const TSh& t : TriShara) {
    Blocks[t.x][t.y]->StatUpdate(t.c);
    GA[t.x][t.y] = t.c;
  }
}

void GameController::ShowBall() {
  for (TSh& t : TriShara) {
    if (t.c == 0) continue;
    const int32_t v = GA[t.x][t.y];
    if (cell::IsBall(v)) {
      // A moved ball lies on the coming ball's cell: it lands on a random free cell.
      const int32_t n = EmptyCell();
      if (n == 0) continue;
      const int32_t k = host.random.Range(0, n);
      t.x = TempGA[k].x;
      t.y = TempGA[k].y;
    }
    const int32_t colour = cell::ColourOf(t.c);
    Blocks[t.x][t.y]->StatUpdate(colour);
    GA[t.x][t.y] = colour;
    const int32_t r = FindLine(t.x, t.y);
    if (r >= 1) DelLine(r, colour);
  }
}

void GameController::turn() {
  ShowBall();
  NextBall();
  if (ng) bundo = true;
  Save4();
}

void GameController::GameOver() {
  bundo = false;
  ng = false;
  GameOverPanel->SetShown(true);
  DeActivePole();
  GameOverAudio->Play();
  // Slot 4 still holds the turn before the end: the next start must not resume it.
  keys::kAutoSave.Set(host.prefs, 0);
  StoreBestScore();
  host.prefs.Flush();
}

void GameController::StoreBestScore() {
  const Difficulty* d = FindDifficulty(MaxBall);
  if (d == nullptr) return;  // only a test can set another code; it has no best score
  hiscore = d->bestScore.Get(host.prefs);
  if (hiscore >= score) return;  // an equal score is no new best
  hiscore = score;
  HiScoreText->SetText(TextBuffer{}.Score(hiscore).view());
  d->bestScore.Set(host.prefs, hiscore);
  d->bestTime.Set(host.prefs, WholeSeconds() - TimeC);
}
