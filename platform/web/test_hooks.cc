/*
 * Turns the running game into one JSON text and puts a board given as JSON onto it. Reading sets
 * the controller's own state beside what the scene shows, so a test can tell when the two
 * disagree. Writing decodes and checks the whole board before it touches the run.
 */
#include "platform/web/test_hooks.h"

#include <nlohmann/json.hpp>

#include "platform/common/place_board.h"
#include "view/scene.h"

namespace web {

std::string StateJson(Run& run, int64_t steps) {
  using nlohmann::json;
  GameController& g = run.controller();
  model::SceneModel& scene = run.scene();
  json board = json::array(), shown = json::array();
  // The outer index is x and the inner y, in both arrays, so board[2][5] in the JSON is GA[2][5]
  // and shown[2][5] is the same cell on the screen.
  for (int x = 0; x < 9; ++x) {
    json row = json::array(), viewRow = json::array();
    for (int y = 0; y < 9; ++y) {
      row.push_back(g.GA[x][y]);
      const model::Cell& c = scene.cell(x, y);
      // What the cell shows: its sprite, or nothing under a clear tint.
      viewRow.push_back(c.tint.a > 0 ? json(scene::SpriteName(c.sprite)) : json(nullptr));
    }
    board.push_back(row);
    shown.push_back(viewRow);
  }
  json coming = json::array();
  for (const TSh& t : g.TriShara) coming.push_back({{"x", t.x}, {"y", t.y}, {"c", t.c}});
  json panels = json::array();
  for (const scene::PanelDesc& p : scene::kPanels) {
    if (scene.panel(p.name)->shown) panels.push_back(p.name);
  }
  json labels = json::object();
  for (const scene::LabelDesc& l : scene::kLabels) labels[l.name] = scene.label(l.name)->text;
  json buttons = json::object();
  for (const scene::ButtonDesc& b : scene::kButtons) buttons[b.name] = scene.button(b.name)->on;
  json sounds = json::object();
  for (std::string_view s : scene::kSounds) {
    const model::Sound* src = scene.sound(s);
    sounds[s] = {{"plays", src->plays}, {"muted", src->muted}};
  }
  // The x and y of isActive are reported only while its z is 1; otherwise the test reads null. The
  // casts make them whole numbers in the JSON.
  json selected = g.isActive.z == 1 ? json{{"x", static_cast<int>(g.isActive.x)},
                                           {"y", static_cast<int>(g.isActive.y)}}
                                    : json(nullptr);
  return json{{"running", true},
              {"board", board},
              {"shown", shown},
              {"coming", coming},
              {"selected", selected},
              {"score", g.score},
              {"playing", g.ng},
              {"locked", g.GO},
              {"moving", g.animball},
              {"difficulty", g.MaxBall},
              {"english", g.LanEng},
              {"panels", panels},
              {"labels", labels},
              {"buttons", buttons},
              {"sounds", sounds},
              {"effects", scene.LiveEffects()},
              {"camera", scene.OrthographicSize()},
              {"wide", run.arrangement().Wide()},
              {"arrangement", run.arrangement().name},
              {"frameCap", run.frameCap().value_or(0)},
              {"steps", steps}}
      .dump();
}

// A string's place in the array is x and a character's place in the string is y: "..3......" as
// the first string puts 3 at board[0][2].
bool SetBoardForTest(Run& run, std::string_view rowsJson) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is no
  // array, so the next check refuses it.
  const nlohmann::json rows = nlohmann::json::parse(rowsJson, nullptr, false);
  if (!rows.is_array() || rows.size() != 9) return false;
  // Filled apart from the game, so a bad character in the last row still leaves the run as it was.
  Grid<int32_t> board{};
  for (size_t x = 0; x < 9; ++x) {
    const nlohmann::json& row = rows[x];
    if (!row.is_string() || row.get<std::string>().size() != 9) return false;
    for (size_t y = 0; y < 9; ++y) {
      // One character per cell: '.' free, '1'..'8' a ball, 'a'..'h' a coming ball.
      const char c = row.get<std::string>()[y];
      if (c == '.') {
        board[x][y] = 0;
      } else if (c >= '1' && c <= '8') {
        board[x][y] = c - '0';
      } else if (c >= 'a' && c <= 'h') {
        // The letters run on from 11: 'a' gives 11, 'c' gives 13 and 'h' gives 18.
        board[x][y] = 11 + (c - 'a');
      } else {
        return false;
      }
    }
  }
  base::PlaceBoard(run.world(), board, base::Placed::kNewPosition);
  return true;
}

}  // namespace web
