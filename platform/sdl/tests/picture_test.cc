// What the window really shows, read back from the program's screenshots: balls in their
// colours at their cells, panels over the board, text where labels are and never cut off,
// dimmed buttons, bursts, the keyboard's rings.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/common/run_base.h"
#include "platform/common/sprites.h"
#include "platform/sdl/tests/program.h"
#include "view/scene.h"
#include "view/texts.h"

namespace {

using sdltest::Pixel;
using sdltest::Shot;
using sdltest::TempDir;

struct CentreOf {
  double x, y;
};

// The centre of the cell view of (x, y), in reference pixels of the tall arrangement, or of
// the one given.
CentreOf Cell(int x, int y, const scene::Arrangement& a = scene::kTall) {
  return {a.board.x + scene::kCellPixels * (y + 0.5), a.board.y + scene::kCellPixels * (x + 0.5)};
}

scene::Rect Place(std::string_view label, const scene::Arrangement& a = scene::kTall) {
  return scene::PlaceOf(*scene::FindLabel(label), a);
}

// Where a ball of radius `radius` (a share of the cell) in cell (x, y) shows its colour:
// on its lit left side, clear of the symbol at its centre.
CentreOf Face(int x, int y, float radius) {
  const CentreOf c = Cell(x, y);
  return {c.x - 0.72 * radius * scene::kCellPixels, c.y};
}
CentreOf Ball(int x, int y) { return Face(x, y, art::kBallRadius); }
CentreOf Coming(int x, int y) { return Face(x, y, art::kComingRadius); }

// The ball colour 1..8 nearest to p, allowing for shading (any brightness of the colour),
// or 0 when the empty cell's colour is nearer.
int Classify(Pixel p) {
  auto distance = [&](unsigned rgb) {
    const double c[3] = {static_cast<double>(rgb >> 16 & 0xff),
                         static_cast<double>(rgb >> 8 & 0xff), static_cast<double>(rgb & 0xff)};
    const double v[3] = {static_cast<double>(p.r), static_cast<double>(p.g),
                         static_cast<double>(p.b)};
    const double s = std::clamp(
        (v[0] * c[0] + v[1] * c[1] + v[2] * c[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), 0.6,
        1.3);
    return std::hypot(v[0] - s * c[0], v[1] - s * c[1], v[2] - s * c[2]);
  };
  int best = 0;
  double bestDistance = distance(0x3b4958);  // an empty cell
  for (int k = 1; k <= 8; ++k) {
    const double d = distance(scene::kBallColours[static_cast<size_t>(k - 1)]);
    if (d < bestDistance) best = k, bestDistance = d;
  }
  return best;
}

class PictureTest : public testing::Test {
 protected:
  // Runs the script and loads its screenshot; fails the test when either goes wrong.
  // `widthOrHeight` is the script's camera fit.
  Shot Take(const std::string& script, const std::string& flags = "", float widthOrHeight = 0) {
    const std::string png = dir / ("shot" + std::to_string(++shots) + ".png");
    const sdltest::Outcome o = sdltest::RunNinefold(dir, script, png, flags);
    EXPECT_EQ(o.status, 0) << o.output;
    std::optional<Shot> shot = Shot::Load(png, widthOrHeight);
    if (!shot) {
      ADD_FAILURE() << "no screenshot: " << IMG_GetError();
      return {};
    }
    return *shot;
  }

  TempDir dir;
  int shots = 0;
};

constexpr const char* kAllColours = R"(start
press NewGameHard
board
1 0 0 0 0 0 0 0 0
0 2 0 0 0 0 0 0 0
0 0 3 0 0 0 0 0 0
0 0 0 4 0 0 0 0 0
0 0 0 0 5 0 0 0 0
0 0 0 0 0 6 0 0 0
0 0 0 0 0 0 7 0 0
0 0 0 0 0 0 0 8 0
11 12 13 14 15 16 17 18 0
tap 0 0
expect view[0,0].sprite sp1s
frame
)";

TEST_F(PictureTest, BallsShowTheirColoursAtTheirCells) {
  const Shot shot = Take(kAllColours);
  ASSERT_EQ(shot.width(), 450);
  ASSERT_EQ(shot.height(), 800);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("colour " + std::to_string(k));
    const CentreOf ball = Ball(k - 1, k - 1), coming = Coming(8, k - 1);
    EXPECT_EQ(Classify(shot.At(ball.x, ball.y)), k);
    EXPECT_EQ(Classify(shot.At(coming.x, coming.y)), k);
    // A coming ball is small: a third of the way to the cell's edge is already empty.
    EXPECT_EQ(Classify(shot.At(Cell(8, k - 1).x + 27, coming.y)), 0);
  }
  for (const auto& [x, y] : {std::pair{0, 8}, {4, 0}, {8, 8}, {3, 5}}) {
    const CentreOf c = Cell(x, y);
    EXPECT_EQ(Classify(shot.At(c.x, c.y)), 0) << "cell " << x << "," << y;
  }
  // The selected ball (0,0) wears a bright ring where the others show the empty cell.
  const CentreOf selected = Cell(0, 0), plain = Cell(1, 1);
  EXPECT_GT(shot.At(selected.x + 35, selected.y).Luma(), 180);
  EXPECT_LT(shot.At(plain.x + 35, plain.y).Luma(), 110);
}

TEST_F(PictureTest, APanelCoversTheBoardWhileShown) {
  const Shot shown = Take("start\nexpect panel.NewGamePanel shown\nframe\n");
  const Shot hidden = Take("start\npress NewGameCancel\nframe\n");
  // A bare part of the panel's card, left of its buttons, over the board's cell (4,1).
  EXPECT_GT(shown.At(122, 610).Luma(), 200);
  EXPECT_LT(hidden.At(122, 610).Luma(), 100);
  // The panel's buttons are drawn on it.
  const Pixel easy = shown.At(160, 500);
  EXPECT_GT(easy.b, easy.r + 40);
  // What lies outside the panel is shaded, not hidden: the board's cell is still there.
  const CentreOf corner = Cell(0, 0);
  EXPECT_LT(shown.At(corner.x, corner.y).Luma(), hidden.At(corner.x, corner.y).Luma());
}

// Text pixels stand out from the heads-up cards.
bool Bright(Pixel p) { return p.Luma() > 150; }
// Text on a light panel.
bool Dark(Pixel p) { return p.Luma() < 120; }

TEST_F(PictureTest, TextIsDrawnWhereALabelIs) {
  const std::string game = "start\npress NewGameEasy\n";
  const Shot written = Take(game + "set label.ScoreText 0001234\nframe\n");
  const Shot empty = Take(game + "set label.ScoreText \nframe\n");
  const scene::Rect score = Place("ScoreText");
  EXPECT_GT(written.Count(score.x, score.y, score.w, score.h, Bright), 100);
  EXPECT_EQ(empty.Count(score.x, score.y, score.w, score.h, Bright), 0);

  // The difficulty line in both languages.
  const Shot russian = Take("syslang ru\n" + game + "expect LanEng 0\nframe\n");
  const scene::Rect diff = Place("DiffText");
  const auto text = [](Pixel p) { return p.Luma() > 90; };
  const int english = written.Count(diff.x, diff.y, diff.w, diff.h, text);
  EXPECT_GT(english, 150);
  EXPECT_GT(russian.Count(diff.x, diff.y, diff.w, diff.h, text), 150);
}

TEST_F(PictureTest, TextTooLongForItsBoxShrinksInsteadOfBeingCut) {
  // The rules four times over, in both languages: far more than the box holds at its size.
  std::string english, russian;
  for (int i = 0; i < 4; ++i) {
    english += std::string(texts::kRulesEnglish) + " ";
    russian += std::string(texts::kRulesRussian) + " ";
  }
  const scene::Rect box = Place("TextRules");
  for (const std::string& text : {english, russian}) {
    SCOPED_TRACE(text.substr(0, 20));
    const Shot shot = Take(
        "start\npress NewGameCancel\npress Options\npress RulesShow\n"
        "set label.TextRules " +
        text + "\nframe\n");
    // The text fills its box from top to bottom...
    EXPECT_GT(shot.Count(box.x, box.y, box.w, box.h * 0.1, Dark), 50);
    EXPECT_GT(shot.Count(box.x, box.y + box.h * 0.9, box.w, box.h * 0.1, Dark), 50);
    // ...and stops there: the panel's margins right of it and below it stay bare.
    EXPECT_EQ(shot.Count(box.x + box.w + 2, box.y, 14, box.h, Dark), 0);
    EXPECT_EQ(shot.Count(box.x, box.y + box.h + 3, box.w, 14, Dark), 0);
  }
}

TEST_F(PictureTest, SwitchedOffMainButtonsAreDimmed) {
  const std::string game = "start\npress NewGameEasy\n";
  const Shot on = Take(game + "frame\n");
  const Shot off = Take(game + "call DeActivePole\nexpect button.NewGameBut off\nframe\n");
  // The tile beside the icon, and the icon itself.
  EXPECT_GT(on.At(32, 1050).Luma(), off.At(32, 1050).Luma() + 20);
  EXPECT_GT(on.At(84, 1050).Luma(), off.At(84, 1050).Luma() + 60);
}

TEST_F(PictureTest, TheKeyboardsRingsMarkTheCursorAndTheFocus) {
  std::string empty;
  for (int x = 0; x < 9; ++x) empty += "0 0 0 0 0 0 0 0 0\n";
  const std::string board = "start\npress NewGameEasy\nboard\n" + empty;
  const Shot cursor = Take(board + "key Down\nexpect cursor 4,4\nframe\n");
  const Shot none = Take(board + "frame\n");
  // The ring's light band runs just inside the cell's edge, on the dark board.
  const auto strip = [](const Shot& shot, int x, int y, bool (*keep)(Pixel)) {
    const CentreOf c = Cell(x, y);
    return shot.Count(c.x - 35, c.y - 30, 6, 60, keep);
  };
  EXPECT_GT(strip(cursor, 4, 4, Bright), 20);
  EXPECT_EQ(strip(none, 4, 4, Bright), 0);
  EXPECT_EQ(strip(cursor, 4, 5, Bright), 0) << "a ring on the cell beside the cursor";

  // On the light panel the ring's dark band shows, just outside the focused button; only
  // once the keyboard is in use, and no longer after a pointer's press.
  const Shot easy = Take("start\nkey Tab\nkey Backtab\nexpect focus NewGameEasy\nframe\n");
  const Shot normal = Take("start\nkey Tab\nexpect focus NewGameNormal\nframe\n");
  const Shot untouched = Take("start\nexpect focus NewGameEasy\nframe\n");
  const Shot clicked = Take("start\nkey Tab\nclick-cell 0 0\nexpect focus NewGameNormal\nframe\n");
  const auto above = [](const Shot& shot, std::string_view button) {
    const scene::Rect r = scene::FindButton(button)->tall;
    return shot.Count(r.x, r.y - 9, r.w, 8, Dark);
  };
  EXPECT_GT(above(easy, "NGEasyBut"), 200);
  EXPECT_EQ(above(normal, "NGEasyBut"), 0);
  EXPECT_GT(above(normal, "NGNormalBut"), 200);
  EXPECT_EQ(above(easy, "NGNormalBut"), 0);
  EXPECT_EQ(above(untouched, "NGEasyBut"), 0);
  EXPECT_EQ(above(clicked, "NGNormalBut"), 0);
}

TEST_F(PictureTest, BurstsShowInTheBallsColour) {
  const std::string removal = R"(start
press NewGameCancel
board
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
3 3 3 3 0 0 0 0 0
0 0 0 0 3 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
tap 5 4
tap 4 4
frame 1
expect effects.live 5
expect GA.balls 0
frame 0.1
)";
  const Shot bursting = Take(removal);
  const Shot after = Take(removal + "frame 0.6\nexpect effects.live 0\n");
  const auto yellow = [](Pixel p) { return p.r > 110 && p.g > 100 && p.b + 40 < p.g; };
  for (int y = 0; y < 5; ++y) {
    SCOPED_TRACE("cell 4," + std::to_string(y));
    const CentreOf c = Cell(4, y);
    EXPECT_GT(bursting.Count(c.x - 39, c.y - 39, 78, 78, yellow), 20);
    EXPECT_EQ(after.Count(c.x - 39, c.y - 39, 78, 78, yellow), 0);
  }
}

TEST_F(PictureTest, ANarrowScreenShowsTheWholeWidth) {
  const Shot shot = Take(std::string("aspect 0.45\n") + kAllColours);
  ASSERT_EQ(shot.width(), 360);
  EXPECT_EQ(Classify(shot.At(Ball(7, 7).x, Ball(7, 7).y)), 8);
  EXPECT_EQ(Classify(shot.At(Coming(8, 0).x, Coming(8, 0).y)), 1);
  EXPECT_EQ(Classify(shot.At(Ball(0, 0).x, Ball(0, 0).y)), 1);
}

// A window of width x height points as the desktop program draws it: the arrangement for its
// shape, the camera fitted the window's way.
struct Window {
  int width, height;
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  float Fit() const { return base::FitWidthOrHeight(Aspect()); }
  std::string Script() const {
    char head[96];
    std::snprintf(head, sizeof head, "aspect %.9g\nwidthorheight %.9g\n", Aspect(), Fit());
    return head;
  }
  std::string Flags() const { return "--height " + std::to_string(height); }
};

bool Colour(Pixel p, unsigned rgb) {
  return p.r == static_cast<int>(rgb >> 16) && p.g == static_cast<int>(rgb >> 8 & 0xff) &&
         p.b == static_cast<int>(rgb & 0xff);
}

art::RectF Grow(art::RectF r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

bool InAny(const std::vector<art::RectF>& rects, double x, double y) {
  for (const art::RectF& r : rects) {
    if (r.Contains({static_cast<float>(x), static_cast<float>(y)})) return true;
  }
  return false;
}

// Read back from the screenshots at the sizes of a desktop window, its minimum both ways
// and near square, a phone's both ways and a tablet's: the board where the layout puts it
// and at least 85 % of the shorter side, the cards, buttons and texts each inside its own
// place, apart from the others and from the board, and all of it inside the window.
TEST_F(PictureTest, EachArrangementShowsTheWholeGameApartAndLarge) {
  const Window windows[] = {{720, 1280}, {1280, 720}, {320, 480},  {480, 320}, {354, 357},
                            {390, 844},  {844, 390},  {768, 1024}, {1024, 768}};
  constexpr unsigned kFrame = 0x2f3b48, kCell = 0x3b4958, kCard = 0x2d3845, kTile = 0x356f9f;
  for (const Window& w : windows) {
    for (const char* lang : {"en", "ru"}) {
      SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + " " + lang);
      const Shot shot = Take(std::string("syslang ") + lang + "\n" + w.Script() + kAllColours,
                             w.Flags(), w.Fit());
      ASSERT_EQ(shot.width(), w.width);
      ASSERT_EQ(shot.height(), w.height);
      const art::Viewport& view = shot.view();
      ASSERT_EQ(view.arrangement, &scene::ArrangementFor(w.Aspect()));

      // The places the layout gives, in window pixels.
      const art::RectF board = view.Board();
      const art::RectF frame = Grow(board, view.FromReference(6.0f));
      std::vector<art::RectF> tiles, labels, cards;
      for (const scene::ButtonDesc& b : scene::kButtons) {
        if (b.panel.empty()) tiles.push_back(view.Of(b));
      }
      for (const scene::LabelDesc& l : scene::kLabels) {
        if (l.panel.empty()) labels.push_back(view.Of(l));
      }
      for (size_t i = 0; i + 1 < 6; i += 2) {  // caption and value, on one card
        const art::RectF a = labels[i], b = labels[i + 1];
        const float pad = view.FromReference(8.0f);
        cards.push_back({a.x, a.y - pad, a.w, b.y + b.h - a.y + 2 * pad});
      }
      std::vector<art::RectF> all = {frame};
      all.insert(all.end(), tiles.begin(), tiles.end());
      all.insert(all.end(), cards.begin(), cards.end());
      all.push_back(labels.back());  // the difficulty line
      for (size_t i = 0; i < all.size(); ++i) {
        const art::RectF& r = all[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(w.width) &&
                    r.y + r.h <= static_cast<float>(w.height))
            << "place " << i << " is cut by the window";
        for (size_t j = 0; j < i; ++j) {
          const art::RectF& o = all[j];
          EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
              << "places " << j << " and " << i << " overlap";
        }
      }

      // The board's side and its cells, as drawn.
      const float shorter = static_cast<float>(std::min(w.width, w.height));
      EXPECT_GE(board.w, 0.85f * shorter);
      if (w.width == 390 || w.height == 390) {
        EXPECT_GE(board.w / 9, 40.0f);
      }
      const auto grown = [](const std::vector<art::RectF>& rects) {
        std::vector<art::RectF> out;
        for (const art::RectF& r : rects) out.push_back(Grow(r, 1));
        return out;
      };
      double left = w.width, right = 0, top = w.height, bottom = 0;
      int stray = 0, strayTile = 0, strayCard = 0;
      for (int y = 0; y < w.height; ++y) {
        for (int x = 0; x < w.width; ++x) {
          const Pixel p = shot.AtOutput(x + 0.5, y + 0.5);
          const double cx = x + 0.5, cy = y + 0.5;
          const bool onBoard = frame.Contains({static_cast<float>(cx), static_cast<float>(cy)});
          if (Colour(p, kFrame) || Colour(p, kCell)) {
            left = std::min<double>(left, x), right = std::max<double>(right, x + 1);
            top = std::min<double>(top, y), bottom = std::max<double>(bottom, y + 1);
          }
          // A pixel of slack for the edges' antialiasing.
          strayTile += Colour(p, kTile) && !InAny(grown(tiles), cx, cy) ? 1 : 0;
          // (A ball's shading on the board can come out in the cards' colour.)
          strayCard += Colour(p, kCard) && !onBoard && !InAny(grown(cards), cx, cy) ? 1 : 0;
          // Text and icons: bright pixels away from the board lie in a label's or a tile's place.
          if (!onBoard && p.Luma() > 120 && !InAny(tiles, cx, cy) && !InAny(labels, cx, cy)) {
            ++stray;
          }
        }
      }
      EXPECT_NEAR(left, frame.x, 2);
      EXPECT_NEAR(right, frame.x + frame.w, 2);
      EXPECT_NEAR(top, frame.y, 2);
      EXPECT_NEAR(bottom, frame.y + frame.h, 2);
      EXPECT_EQ(strayTile, 0) << "a main button drawn outside its place";
      EXPECT_EQ(strayCard, 0) << "a card drawn outside its place";
      EXPECT_EQ(stray, 0) << "text or an icon outside its place";
      // Each tile and each card is drawn in its place.
      for (const std::vector<art::RectF>* places : {&tiles, &cards}) {
        const unsigned colour = places == &tiles ? kTile : kCard;
        for (const art::RectF& r : *places) {
          int n = 0, total = 0;
          for (double y = r.y + 0.5; y < r.y + r.h; ++y) {
            for (double x = r.x + 0.5; x < r.x + r.w; ++x, ++total) {
              n += Colour(shot.AtOutput(x, y), colour) ? 1 : 0;
            }
          }
          EXPECT_GT(n, total / 3) << "at " << r.x << "," << r.y;
        }
      }
    }
  }
}

}  // namespace
