// Moves: selecting a ball, and moving it along a free route, at once or cell by cell.
#include <cmath>

#include "game/cell_codes.h"
#include "game/game_controller.h"
#include "view/block.h"
#include "view/scene.h"

void GameController::CellClick(std::array<float, 2> coord) {
  if (GO) return;
  const auto fx = static_cast<int32_t>(std::floor(coord[0]));
  const auto fy = static_cast<int32_t>(std::floor(coord[1]));
  const auto sx = static_cast<int32_t>(std::floor(isActive.x));
  const auto sy = static_cast<int32_t>(std::floor(isActive.y));
  const int32_t code = GA[fx][fy];
  if (cell::IsBall(code)) {
    SelAudio->Play();
    if (isActive.z == 1) Blocks[sx][sy]->DeActive();
    isActive = {static_cast<float>(fx), static_cast<float>(fy), 1};
    Blocks[fx][fy]->Active();
    return;
  }
  if (!cell::IsTarget(code) || isActive.z != 1) return;
  if (anim) {
    StartAnimatedMove(sx, sy, fx, fy);
  } else {
    InstantMove(sx, sy, fx, fy);
  }
  PathAudio->Play();
}

void GameController::InstantMove(int32_t sx, int32_t sy, int32_t fx, int32_t fy) {
  const int32_t c = GA[sx][sy];
  const bool found = FindPath(sx, sy, fx, fy);
  // Only a move that will happen replaces the snapshot: a missed one keeps the last move's.
  if (found) SaveUndo();
  Blocks[sx][sy]->DeActive();
  if (!found) {
    isActive.z = 0;
    return;
  }
  Blocks[sx][sy]->ClearCell();
  Blocks[fx][fy]->StatUpdate(c);
  GA[fx][fy] = c;
  isActive.z = 0;
  GA[sx][sy] = 0;
  FinishMove(fx, fy);
}

// Line detection at the finish decides between a removal and a turn.
void GameController::FinishMove(int32_t fx, int32_t fy) {
  const int32_t d = FindLine(fx, fy);
  if (d <= 0) {
    turn();
  } else {
    DelLine(d, GA[fx][fy]);
    bundo = true;
  }
}

void GameController::StartAnimatedMove(int32_t sx, int32_t sy, int32_t fx, int32_t fy) {
  if (!FindPath(sx, sy, fx, fy)) {
    Blocks[sx][sy]->DeActive();
    isActive.z = 0;
    return;
  }
  SaveUndo();
  PathBall(fx, fy);
  block* moving = Blocks[TempGA[1].x][TempGA[1].y];
  oldposition = moving->object->Position();
  target = Blocks[TempGA[2].x][TempGA[2].y]->object->Position();
  animcolv = GATemp[fx][fy];
  anint = 3;
  moving->DeActive();
  moving->renderer->SetLayer(scene::kMoveBallLayer);
  GO = true;
  animball = true;
}

// The moving view covers at most frame time x speed per frame and reaches at most one
// route cell per frame: what is left of a frame's distance is not carried over.
void GameController::AnimationStep() {
  if (!animball) return;
  block* moving = Blocks[TempGA[1].x][TempGA[1].y];
  const host::Vec3 p = moving->object->Position();
  const float m = host.clock.FrameTime() * speed;
  const host::Vec3 d{target.x - p.x, target.y - p.y, target.z - p.z};
  const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
  host::Vec3 next = target;
  if (!(len2 == 0 || (m >= 0 && len2 <= m * m))) {
    const float k = m / std::sqrt(len2);
    next = {p.x + d.x * k, p.y + d.y * k, p.z + d.z * k};
  }
  moving->object->SetPosition(next);
  const host::Vec3 r{target.x - next.x, target.y - next.y, target.z - next.z};
  if (r.x * r.x + r.y * r.y + r.z * r.z >= 1e-10f) return;
  if (anint <= animcolv) {
    target = Blocks[TempGA[anint].x][TempGA[anint].y]->object->Position();
    ++anint;
    return;
  }
  const ECell s = TempGA[1];
  const ECell f = TempGA[anint - 1];
  moving->ClearCell();
  Blocks[f.x][f.y]->StatUpdate(GA[s.x][s.y]);
  moving->object->SetPosition(oldposition);
  moving->renderer->SetLayer(scene::kBallLayer);
  GA[f.x][f.y] = GA[s.x][s.y];
  isActive.z = 0;
  GA[s.x][s.y] = 0;
  // The lock is released before the rules run, so a panel they open keeps its own.
  animball = false;
  GO = false;
  FinishMove(f.x, f.y);
}
