// ninefold-texts: prints every text the game can draw, one a line (a text's own line breaks
// are written as \n), from the tables the game itself draws them from. The site's font is
// cut down to these characters, and the browser tests check the cut font against them.
// Built by emscripten for node, as ninefold-icons is.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "game/difficulty.h"
#include "game/format.h"
#include "view/scene.h"
#include "view/texts.h"

namespace {

void Print(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      std::fputs("\\n", stdout);
    } else {
      std::fputc(c, stdout);
    }
  }
  std::fputc('\n', stdout);
}

void Print(const texts::Both& both) {
  Print(both.english);
  Print(both.russian);
}

}  // namespace

int main() {
  // The scene's starting texts and the captions of the buttons that have no label.
  for (const scene::LabelDesc& l : scene::kLabels) Print(l.text);
  for (const scene::ButtonDesc& b : scene::kButtons) Print(b.text);
  // What the language operations and the switches write.
  for (const texts::Translated& t : texts::kTranslated) Print(t.text);
  for (const texts::Pair& p : texts::kPairs) Print(p.text);
  for (const Difficulty& d : kDifficulties) {
    Print(d.label);
    Print(d.name);
  }
  // The words the slot summaries, the best-score rows and the game-over panel put before
  // their numbers, and the game-over panel's mark of a new best score.
  for (const texts::Both& word :
       {texts::kSummaryScore, texts::kSummaryBalls, texts::kSummaryTime, texts::kRowScore,
        texts::kRowTime, texts::kFinalScore, texts::kNewBest}) {
    Print(word);
  }
  // Only logged today, but a text of the table like the others.
  Print(texts::kTooManyEffects);
  // Numbers as the game writes them: every digit, a sign, a clock.
  for (int32_t d = 0; d <= 9; ++d) Print(TextBuffer{}.Decimal(d).view());
  Print(TextBuffer{}.Score(-1).view());
  Print(TextBuffer{}.Clock(359999).view());
  return 0;
}
