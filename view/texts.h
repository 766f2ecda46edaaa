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

// A text in both languages.
struct Both {
  std::string_view english;
  std::string_view russian;
  constexpr std::string_view In(bool english_texts) const {
    return english_texts ? english : russian;
  }
};

// ---- Labels, by where they stand ----
inline constexpr Both kTime{"Time", "Время"};  // heads-up labels over the board
inline constexpr Both kScore{"Score", "Очки"};
inline constexpr Both kTopScore{"Top Score", "Рекорд"};
inline constexpr std::string_view kTitle = "Ninefold";  // the difficulty label before a game
inline constexpr Both kChoiceOptions{"Choice\noptions", "Выберите\n опции"};  // options panel
inline constexpr Both kHowToPlay{"How to play", "Как играть"};  // also the rules panel's head
inline constexpr Both kChoiceDifficulty{"Choice\ndifficulty", "Выберите\nсложность"};
inline constexpr Both kEasy{"Easy", "Легко"};  // new-game, best-score and slot panels
inline constexpr Both kNormal{"Normal", "Нормально"};
inline constexpr Both kHard{"Hard", "Сложно"};
inline constexpr Both kCancel{"Cancel", "Отмена"};  // every panel's cancel
inline constexpr Both kExitSure{"You are\nsure?", "Вы хотите\nвыйти?"};
inline constexpr Both kOk{"OK", "Да"};  // the English one also captions the untranslated OKs
// The options panel's close: a cross on the screen, this word for a screen reader, untranslated.
inline constexpr std::string_view kClose = "Close";
inline constexpr Both kGameOver{"GAME\nOVER!!!", "ИГРА\nОКОНЧЕНА!!!"};
inline constexpr Both kNewGame{"New game", "Новая игра"};
inline constexpr Both kExitGame{"Exit game", "Выход"};
inline constexpr Both kLoadOrSave{"Choose to load or save the game?",
                                  "Выбирите загрузить или сохранить игру?"};
inline constexpr Both kLoad{"Load", "Загрузить"};
inline constexpr Both kSave{"Save", "Сохранить"};
inline constexpr Both kSaveSlot{"Select a slot to save the game", "Выберите слот для сохранения"};
inline constexpr Both kLoadSlot{"Select a slot to load the game", "Выберите слот для загрузки"};
inline constexpr Both kBestScores{kTopScore.english, "Лучшие результаты"};  // best-score panel
inline constexpr Both kRatePrompt{"Do you want to rate the game?", "Вы хотите оценить игру?"};
inline constexpr Both kLater{"Later", "Позже"};
inline constexpr Both kNo{"No", "Нет"};
inline constexpr Both kRules{kRulesEnglish, kRulesRussian};

// The difficulty label during a game.
inline constexpr Both kDifficultyEasy{"Difficulty Easy 4 Colors", "Сложность лёгкая 4 цвета"};
inline constexpr Both kDifficultyNormal{"Difficulty Normal 6 Colors", "Сложность средняя 6 цветов"};
inline constexpr Both kDifficultyHard{"Difficulty Hard 8 Colors", "Сложность тяжёлая 8 цветов"};

// Switch labels: each names what a press will do.
inline constexpr Both kSoundOff{"Sound off", "Звук выкл."};              // sound plays
inline constexpr Both kSoundOn{"Sound on", "Звук вкл."};                 // sources muted
inline constexpr Both kAnimationOff{"Animation off", "Анимация выкл."};  // moves animated
inline constexpr Both kAnimationOn{"Animation on", "Анимация вкл."};     // moves instant
inline constexpr Both kLangSwitch{"Language Rus", "Язык Eng"};
inline constexpr std::string_view kLangToRussian = kLangSwitch.english;
inline constexpr std::string_view kLangToEnglish = kLangSwitch.russian;

// Slot summaries: a word, a line break, then the value.
inline constexpr Both kSummaryScore{"Score\n", "Очки\n"};
inline constexpr Both kSummaryBalls{"Balls\n", "Шары\n"};
inline constexpr Both kSummaryTime{"Time\n", "Время\n"};
inline constexpr std::string_view kNoDifficulty = "-";  // a slot label before any summary

// Best-score rows: word, score, second word, clock text.
inline constexpr Both kRowScore{"Score ", "Очки "};
inline constexpr Both kRowTime{" Time ", " Время "};

// The game-over panel: the word before the final score, and the mark of a new best score.
inline constexpr Both kFinalScore{"Final score ", "Итоговый счёт "};
inline constexpr Both kNewBest{"New best score!", "Новый рекорд!"};

// Zero values as the game writes them (TextBuffer's Score, Clock and Decimal).
inline constexpr std::string_view kZeroScore = "0000000";
inline constexpr std::string_view kZeroClock = "00:00:00";
inline constexpr std::string_view kZero = "0";

inline constexpr std::string_view kTooManyEffects = "Много эффектов";

// A label that each language operation rewrites unconditionally.
struct Translated {
  std::string_view field;  // the controller's label field
  Both text;
};

inline constexpr auto kTranslated = std::to_array<Translated>({
    {"TimerTextText", kTime},
    {"ScoreTextText", kScore},
    {"HiScoreTextText", kTopScore},
    {"OptionsText", kChoiceOptions},
    {"LangText", kLangSwitch},
    {"HoToPlayText", kHowToPlay},
    {"PanNGText", kChoiceDifficulty},
    {"NGEasyText", kEasy},
    {"NGNormalText", kNormal},
    {"NGHardText", kHard},
    {"NGCancelText", kCancel},
    {"PanExitText", kExitSure},
    {"PEOkText", kOk},
    {"PECancelText", kCancel},
    {"PanGOText", kGameOver},
    {"GONewGameText", kNewGame},
    {"GOExitText", kExitGame},
    {"SaveGameText", kSaveSlot},
    {"SGCancelText", kCancel},
    {"LoadGameText", kLoadSlot},
    {"LGCancelText", kCancel},
    {"TextHiScore", kBestScores},
    {"TextB1HiScore", kEasy},
    {"TextB2HiScore", kNormal},
    {"TextB3HiScore", kHard},
    {"TextRate", kRatePrompt},
    {"TextRateLater", kLater},
    {"TextRateNo", kNo},
    {"LSPText", kLoadOrSave},
    {"LSPLText", kLoad},
    {"LSPSText", kSave},
    {"SLPCText", kCancel},
    {"TextPanelRules", kHowToPlay},
    {"TextRules", kRules},
});

// A label translated only while it holds one of the pair's texts: read through `read`,
// written through `write` (the two fields of one switch label may differ).
struct Pair {
  std::string_view read;
  std::string_view write;
  Both text;
};

// In the order the language operations check them.
inline constexpr auto kPairs = std::to_array<Pair>({
    {"DiffText", "DiffText", kDifficultyEasy},
    {"DiffText", "DiffText", kDifficultyNormal},
    {"DiffText", "DiffText", kDifficultyHard},
    {"SoundButText", "SoundText", kSoundOn},
    {"SoundButText", "SoundText", kSoundOff},
    {"AnimationButText", "AnimationText", kAnimationOn},
    {"AnimationButText", "AnimationText", kAnimationOff},
});

}  // namespace texts
