// Fitting text to a label's box: line breaks kept, lines broken between words, the size
// shrunk until nothing is cut off.
#include <gtest/gtest.h>

#include "platform/common/painter.h"

namespace art {
namespace {

// Every letter is half as wide as the font is high.
class FixedCanvas final : public Canvas {
 public:
  void FillRect(RectF, Rgba) override {}
  void FillRoundedRect(RectF, float, Rgba) override {}
  void DrawPicture(int, RectF, Rgba) override {}
  float TextWidth(std::string_view line, float size) override {
    float letters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped: "Ёлка" is 8 bytes but counts 4 letters, 40
    // wide at size 20.
    for (unsigned char c : line) letters += (c & 0xc0) != 0x80 ? 1 : 0;
    return letters * size / 2;
  }
  void DrawText(std::string_view, float, float, float, Rgba) override {}
};

TEST(FitText, KeepsBreaksWrapsAndShrinks) {
  struct Case {
    const char* name;
    std::string_view text;
    float width, height, size;
    std::vector<std::string> lines;
    // The size is checked as a range, so the cases don't depend on how finely it is stepped down.
    float minSize, maxSize;
  };
  // At size 20 a letter is 10 wide: "Choose to" takes 90 of 120, and adding "load" would take 140,
  // hence the break. The 20-letter word needs 20 * size / 2 <= 100, so at most size 10. In the
  // last case all 18 letters would fit one line below about 11.1, so two lines also show that
  // shrinking stopped early enough.
  const Case cases[] = {
      {"fits as it is", "OK", 200, 50, 30, {"OK"}, 30, 30},
      {"keeps its line breaks",
       "Choice\ndifficulty",
       400,
       100,
       30,
       {"Choice", "difficulty"},
       30,
       30},
      {"breaks between words",
       "Choose to load or save",
       120,
       60,
       20,
       {"Choose to", "load or save"},
       20,
       20},
      {"counts letters, not bytes", "Ёлка\nёж", 40, 50, 20, {"Ёлка", "ёж"}, 20, 20},
      {"shrinks a word too long for the width",
       "Supercalifragilistic",
       100,
       50,
       20,
       {"Supercalifragilistic"},
       9,
       10},
      {"shrinks lines too many for the height",
       "one two three four",
       100,
       30,
       20,
       {"one two three", "four"},
       11,
       12.5f},
  };
  FixedCanvas canvas;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout l = FitText(c.text, c.width, c.height, c.size, canvas);
    EXPECT_EQ(l.lines, c.lines);
    EXPECT_GE(l.size, c.minSize);
    EXPECT_LE(l.size, c.maxSize);
  }
}

TEST(FitText, NothingLongIsCutOff) {
  const std::string_view rules =
      "Collect at least 5 balls of the same color horizontally, vertically or diagonally. "
      "The more balls in the row, the more points.\nGood luck!";
  FixedCanvas canvas;
  for (float width : {560.0f, 300.0f, 120.0f}) {
    SCOPED_TRACE(width);
    const TextLayout l = FitText(rules, width, 300, 28, canvas);
    // The half pixel here and in the width check allows for float rounding.
    EXPECT_LE(static_cast<float>(l.lines.size()) * kLineHeight * l.size, 300.5f);
    std::string joined;
    for (const std::string& line : l.lines) {
      EXPECT_LE(canvas.TextWidth(line, l.size), width + 0.5f) << line;
      // Joining with spaces lets "Good luck!" be found even when a narrow box breaks it in two.
      joined += line + " ";
    }
    EXPECT_NE(joined.find("Good luck!"), std::string::npos);
    EXPECT_NE(joined.find("diagonally."), std::string::npos);
  }
}

// Even at size 6 a letter is 3 wide, so "much" needs 12 of the 10 available: the text cannot fit,
// yet lines must still come back.
TEST(FitText, StopsAtTheSmallestSize) {
  FixedCanvas canvas;
  const TextLayout l = FitText("far too much text for a box this small", 10, 5, 30, canvas);
  EXPECT_EQ(l.size, 6);
  EXPECT_FALSE(l.lines.empty());
}

}  // namespace
}  // namespace art
