// The scene, declared once for every host: what exists, where it stands in each of its
// arrangements (a tall one on the 720 x 1280 reference screen, a wide one on 1280 x 720, a
// square one on 824 x 824), which texts it starts with and which handler each button runs. A
// host creates one platform object per entry; the core finds them by these names.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "host/scene.h"
#include "view/texts.h"

namespace scene {

// A rectangle on the reference screen, in pixels from its top-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;
// World units per reference pixel: the camera shows 12.8 units of height at size 6.4.
inline constexpr float kPixelsPerUnit = 100;
inline constexpr float kCameraSize = 6.4f;

inline constexpr std::string_view kControllerObject = "GameController";
inline constexpr std::string_view kBallLayer = "Ball";
inline constexpr std::string_view kMoveBallLayer = "MoveBall";
// The game's page in the application store, opened by the rate prompt: the build's setting
// NINEFOLD_STORE_PAGE.
extern const std::string_view kStorePage;

// The board: cell (x, y) is drawn at row x, column y, so a board written as nine rows of
// nine codes reads the way it looks. This is its place on the tall reference screen, and so
// its place in the world.
inline constexpr Rect kBoard{9, 250, 702, 702};
inline constexpr float kCellPixels = 78;

// An arrangement of the scene: the same objects on a reference screen of its own, which the
// camera fit keeps in view as it keeps the tall one. The board stays where it is in the
// world, so an arrangement that draws it elsewhere moves the world's origin on its screen
// instead; the cell views' positions are the same in all.
struct Arrangement {
  std::string_view name;
  size_t index;         // its place in kArrangements, and so which of an object's places
  float width, height;  // the reference screen, in pixels
  Rect board;           // where the board stands on it
  Rect content;         // what the layout fills, margins included: kept whole and centred
  // Half the reference screen's height in world units: the camera's size before its fit.
  constexpr float CameraSize() const { return height / 2 / kPixelsPerUnit; }
  // The camera's size on a screen of this aspect (width / height) that shows the content
  // whole and as large as it goes, within the fit's blend between keeping the reference
  // width (`WidthCameraSize`) and keeping its height (`CameraSize`).
  constexpr float WidthCameraSize(float aspect) const {
    return CameraSize() * (width / height) / aspect;
  }
  constexpr float FitCameraSize(float aspect) const {
    const float fit = std::max(content.h, content.w / aspect) / 2 / kPixelsPerUnit;
    const float a = CameraSize(), b = WidthCameraSize(aspect);
    return std::clamp(fit, std::min(a, b), std::max(a, b));
  }
  // The board's side over the screen's shorter side, with that camera.
  constexpr float BoardShare(float aspect) const {
    const float side = board.w / kPixelsPerUnit / (2 * FitCameraSize(aspect));  // in heights
    return side / std::min(1.0f, aspect);
  }
  // Where the world's origin lies on the reference screen, in pixels.
  constexpr float OriginX() const { return board.x + (kReferenceWidth / 2 - kBoard.x); }
  constexpr float OriginY() const { return board.y + (kReferenceHeight / 2 - kBoard.y); }
  constexpr bool Wide() const { return width > height; }
};

// Screens taller than wide: the heads-up labels over the board, the main buttons under it.
inline constexpr Arrangement kTall{"tall", 0, 720, 1280, kBoard, {0, 6, 720, 1120}};
// Wider screens: the board at the full height, the labels and the buttons in a column
// beside it.
inline constexpr Arrangement kWide{"wide", 1, 1280, 720, {94, 9, 702, 702}, {85, 0, 1110, 720}};
// Screens near square, where either of those leaves the board small: an L round it, the
// labels in a strip over it and the buttons in a column beside it, each no wider than the
// board's side keeps at 85 % of the screen's shorter side.
inline constexpr Arrangement kSquare{"square", 2, 824, 824, {9, 113, 702, 702}, {0, 0, 824, 824}};
static_assert(kTall.width == kReferenceWidth && kTall.height == kReferenceHeight);
static_assert(kTall.CameraSize() == kCameraSize);

// The tall one first: an object's place in it is where every other arrangement starts from.
inline constexpr std::array<const Arrangement*, 3> kArrangements = {&kTall, &kWide, &kSquare};
static_assert(kTall.index == 0 && kWide.index == 1 && kSquare.index == 2);

// The arrangement for a screen of this aspect: the one that draws the board largest, the
// earlier in the table on a tie.
constexpr const Arrangement& ArrangementFor(float aspect) {
  const Arrangement* best = kArrangements[0];
  for (const Arrangement* a : kArrangements) {
    if (a->BoardShare(aspect) > best->BoardShare(aspect)) best = a;
  }
  return *best;
}

// The shapes an arrangement is taken for, as aspects from `lo` to `hi`; 0 and infinity for
// the ends open to the narrowest and the flattest screens.
struct AspectBand {
  float lo, hi;
};
AspectBand BandOf(const Arrangement& a);

// The smallest screen, in points (CSS pixels in the browser), that shows an arrangement
// with every text still 12 points or more. The desktop window and the browser's canvas keep it.
struct ScreenSize {
  int width, height;
};
ScreenSize SmallestScreen(const Arrangement& a);

// Centre of the cell view of (x, y), in world units.
constexpr host::Vec3 CellPosition(int x, int y) {
  const float px = kBoard.x + kCellPixels * (static_cast<float>(y) + 0.5f);
  const float py = kBoard.y + kCellPixels * (static_cast<float>(x) + 0.5f);
  return {(px - kReferenceWidth / 2) / kPixelsPerUnit, (kReferenceHeight / 2 - py) / kPixelsPerUnit,
          0};
}

// "block" + x + y, the name of a cell view's object.
std::string_view CellName(int x, int y);

// The 24 ball pictures of every cell view, in SpriteId order: sp1..sp8 (balls),
// sps1..sps8 (coming balls, small), sp1s..sp8s (selected balls).
inline constexpr int kSpriteCount = 24;
inline constexpr host::SpriteId kBallSprite = 0;
inline constexpr host::SpriteId kSmallSprite = 8;
inline constexpr host::SpriteId kSelectedSprite = 16;
std::string_view SpriteName(host::SpriteId id);

// The colours of balls 1..8, as 0xRRGGBB: red, green, yellow, blue, cyan, gray, brown, gold.
// Chosen to stay apart for players with red-green or blue-yellow colour blindness too, and
// all light enough to stand out from the board's dark cells even as small coming balls;
// tools/palette prints both.
inline constexpr std::array<unsigned, 8> kBallColours = {0xf5687e, 0x9ddb8a, 0xfffa4c, 0x5994ff,
                                                         0x2ed8f0, 0xa8a8a8, 0xbf8e37, 0xebb715};

// An object's places in the arrangements after the tall one, in the order of kArrangements:
// each where that arrangement moves the object, none where it keeps it as PlaceOf says (on its
// panel, or a panel centred with its tall shape).
using Elsewhere = std::array<std::optional<Rect>, kArrangements.size() - 1>;
inline constexpr Elsewhere kOnPanel{};

// A panel: `tall` lays it out, and its parts with it, in the tall arrangement; another one
// centres it on the screen with its parts, or gives it another shape.
struct PanelDesc {
  std::string_view name;
  Rect tall;
  Elsewhere elsewhere;
};

inline constexpr std::array<PanelDesc, 10> kPanels = {{
    {"GameOverPanel", {110, 330, 500, 490}, kOnPanel},
    {"OptionsPanel", {80, 300, 560, 640}, kOnPanel},
    {"NewGamePanel", {110, 330, 500, 560}, kOnPanel},
    {"ExitGamePanel", {130, 460, 460, 320}, kOnPanel},
    {"LoadSavePanel", {110, 430, 500, 380}, kOnPanel},
    {"SavePanel", {40, 300, 640, 640}, kOnPanel},
    {"LoadPanel", {40, 300, 640, 640}, kOnPanel},
    {"HiScorePanel", {60, 360, 600, 520}, kOnPanel},
    {"RulesPanel", {60, 240, 600, 800}, Elsewhere{Rect{140, 20, 1000, 680}}},
    {"RatePanel", {110, 460, 500, 360}, kOnPanel},
}};

// A text label. `panel` is empty for the heads-up labels beside the board.
struct LabelDesc {
  std::string_view name;
  std::string_view panel;
  std::string_view text;  // the scene's text before any language operation
  Rect tall;
  Elsewhere elsewhere;
  float size;  // text height in reference pixels
};

// A starting text made of texts and zero values, joined at compile time.
struct Joined {
  char data[40]{};
  size_t size = 0;
  constexpr std::string_view view() const { return {data, size}; }
};

constexpr Joined Join(std::initializer_list<std::string_view> parts) {
  Joined joined;
  for (std::string_view part : parts) {
    for (char c : part) joined.data[joined.size++] = c;
  }
  return joined;
}

// What a slot summary shows for an empty slot, and a best-score row before any best score.
inline constexpr Joined kSlotScoreStart = Join({texts::kSummaryScore.english, texts::kZeroScore});
inline constexpr Joined kSlotBallsStart = Join({texts::kSummaryBalls.english, texts::kZero});
inline constexpr Joined kSlotTimeStart = Join({texts::kSummaryTime.english, texts::kZeroClock});
inline constexpr Joined kBestRowStart =
    Join({texts::kRowScore.english, texts::kZeroScore, texts::kRowTime.english, texts::kZeroClock});

// A button; its caption is the label `caption` when given, else the fixed `text`. `panel`
// is empty for the five main buttons. Those and the options panel's close show an icon.
struct ButtonDesc {
  std::string_view name;
  std::string_view panel;
  std::string_view handler;
  std::string_view caption;
  std::string_view text;
  Rect tall;
  Elsewhere elsewhere;
};

inline constexpr auto kLabels = std::to_array<LabelDesc>({
    {"TimerTextText",
     "",
     texts::kTime.english,
     {20, 30, 220, 40},
     Elsewhere{Rect{826, 17, 220, 40}, Rect{3, 11, 156, 36}},
     30},
    {"GameTimer",
     "",
     texts::kZeroClock,
     {20, 75, 220, 50},
     Elsewhere{Rect{826, 62, 220, 50}, Rect{3, 49, 156, 46}},
     40},
    {"ScoreTextText",
     "",
     texts::kScore.english,
     {250, 30, 220, 40},
     Elsewhere{Rect{826, 165, 220, 40}, Rect{167, 11, 156, 36}},
     30},
    {"ScoreText",
     "",
     texts::kZeroScore,
     {250, 75, 220, 50},
     Elsewhere{Rect{826, 210, 220, 50}, Rect{167, 49, 156, 46}},
     40},
    {"HiScoreTextText",
     "",
     texts::kTopScore.english,
     {480, 30, 220, 40},
     Elsewhere{Rect{826, 313, 220, 40}, Rect{331, 11, 156, 36}},
     30},
    {"HiScoreText",
     "",
     texts::kZeroScore,
     {480, 75, 220, 50},
     Elsewhere{Rect{826, 358, 220, 50}, Rect{331, 49, 156, 46}},
     40},
    {"DiffText",
     "",
     texts::kTitle,
     {20, 160, 680, 60},
     Elsewhere{Rect{826, 449, 220, 268}, Rect{495, 3, 326, 100}},
     34},
    {"OptionsText",
     "OptionsPanel",
     texts::kChoiceOptions.english,
     {100, 320, 520, 120},
     kOnPanel,
     44},
    {"SoundLabel", "OptionsPanel", texts::kSoundOff.english, {120, 460, 480, 80}, kOnPanel, 36},
    {"AnimationLabel",
     "OptionsPanel",
     texts::kAnimationOff.english,
     {120, 560, 480, 80},
     kOnPanel,
     36},
    {"LangLabel", "OptionsPanel", texts::kLangToRussian, {120, 660, 480, 80}, kOnPanel, 36},
    {"HoToPlayText", "OptionsPanel", texts::kHowToPlay.english, {120, 760, 480, 80}, kOnPanel, 36},
    {"PanNGText",
     "NewGamePanel",
     texts::kChoiceDifficulty.english,
     {130, 350, 460, 120},
     kOnPanel,
     44},
    {"NGEasyText", "NewGamePanel", texts::kEasy.english, {150, 490, 420, 80}, kOnPanel, 36},
    {"NGNormalText", "NewGamePanel", texts::kNormal.english, {150, 590, 420, 80}, kOnPanel, 36},
    {"NGHardText", "NewGamePanel", texts::kHard.english, {150, 690, 420, 80}, kOnPanel, 36},
    {"NGCancelText", "NewGamePanel", texts::kCancel.english, {150, 790, 420, 70}, kOnPanel, 32},
    {"PanExitText", "ExitGamePanel", texts::kExitSure.english, {150, 480, 420, 120}, kOnPanel, 44},
    {"PEOkText", "ExitGamePanel", texts::kOk.english, {150, 640, 200, 90}, kOnPanel, 36},
    {"PECancelText", "ExitGamePanel", texts::kCancel.english, {370, 640, 200, 90}, kOnPanel, 36},
    {"PanGOText", "GameOverPanel", texts::kGameOver.english, {130, 345, 460, 150}, kOnPanel, 56},
    // The final score, and the mark of a new best one: written by the host as the panel
    // appears (see base::Run).
    {"GOScoreText", "GameOverPanel", "", {130, 500, 460, 46}, kOnPanel, 34},
    {"GONewBestText", "GameOverPanel", "", {130, 548, 460, 40}, kOnPanel, 30},
    {"GONewGameText", "GameOverPanel", texts::kNewGame.english, {150, 600, 420, 80}, kOnPanel, 36},
    {"GOExitText", "GameOverPanel", texts::kExitGame.english, {150, 700, 420, 80}, kOnPanel, 36},
    {"LSPText", "LoadSavePanel", texts::kLoadOrSave.english, {130, 450, 460, 120}, kOnPanel, 32},
    {"LSPLText", "LoadSavePanel", texts::kLoad.english, {130, 600, 220, 90}, kOnPanel, 36},
    {"LSPSText", "LoadSavePanel", texts::kSave.english, {370, 600, 220, 90}, kOnPanel, 36},
    {"SLPCText", "LoadSavePanel", texts::kCancel.english, {130, 710, 460, 70}, kOnPanel, 32},
    {"SaveGameText", "SavePanel", texts::kSaveSlot.english, {60, 310, 600, 70}, kOnPanel, 30},
    {"B1TextScore", "SavePanel", kSlotScoreStart.view(), {76, 434, 200, 82}, kOnPanel, 30},
    {"B1TextBalls", "SavePanel", kSlotBallsStart.view(), {284, 434, 140, 82}, kOnPanel, 30},
    {"B1TextTime", "SavePanel", kSlotTimeStart.view(), {432, 434, 212, 82}, kOnPanel, 30},
    {"B1TextDiff", "SavePanel", texts::kNoDifficulty, {76, 394, 568, 40}, kOnPanel, 30},
    {"B2TextScore", "SavePanel", kSlotScoreStart.view(), {76, 584, 200, 82}, kOnPanel, 30},
    {"B2TextBalls", "SavePanel", kSlotBallsStart.view(), {284, 584, 140, 82}, kOnPanel, 30},
    {"B2TextTime", "SavePanel", kSlotTimeStart.view(), {432, 584, 212, 82}, kOnPanel, 30},
    {"B2TextDiff", "SavePanel", texts::kNoDifficulty, {76, 544, 568, 40}, kOnPanel, 30},
    {"B3TextScore", "SavePanel", kSlotScoreStart.view(), {76, 734, 200, 82}, kOnPanel, 30},
    {"B3TextBalls", "SavePanel", kSlotBallsStart.view(), {284, 734, 140, 82}, kOnPanel, 30},
    {"B3TextTime", "SavePanel", kSlotTimeStart.view(), {432, 734, 212, 82}, kOnPanel, 30},
    {"B3TextDiff", "SavePanel", texts::kNoDifficulty, {76, 694, 568, 40}, kOnPanel, 30},
    {"SGCancelText", "SavePanel", texts::kCancel.english, {60, 850, 600, 70}, kOnPanel, 32},
    {"LoadGameText", "LoadPanel", texts::kLoadSlot.english, {60, 310, 600, 70}, kOnPanel, 30},
    {"LB1TextScore", "LoadPanel", kSlotScoreStart.view(), {76, 434, 200, 82}, kOnPanel, 30},
    {"LB1TextBalls", "LoadPanel", kSlotBallsStart.view(), {284, 434, 140, 82}, kOnPanel, 30},
    {"LB1TextTime", "LoadPanel", kSlotTimeStart.view(), {432, 434, 212, 82}, kOnPanel, 30},
    {"LB1TextDiff", "LoadPanel", texts::kNoDifficulty, {76, 394, 568, 40}, kOnPanel, 30},
    {"LB2TextScore", "LoadPanel", kSlotScoreStart.view(), {76, 584, 200, 82}, kOnPanel, 30},
    {"LB2TextBalls", "LoadPanel", kSlotBallsStart.view(), {284, 584, 140, 82}, kOnPanel, 30},
    {"LB2TextTime", "LoadPanel", kSlotTimeStart.view(), {432, 584, 212, 82}, kOnPanel, 30},
    {"LB2TextDiff", "LoadPanel", texts::kNoDifficulty, {76, 544, 568, 40}, kOnPanel, 30},
    {"LB3TextScore", "LoadPanel", kSlotScoreStart.view(), {76, 734, 200, 82}, kOnPanel, 30},
    {"LB3TextBalls", "LoadPanel", kSlotBallsStart.view(), {284, 734, 140, 82}, kOnPanel, 30},
    {"LB3TextTime", "LoadPanel", kSlotTimeStart.view(), {432, 734, 212, 82}, kOnPanel, 30},
    {"LB3TextDiff", "LoadPanel", texts::kNoDifficulty, {76, 694, 568, 40}, kOnPanel, 30},
    {"LGCancelText", "LoadPanel", texts::kCancel.english, {60, 850, 600, 70}, kOnPanel, 32},
    {"TextHiScore", "HiScorePanel", texts::kBestScores.english, {80, 380, 560, 70}, kOnPanel, 40},
    {"TextB1HiScore", "HiScorePanel", texts::kEasy.english, {80, 470, 560, 40}, kOnPanel, 30},
    {"Text1HiScore", "HiScorePanel", kBestRowStart.view(), {80, 510, 560, 50}, kOnPanel, 30},
    {"TextB2HiScore", "HiScorePanel", texts::kNormal.english, {80, 580, 560, 40}, kOnPanel, 30},
    {"Text2HiScore", "HiScorePanel", kBestRowStart.view(), {80, 620, 560, 50}, kOnPanel, 30},
    {"TextB3HiScore", "HiScorePanel", texts::kHard.english, {80, 690, 560, 40}, kOnPanel, 30},
    {"Text3HiScore", "HiScorePanel", kBestRowStart.view(), {80, 730, 560, 50}, kOnPanel, 30},
    {"TextPanelRules",
     "RulesPanel",
     texts::kHowToPlay.english,
     {80, 260, 560, 70},
     Elsewhere{Rect{160, 35, 960, 70}},
     40},
    {"TextRules",
     "RulesPanel",
     texts::kRules.english,
     {80, 340, 560, 580},
     Elsewhere{Rect{170, 115, 940, 460}},
     30},
    {"TextRate", "RatePanel", texts::kRatePrompt.english, {130, 480, 460, 120}, kOnPanel, 32},
    {"TextRateLater", "RatePanel", texts::kLater.english, {290, 640, 140, 80}, kOnPanel, 32},
    {"TextRateNo", "RatePanel", texts::kNo.english, {450, 640, 140, 80}, kOnPanel, 32},
});

inline constexpr auto kButtons = std::to_array<ButtonDesc>({
    {"NewGameBut",
     "",
     "NewGameMenu",
     "",
     "",
     {24, 990, 120, 120},
     Elsewhere{Rect{1072, 5, 120, 120}, Rect{721, 107, 100, 100}}},
    {"UndoBut",
     "",
     "Undo",
     "",
     "",
     {162, 990, 120, 120},
     Elsewhere{Rect{1072, 153, 120, 120}, Rect{721, 260, 100, 100}}},
    {"SaveGameBut",
     "",
     "LoadSavePanelActive",
     "",
     "",
     {300, 990, 120, 120},
     Elsewhere{Rect{1072, 301, 120, 120}, Rect{721, 414, 100, 100}}},
    {"HiScoreBut",
     "",
     "HiScoreMenu",
     "",
     "",
     {438, 990, 120, 120},
     Elsewhere{Rect{1072, 449, 120, 120}, Rect{721, 567, 100, 100}}},
    {"OptionBut",
     "",
     "Options",
     "",
     "",
     {576, 990, 120, 120},
     Elsewhere{Rect{1072, 597, 120, 120}, Rect{721, 721, 100, 100}}},
    {"GONewGameBut",
     "GameOverPanel",
     "NewGameMenu",
     "GONewGameText",
     "",
     {150, 600, 420, 80},
     kOnPanel},
    {"GOExitBut", "GameOverPanel", "ExitGame", "GOExitText", "", {150, 700, 420, 80}, kOnPanel},
    {"SoundBut", "OptionsPanel", "SoundButClick", "SoundLabel", "", {120, 460, 480, 80}, kOnPanel},
    {"AnimationBut",
     "OptionsPanel",
     "AnimationButClick",
     "AnimationLabel",
     "",
     {120, 560, 480, 80},
     kOnPanel},
    {"LangBut", "OptionsPanel", "LangButClick", "LangLabel", "", {120, 660, 480, 80}, kOnPanel},
    {"RulesBut", "OptionsPanel", "RulesShow", "HoToPlayText", "", {120, 760, 480, 80}, kOnPanel},
    {"OptionCloseBut", "OptionsPanel", "OptionClose", "", "", {120, 860, 480, 60}, kOnPanel},
    {"NGEasyBut", "NewGamePanel", "NewGameEasy", "NGEasyText", "", {150, 490, 420, 80}, kOnPanel},
    {"NGNormalBut",
     "NewGamePanel",
     "NewGameNormal",
     "NGNormalText",
     "",
     {150, 590, 420, 80},
     kOnPanel},
    {"NGHardBut", "NewGamePanel", "NewGameHard", "NGHardText", "", {150, 690, 420, 80}, kOnPanel},
    {"NGCancelBut",
     "NewGamePanel",
     "NewGameCancel",
     "NGCancelText",
     "",
     {150, 790, 420, 70},
     kOnPanel},
    {"PEOkBut", "ExitGamePanel", "ExitGame", "PEOkText", "", {150, 640, 200, 90}, kOnPanel},
    {"PECancelBut",
     "ExitGamePanel",
     "ExitGameCancel",
     "PECancelText",
     "",
     {370, 640, 200, 90},
     kOnPanel},
    {"LSPLoadBut", "LoadSavePanel", "LoadMenu", "LSPLText", "", {130, 600, 220, 90}, kOnPanel},
    {"LSPSaveBut", "LoadSavePanel", "SaveMenu", "LSPSText", "", {370, 600, 220, 90}, kOnPanel},
    {"LSPCancelBut", "LoadSavePanel", "LSPCancel", "SLPCText", "", {130, 710, 460, 70}, kOnPanel},
    {"SaveSlot1But", "SavePanel", "Save1", "", "", {60, 390, 600, 130}, kOnPanel},
    {"SaveSlot2But", "SavePanel", "Save2", "", "", {60, 540, 600, 130}, kOnPanel},
    {"SaveSlot3But", "SavePanel", "Save3", "", "", {60, 690, 600, 130}, kOnPanel},
    {"SGCancelBut",
     "SavePanel",
     "SaveGameCancel",
     "SGCancelText",
     "",
     {60, 850, 600, 70},
     kOnPanel},
    {"LoadSlot1But", "LoadPanel", "Load1", "", "", {60, 390, 600, 130}, kOnPanel},
    {"LoadSlot2But", "LoadPanel", "Load2", "", "", {60, 540, 600, 130}, kOnPanel},
    {"LoadSlot3But", "LoadPanel", "Load3", "", "", {60, 690, 600, 130}, kOnPanel},
    {"LGCancelBut",
     "LoadPanel",
     "LoadGameCancel",
     "LGCancelText",
     "",
     {60, 850, 600, 70},
     kOnPanel},
    {"HiScoreOKBut",
     "HiScorePanel",
     "HiScoreOK",
     "",
     texts::kOk.english,
     {260, 800, 200, 70},
     kOnPanel},
    {"RulesOKBut",
     "RulesPanel",
     "RulesOK",
     "",
     texts::kOk.english,
     {260, 940, 200, 80},
     Elsewhere{Rect{540, 595, 200, 80}}},
    {"RateOKBut", "RatePanel", "RateOK", "", texts::kOk.english, {130, 640, 140, 80}, kOnPanel},
    {"RateLaterBut", "RatePanel", "RateLater", "TextRateLater", "", {290, 640, 140, 80}, kOnPanel},
    {"RateNoBut", "RatePanel", "RateNo", "TextRateNo", "", {450, 640, 140, 80}, kOnPanel},
});

inline constexpr std::array<std::string_view, 5> kSounds = {
    "SelAudio", "DestroyAudio", "GameOverAudio", "ButtonAudio", "PathAudio"};

struct EffectDesc {
  std::string_view name;
  unsigned colour;      // 0xRRGGBB of its particles
  float startLifetime;  // seconds each particle lives
};

// In the order in which the effects object declares its templates.
inline constexpr std::array<EffectDesc, 8> kEffects = {{
    {"RedEffect", kBallColours[0], 0.6f},
    {"GreenEffect", kBallColours[1], 0.6f},
    {"BlueEffect", kBallColours[3], 0.6f},
    {"YellowEffect", kBallColours[2], 0.6f},
    {"BrownEffect", kBallColours[6], 0.6f},
    {"CyanEffect", kBallColours[4], 0.6f},
    {"GrayEffect", kBallColours[5], 0.6f},
    {"GoldEffect", kBallColours[7], 0.6f},
}};

const LabelDesc* FindLabel(std::string_view name);
const PanelDesc* FindPanel(std::string_view name);
const ButtonDesc* FindButton(std::string_view name);

// Where an object stands on the arrangement's reference screen. The wide arrangement centres
// a panel on its content, with the shape it gives there if any; a panel's part moves with
// its panel unless the wide arrangement places it.
Rect PlaceOf(const PanelDesc& panel, const Arrangement& a);
Rect PlaceOf(const LabelDesc& label, const Arrangement& a);
Rect PlaceOf(const ButtonDesc& button, const Arrangement& a);

}  // namespace scene
