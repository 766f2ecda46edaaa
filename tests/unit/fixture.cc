#include "tests/unit/fixture.h"

#include <charconv>

#include "platform/common/place_board.h"

namespace unit {

Grid<int32_t> ParseBoard(const Rows& rows) {
  Grid<int32_t> board{};
  for (size_t x = 0; x < 9; ++x) {
    std::string_view row = rows[x];
    size_t y = 0;
    while (!row.empty()) {
      const size_t start = row.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      row.remove_prefix(start);
      const std::string_view token = row.substr(0, row.find(' '));
      row.remove_prefix(token.size());
      if (y == 9) {
        ADD_FAILURE() << "row " << x << " has more than nine cells: " << rows[x];
        break;
      }
      int32_t code = 0;
      if (token != ".") {
        const auto r = std::from_chars(token.data(), token.data() + token.size(), code);
        if (r.ec != std::errc() || r.ptr != token.data() + token.size()) {
          ADD_FAILURE() << "row " << x << ": bad cell '" << token << "'";
        }
      }
      board[x][y++] = code;
    }
    if (y != 9) ADD_FAILURE() << "row " << x << " has " << y << " cells: " << rows[x];
  }
  return board;
}

std::string BoardText(const Grid<int32_t>& board) {
  std::string s;
  for (const auto& row : board) {
    s += '\n';
    for (size_t y = 0; y < 9; ++y) {
      if (y > 0) s += ' ';
      s += row[y] == 0 ? "." : std::to_string(row[y]);
    }
  }
  return s;
}

std::string CellsText(std::span<const ECell> cells) {
  std::string s;
  for (const ECell& c : cells) {
    if (!s.empty()) s += ' ';
    s += std::to_string(c.x) + ',' + std::to_string(c.y);
  }
  return s;
}

std::string ComingText(const std::array<TSh, 3>& coming) {
  std::string s;
  for (const TSh& t : coming) {
    if (!s.empty()) s += ' ';
    s += std::to_string(t.x) + ',' + std::to_string(t.y) + ',' + std::to_string(t.c);
  }
  return s;
}

Grid<int32_t> FullBoard() {
  Grid<int32_t> board{};
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) board[x][y] = 1 + (x + 3 * y) % 6;
  }
  return board;
}

Game::Game(bool anim) {
  machine.store.Preset("Anim", anim ? 0 : 1);
  app.Start();
  world().Press("NewGameNormal");
  app.scene().ClearMessages();
}

void Game::SetBoard(const Rows& rows) { SetBoard(ParseBoard(rows)); }

void Game::SetBoard(const Grid<int32_t>& board) {
  base::PlaceBoard(world(), board, base::Placed::kBoardOnly);
  app.scene().ClearMessages();
}

void Game::Queue(std::initializer_list<int32_t> draws) {
  for (int32_t v : draws) machine.random.Queue(v);
}

testing::AssertionResult Game::DrawsUsed() {
  std::string failures;
  for (const std::string& f : machine.random.TakeFailures()) failures += " " + f;
  if (!failures.empty()) return testing::AssertionFailure() << "draws out of range:" << failures;
  if (machine.random.left() != 0) {
    return testing::AssertionFailure() << machine.random.left() << " queued draws not taken";
  }
  return testing::AssertionSuccess();
}

std::string Game::Messages() const {
  std::string s;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const std::string m = app.scene().cell(x, y).messages.Text();
      if (m.empty()) continue;
      if (!s.empty()) s += "; ";
      s += std::to_string(x) + ',' + std::to_string(y) + ": " + m;
    }
  }
  return s;
}

std::string Game::Stored(std::string_view key, bool durable) const {
  return stored::Describe(durable ? machine.store.durable() : machine.store.live(), key);
}

}  // namespace unit
