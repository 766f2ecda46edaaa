/*
 * Builds each phrase by appending pieces to the caller's string, choosing English or Russian by a
 * flag passed down to every helper. Nothing here clears that string, so phrases can be chained,
 * and a caller wanting a fresh one must empty it first. The two name lookups return an empty view
 * when they have no name, and the phrase builders then fall back to the plain word for a ball.
 */
#include "platform/common/spoken.h"

#include "game/cell_codes.h"

namespace spoken {

namespace {

// Russian nouns after a number take one of three forms: 1, 21 шар; 2..4, 22 шара; 5..20 шаров.
std::string_view RussianForm(int32_t n, std::string_view one, std::string_view few,
                             std::string_view many) {
  // The last two digits matter as well as the last one: 21 gives tens 21, units 1 and takes `one`,
  // but 111 gives tens 11, units 1 and falls through to `many`, as does 0.
  const int32_t tens = n % 100, units = n % 10;
  if (units == 1 && tens != 11) return one;
  if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return few;
  return many;
}

void Count(int32_t n, texts::Both one, texts::Both few, std::string_view manyRussian, bool english,
           std::string& out) {
  out += std::to_string(n);
  out += ' ';
  if (english) {
    // English needs just two forms, so the English half of `few` serves as the plural, zero
    // included.
    out += n == 1 ? one.english : few.english;
  } else {
    out += RussianForm(n, one.russian, few.russian, manyRussian);
  }
}

// "row 3, column 5"; "Row 3, ..." at the start of a sentence.
void Place(int x, int y, bool english, bool capital, std::string& out) {
  out += english ? (capital ? "Row " : "row ") : (capital ? "Ряд " : "ряд ");
  out += std::to_string(x + 1);
  out += english ? ", column " : ", столбец ";
  out += std::to_string(y + 1);
}

void Score(int32_t score, bool english, std::string& out) {
  out += texts::kScore.In(english);
  out += ": ";
  out += std::to_string(score);
}

}  // namespace

std::string_view ButtonNameOf(std::string_view button, bool english) {
  for (const ButtonName& b : kButtonNames) {
    if (b.button == button) return b.name.In(english);
  }
  return {};
}

std::string_view ColourName(int32_t colour, bool english) {
  // Must precede the lookup: colour 0 would become -1 and wrap to a huge index in the cast.
  if (!cell::IsDrawnBall(colour)) return {};
  return kColours[static_cast<size_t>(colour - 1)].In(english);
}

void CellLabel(int x, int y, int32_t code, bool selected, bool english, std::string& out) {
  Place(x, y, english, /*capital=*/true, out);
  out += ": ";
  const bool ball = cell::IsBall(code), coming = cell::IsComing(code);
  if (!ball && !coming) {
    out += english ? "empty" : "пусто";
    return;
  }
  // Russian puts this word before the colour and noun, while English ends with "coming".
  if (coming && !english) out += "появится ";
  const std::string_view colour = ColourName(ball ? code : cell::ColourOf(code), english);
  if (!colour.empty()) {
    out += colour;
    out += ' ';
  }
  out += english ? "ball" : "шар";
  if (coming && english) out += " coming";
  if (ball && selected) out += english ? ", selected" : ", выбран";
}

void Removal(int32_t balls, int32_t points, int32_t score, bool english, std::string& out) {
  Count(balls, {"ball", "шар"}, {"balls", "шара"}, "шаров", english, out);
  out += ", ";
  Count(points, {"point", "очко"}, {"points", "очка"}, "очков", english, out);
  out += ". ";
  Score(score, english, out);
}

void ComingBalls(const Coming* balls, size_t count, bool english, std::string& out) {
  out += english ? "Coming: " : "Следующие: ";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += "; ";
    const std::string_view colour = ColourName(balls[i].colour, english);
    out += colour.empty() ? (english ? "ball" : "шар") : colour;
    // A hidden ball still gets its colour spoken; the separator is written at the top of the next
    // pass, so skipping here keeps the list well formed.
    if (!balls[i].shown) continue;
    out += english ? " at " : " — ";
    Place(balls[i].x, balls[i].y, english, /*capital=*/false, out);
  }
}

void NoRoute(bool english, std::string& out) { out += english ? "No route" : "Нет пути"; }

void GameOver(int32_t score, bool english, std::string& out) {
  out += english ? "Game over. " : "Игра окончена. ";
  Score(score, english, out);
}

void NewBest(int32_t score, bool english, std::string& out) {
  out += english ? "New best score: " : "Новый рекорд: ";
  out += std::to_string(score);
}

}  // namespace spoken
