// Every text the game writes, in English and Russian. The strings are the game's own and
// are compared exactly.
#pragma once

#include <array>
#include <string_view>

namespace texts {

inline constexpr std::string_view kRulesEnglish =
    "Collect at least 5 balls of the same color horizontally, vertically or diagonally. Little "
    "balls of impressions where the balls should apper on the next move. Move the balls can be at "
    "any points on the board if there is a path. The more balls in the row, the more points. Good "
    "luck!";
inline constexpr std::string_view kRulesRussian =
    "Соберите не менее 5 шаров одного цвета по горизонтали, вертикали или диагонали. Маленькими "
    "шарами показуется где должны появитьсяшары на следующем ходу. Перемещать шары можно в любую "
    "точку на игровом поле, если туда есть путь. Чем больше шаров в ряду, тем больше очков. "
    "Удачи!";

// A label that each language operation rewrites unconditionally.
struct Translated {
  std::string_view field;  // the controller's label field
  std::string_view english;
  std::string_view russian;
};

inline constexpr auto kTranslated = std::to_array<Translated>({
    {"TimerTextText", "Time", "Время"},
    {"ScoreTextText", "Score", "Очки"},
    {"HiScoreTextText", "Top Score", "Рекорд"},
    {"OptionsText", "Choice\noptions", "Выберите\n опции"},
    {"LangText", "Language Rus", "Язык Eng"},
    {"HoToPlayText", "How to play", "Как играть"},
    {"PanNGText", "Choice\ndifficulty", "Выберите\nсложность"},
    {"NGEasyText", "Easy", "Легко"},
    {"NGNormalText", "Normal", "Нормально"},
    {"NGHardText", "Hard", "Сложно"},
    {"NGCancelText", "Cancel", "Отмена"},
    {"PanExitText", "You are\nsure?", "Вы хотите\nвыйти?"},
    {"PEOkText", "OK", "Да"},
    {"PECancelText", "Cancel", "Отмена"},
    {"PanGOText", "GAME\nOVER!!!", "ИГРА\nОКОНЧЕНА!!!"},
    {"GONewGameText", "New game", "Новая игра"},
    {"GOExitText", "Exit game", "Выход"},
    {"SaveGameText", "Select a slot to save the game", "Выберите слот для сохранения"},
    {"SGCancelText", "Cancel", "Отмена"},
    {"LoadGameText", "Select a slot to load the game", "Выберите слот для загрузки"},
    {"LGCancelText", "Cancel", "Отмена"},
    {"TextHiScore", "Top Score", "Лучшие результаты"},
    {"TextB1HiScore", "Easy", "Легко"},
    {"TextB2HiScore", "Normal", "Нормально"},
    {"TextB3HiScore", "Hard", "Сложно"},
    {"TextRate", "Do you want to rate the game?", "Вы хотите оценить игру?"},
    {"TextRateLater", "Later", "Позже"},
    {"TextRateNo", "No", "Нет"},
    {"LSPText", "Choose to load or save the game?", "Выбирите загрузить или сохранить игру?"},
    {"LSPLText", "Load", "Загрузить"},
    {"LSPSText", "Save", "Сохранить"},
    {"SLPCText", "Cancel", "Отмена"},
    {"TextPanelRules", "How to play", "Как играть"},
    {"TextRules", kRulesEnglish, kRulesRussian},
});

// A label translated only while it holds one of the pair's texts: read through `read`,
// written through `write` (the two fields of one switch label may differ).
struct Pair {
  std::string_view read;
  std::string_view write;
  std::string_view english;
  std::string_view russian;
};

// In the order the language operations check them.
inline constexpr auto kPairs = std::to_array<Pair>({
    {"DiffText", "DiffText", "Difficulty Easy 4 Colors", "Сложность лёгкая 4 цвета"},
    {"DiffText", "DiffText", "Difficulty Normal 6 Colors", "Сложность средняя 6 цветов"},
    {"DiffText", "DiffText", "Difficulty Hard 8 Colors", "Сложность тяжёлая 8 цветов"},
    {"SoundButText", "SoundText", "Sound on", "Звук вкл."},
    {"SoundButText", "SoundText", "Sound off", "Звук выкл."},
    {"AnimationButText", "AnimationText", "Animation on", "Анимация вкл."},
    {"AnimationButText", "AnimationText", "Animation off", "Анимация выкл."},
});

// A text in both languages.
struct Both {
  std::string_view english;
  std::string_view russian;
  constexpr std::string_view In(bool english_texts) const {
    return english_texts ? english : russian;
  }
};

// Switch labels: each names what a press will do.
inline constexpr Both kSoundOff{"Sound off", "Звук выкл."};              // sound plays
inline constexpr Both kSoundOn{"Sound on", "Звук вкл."};                 // sources muted
inline constexpr Both kAnimationOff{"Animation off", "Анимация выкл."};  // moves animated
inline constexpr Both kAnimationOn{"Animation on", "Анимация вкл."};     // moves instant
inline constexpr std::string_view kLangToRussian = "Language Rus";
inline constexpr std::string_view kLangToEnglish = "Язык Eng";

// Slot summaries: a word, a line break, then the value.
inline constexpr Both kSummaryScore{"Score\n", "Очки\n"};
inline constexpr Both kSummaryBalls{"Balls\n", "Шары\n"};
inline constexpr Both kSummaryTime{"Time\n", "Время\n"};
inline constexpr Both kSummaryHard{"Hard", "Сложно"};
inline constexpr Both kSummaryNormal{"Normal", "Нормально"};
inline constexpr Both kSummaryEasy{"Easy", "Легко"};

// Best-score rows: word, score, second word, clock text.
inline constexpr Both kRowScore{"Score ", "Очки "};
inline constexpr Both kRowTime{" Time ", " Время "};

inline constexpr std::string_view kTooManyEffects = "Много эффектов";

}  // namespace texts
