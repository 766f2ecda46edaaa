#include "game/cell_codes.h"
#include "game/format.h"
#include "game/game_controller.h"
#include "view/block.h"
#include "view/effects.h"

namespace {

// The four directions, in scan order: along x, along y, diagonal, anti-diagonal. At step s
// the minus side reaches centre - s * d and the plus side centre + s * d.
constexpr ECell kDirections[4] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};

bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }

// Points per ball by the number of balls removed at once, the centre included.
constexpr int32_t kPointsPerBall[] = {
    10, 10, 10, 10, 10, 10,  // up to 5: a row of five gives 50
    11,                      // 6: 66
    14,                      // 7: 98
    17,                      // 8: 136
    20,                      // 9: 180
    30,                      // 10 or more: 300 for ten
};

int32_t Points(int32_t n) { return n * kPointsPerBall[n < 10 ? n : 10]; }

// The burst of each colour code 1..8.
using Burst = void (Effects::*)(host::Vec3);
constexpr Burst kBursts[cell::kColours] = {&Effects::RedE,   &Effects::GreenE, &Effects::YellowE,
                                           &Effects::BlueE,  &Effects::CyanE,  &Effects::GrayE,
                                           &Effects::BrownE, &Effects::GoldE};

}  // namespace

int32_t GameController::FindLine(int32_t xx, int32_t yy) {
  const int32_t k = GA[xx][yy];
  int32_t total = 0;
  for (const ECell& d : kDirections) {
    int32_t count = 0;
    bool open[2] = {true, true};  // minus side, plus side
    for (int32_t s = 1; s <= 4; ++s) {
      for (int side = 0; side < 2; ++side) {
        const int32_t sign = side == 0 ? -1 : 1;
        const int32_t x = xx + sign * s * d.x, y = yy + sign * s * d.y;
        if (!OnBoard(x, y)) continue;
        if (open[side] && GA[x][y] == k) {
          DelSh[total + 1 + count] = {x, y};
          ++count;
        } else {
          open[side] = false;
        }
      }
    }
    // A dropped direction leaves its entries to be overwritten by the next one.
    if (count >= 4) total += count;
  }
  DelSh[0] = {xx, yy};
  return total;
}

void GameController::DelLine(int32_t c, int32_t color) {
  Effects* effects = effects_.Instance;
  for (int32_t i = 0; i <= c; ++i) {
    const ECell cell = DelSh[i];
    block* view = Blocks[cell.x][cell.y];
    view->ClearCell();
    if (anim && cell::IsDrawnBall(color) && effects != nullptr) {
      // Read the entry first: g++ 12's bounds sanitizer checks a garbage index when the
      // table is indexed inside a member-pointer call with an argument.
      const Burst burst = kBursts[color - 1];
      (effects->*burst)(view->object->Position());
    }
    GA[cell.x][cell.y] = 0;
  }
  // A score loaded from a damaged store may stand near the top of the range: it stops there.
  const int32_t points = Points(c + 1);
  score = score > INT32_MAX - points ? INT32_MAX : score + points;
  ShowScore();
  DestroyAudio->Play();
  if (score > 500 && !rateb) RatePanelShow();
}
