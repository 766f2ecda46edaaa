// A running game on the headless host, and boards written as nine rows.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "platform/headless/headless_host.h"

namespace unit {

// Row x lists GA[x][0] .. GA[x][8], codes separated by spaces; "." is a free cell. The
// headless scene draws cell (x, y) at row x, column y, so the text reads as the board looks.
using Rows = std::array<std::string_view, 9>;

Grid<int32_t> ParseBoard(const Rows& rows);
// The board as nine lines, free cells as ".": readable in a failure message.
std::string BoardText(const Grid<int32_t>& board);
// "x,y x,y ...", for comparing lists of cells.
std::string CellsText(std::span<const ECell> cells);
std::string ComingText(const std::array<TSh, 3>& coming);  // "x,y,c x,y,c x,y,c"

// A board whose every cell holds a ball and no two neighbours in a line share a colour, so
// a ball put anywhere makes no row: colour 1 + (x + 3y) mod 6.
Grid<int32_t> FullBoard();

// One run of the game. The scene has started and a Normal game is running; moves are instant
// unless `anim`. Tests then write the position they need over the game's.
class Game {
 public:
  explicit Game(bool anim = false);

  GameController& g() { return app.controller(); }
  World& world() { return app.world(); }

  // Puts the board in place, nothing else (base::Placed::kBoardOnly), then forgets the
  // messages sent so far.
  void SetBoard(const Rows& rows);
  void SetBoard(const Grid<int32_t>& board);
  void Queue(std::initializer_list<int32_t> draws);
  // Every queued draw was taken, and each lay inside the range that was asked.
  testing::AssertionResult DrawsUsed();

  void Tap(int x, int y) { world().Tap(x, y); }
  void Move(int sx, int sy, int fx, int fy) {
    Tap(sx, sy);
    Tap(fx, fy);
  }
  // Every cell view's messages since they were last cleared, as "x,y: StatUpdate(3) ...",
  // x outer and y inner; cells that got none are left out.
  std::string Messages() const;
  model::Cell& Cell(int x, int y) { return app.scene().cell(x, y); }
  int Plays(std::string_view sound) const { return app.scene().sound(sound)->plays; }
  bool Shown(std::string_view panel) const { return app.scene().panel(panel)->shown; }
  std::string Label(std::string_view name) const { return app.scene().label(name)->text; }
  // The stored value as "int:V", "str:TEXT" or "absent".
  std::string Stored(std::string_view key, bool durable = true) const;

  headless::Machine machine;
  headless::App app{machine};
};

}  // namespace unit
