// What a screen reader says for the game, in English and Russian: names for the buttons
// whose pictures have no words, the ball colours, the cells and the changes a sighted player
// sees. These words are the hosts' own and appear nowhere on the screen, so they live here
// rather than among the game's texts; where the screen's words fit, they are taken from there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "view/texts.h"

namespace spoken {

// A button that shows a picture instead of words.
struct ButtonName {
  std::string_view button;  // its object's name in the scene
  texts::Both name;
};

inline constexpr auto kButtonNames = std::to_array<ButtonName>({
    {"NewGameBut", texts::kNewGame},
    {"UndoBut", {"Undo", "Отменить ход"}},
    {"SaveGameBut", {"Load or save", "Загрузить или сохранить"}},
    {"HiScoreBut", {"Best scores", "Лучшие результаты"}},
    {"OptionBut", {"Options", "Настройки"}},
    {"OptionCloseBut", {texts::kClose, texts::kClose}},  // a cross; its word was never translated
    // The slot buttons show the slot's summary, which follows the name.
    {"SaveSlot1But", {"Slot 1", "Слот 1"}},
    {"SaveSlot2But", {"Slot 2", "Слот 2"}},
    {"SaveSlot3But", {"Slot 3", "Слот 3"}},
    {"LoadSlot1But", {"Slot 1", "Слот 1"}},
    {"LoadSlot2But", {"Slot 2", "Слот 2"}},
    {"LoadSlot3But", {"Slot 3", "Слот 3"}},
});

// The ball colours by their place 1..8 in the scene's colour table (scene::kBallColours).
inline constexpr std::array<texts::Both, 8> kColours = {{
    {"red", "красный"},
    {"green", "зелёный"},
    {"yellow", "жёлтый"},
    {"blue", "синий"},
    {"cyan", "голубой"},
    {"gray", "серый"},
    {"brown", "коричневый"},
    {"gold", "золотой"},
}};

inline constexpr texts::Both kBoard{"Board", "Поле"};

// The name of a button with a picture; empty for any other.
std::string_view ButtonNameOf(std::string_view button, bool english);
// The colour's name; empty for a colour without a picture (9).
std::string_view ColourName(int32_t colour, bool english);

// "Row 3, column 5: red ball": where the cell is drawn (x its row, y its column, both counted
// from 1 when spoken) and what it shows, for a cell code and whether its ball is selected.
void CellLabel(int x, int y, int32_t code, bool selected, bool english, std::string& out);

// "5 balls, 50 points. Score: 150"
void Removal(int32_t balls, int32_t points, int32_t score, bool english, std::string& out);
// "Coming: red at row 1, column 2; ...", a ball's row and column left out while the board
// hides it (code 0 on its cell).
struct Coming {
  int32_t colour;
  int x, y;
  bool shown;
};
void ComingBalls(const Coming* balls, size_t count, bool english, std::string& out);
void NoRoute(bool english, std::string& out);
void GameOver(int32_t score, bool english, std::string& out);
void NewBest(int32_t score, bool english, std::string& out);

}  // namespace spoken
