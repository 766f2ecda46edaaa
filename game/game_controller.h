// GameController: the whole game state and every handler the scene binds.
//
// The board is a 9 x 9 grid of cell codes (game/cell_codes.h) indexed [x][y]. Every loop over the
// board runs x outer and y inner, both upwards, and that order is observable (free-cell
// list, messages to the cell views). All grids and lists live inside the controller, so no
// play operation allocates. Fields are plain data, read and written directly by the rules,
// the hosts and the tests; there are no accessors.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/host.h"

class block;
struct Difficulty;
struct EffectsRegistry;

struct ECell {
  int32_t x = 0, y = 0;
};

// A coming ball: its cell and its cell code; c == 0 means the entry holds none.
struct TSh {
  int32_t x = 0, y = 0, c = 0;
};

template <class T>
using Grid = std::array<std::array<T, 9>, 9>;

// Finds the cell views of the scene by object name ("block" + x + y).
class CellViews {
 public:
  virtual ~CellViews() = default;
  virtual block* FindBlock(std::string_view name) = 0;
};

class GameController {
 public:
  GameController(host::Services services, CellViews& views, EffectsRegistry& effects);

  // ---- Board model, in declaration order ----
  Grid<block*> Blocks{};           // cell views, filled by name at start-up
  float speed = 15;                // moving ball, world units per second
  Grid<int32_t> GA{};              // the board
  Grid<int32_t> GAU{};             // board of the undo snapshot
  Grid<int32_t> GATemp{};          // path search: -1 blocked, 0 unreached, k >= 1 wave number
  std::array<ECell, 81> TempGA{};  // free-cell list, or a route in entries 1..N
  // The line centre and the matching balls. Four directions reach at most 8 cells each,
  // so 33 entries hold any removal in full.
  std::array<ECell, 33> DelSh{};
  std::array<TSh, 3> TriShara{};   // the coming balls
  std::array<TSh, 3> TriSharau{};  // coming balls of the undo snapshot
  host::Vec3 isActive{};  // selected cell's x, y as floats; z is 1 while a ball is selected
  int32_t score = 0;
  int32_t hiscore = 0;       // best score of the current difficulty
  int32_t scoreu = 0;        // score of the undo snapshot
  int32_t ucol = 5;          // undos left
  int32_t TimeC = 0;         // whole host second at which the play clock stood at zero
  bool ng = false;           // a game is running
  bool GO = false;           // input lock: taps on cells are ignored while set
  bool bundo = false;        // the snapshot holds the position before the last move
  int32_t MaxBall = 7;       // difficulty code: 5, 7 or 9
  bool anim = true;          // moves travel cell by cell and removals burst
  bool LanEng = true;        // English texts; false is Russian
  bool animball = false;     // an animated move is running
  host::Vec3 target{};       // where the moving view heads for
  host::Vec3 oldposition{};  // home position of the moving view
  int32_t animcolv = 0;      // cells on the route of the running move
  int32_t anint = 0;         // TempGA index of the route cell after the current target
  bool rateb = false;        // the rate prompt is not offered again in this run

  // ---- Scene references, assigned by name before start-up ----
  host::Label *GameTimer = nullptr, *ScoreText = nullptr, *HiScoreText = nullptr,
              *DiffText = nullptr, *TimerTextText = nullptr, *ScoreTextText = nullptr,
              *HiScoreTextText = nullptr;
  // Each switch has one label, reached through two fields.
  host::Label *SoundButText = nullptr, *SoundText = nullptr, *AnimationButText = nullptr,
              *AnimationText = nullptr, *LangButText = nullptr, *LangText = nullptr;
  host::Label *OptionsText = nullptr, *HoToPlayText = nullptr, *PanNGText = nullptr,
              *NGEasyText = nullptr, *NGNormalText = nullptr, *NGHardText = nullptr,
              *NGCancelText = nullptr, *PanExitText = nullptr, *PEOkText = nullptr,
              *PECancelText = nullptr, *PanGOText = nullptr, *GONewGameText = nullptr,
              *GOExitText = nullptr, *SaveGameText = nullptr, *SGCancelText = nullptr,
              *LoadGameText = nullptr, *LGCancelText = nullptr, *TextHiScore = nullptr,
              *TextB1HiScore = nullptr, *TextB2HiScore = nullptr, *TextB3HiScore = nullptr,
              *Text1HiScore = nullptr, *Text2HiScore = nullptr, *Text3HiScore = nullptr,
              *TextRate = nullptr, *TextRateLater = nullptr, *TextRateNo = nullptr,
              *LSPText = nullptr, *LSPLText = nullptr, *LSPSText = nullptr, *SLPCText = nullptr,
              *TextPanelRules = nullptr, *TextRules = nullptr;
  // Slot summaries of the save panel (B) and the load panel (LB).
  host::Label *B1TextScore = nullptr, *B1TextBalls = nullptr, *B1TextTime = nullptr,
              *B1TextDiff = nullptr, *B2TextScore = nullptr, *B2TextBalls = nullptr,
              *B2TextTime = nullptr, *B2TextDiff = nullptr, *B3TextScore = nullptr,
              *B3TextBalls = nullptr, *B3TextTime = nullptr, *B3TextDiff = nullptr;
  host::Label *LB1TextScore = nullptr, *LB1TextBalls = nullptr, *LB1TextTime = nullptr,
              *LB1TextDiff = nullptr, *LB2TextScore = nullptr, *LB2TextBalls = nullptr,
              *LB2TextTime = nullptr, *LB2TextDiff = nullptr, *LB3TextScore = nullptr,
              *LB3TextBalls = nullptr, *LB3TextTime = nullptr, *LB3TextDiff = nullptr;

  host::Panel *GameOverPanel = nullptr, *OptionsPanel = nullptr, *NewGamePanel = nullptr,
              *ExitGamePanel = nullptr, *LoadSavePanel = nullptr, *SavePanel = nullptr,
              *LoadPanel = nullptr, *HiScorePanel = nullptr, *RulesPanel = nullptr,
              *RatePanel = nullptr;
  host::Button *NewGameBut = nullptr, *UndoBut = nullptr, *OptionBut = nullptr,
               *SaveGameBut = nullptr, *HiScoreBut = nullptr;
  host::SoundSource *SelAudio = nullptr, *DestroyAudio = nullptr, *GameOverAudio = nullptr,
                    *ButtonAudio = nullptr, *PathAudio = nullptr;
  std::string_view storePage;  // the game's page in the application store

  // ---- Board ----
  // Lists the free cells in TempGA in scan order; runs GameOver when there is none.
  int32_t EmptyCell();

  // ---- New game, spawning and turns ----
  void NewGameEasy();
  void NewGameNormal();
  void NewGameHard();
  void Easy();  // difficulty label and best score; MaxBall is the caller's
  void Normal();
  void Hard();
  void NewGame();
  void NextBall();  // draws and announces three coming balls
  void ShowBall();  // the coming balls become balls
  void turn();
  void GameOver();

  // ---- Path search ----
  bool FindPath(int32_t Startx, int32_t Starty, int32_t Finishx, int32_t Finishy);
  bool PathBall(int32_t Finishx, int32_t Finishy);  // requires a true FindPath to it

  // ---- Lines ----
  int32_t FindLine(int32_t xx, int32_t yy);  // balls to remove besides the centre
  void DelLine(int32_t c, int32_t color);

  // ---- Undo ----
  void SaveUndo();
  void Undo();

  // ---- Start-up and frame ----
  void Start();   // once, when the scene starts
  void Update();  // once per frame

  // ---- Moves ----
  void CellClick(std::array<float, 2> coord);
  void AnimationStep();

  // ---- Panels and the input lock ----
  void DeActivePole();
  void ActivePole();
  void NewGameMenu();
  void NewGameCancel();
  void Options();
  void OptionClose();
  void RulesShow();
  void RulesOK();
  void LoadSavePanelActive();
  void LSPCancel();
  void SaveGameCancel();
  void LoadGameCancel();
  void HiScoreOK();
  void ExitGameCancel();
  void ExitGame();
  void RatePanelShow();
  void RateOK();
  void RateLater();
  void RateNo();

  // ---- Save slots (1..3 the player's, 4 the automatic save) ----
  void Save1();
  void Save2();
  void Save3();
  void Save4();
  void Save(int32_t s);
  void Load1();
  void Load2();
  void Load3();
  void Load(int32_t s);

  // ---- Summaries ----
  void SaveMenu();
  void LoadMenu();
  void HiScoreMenu();

  // ---- Settings and language ----
  void SoundButClick();
  void AnimationButClick();
  void LangButClick();
  void LangRus();
  void LangEng();
  void SoundMute();
  void SoundUnMute();

  host::Services host;

 private:
  void ShowDifficulty(const Difficulty& d);
  void NewGameAt(const Difficulty& d);
  void StoreBestScore();  // at game over, when the score beats the difficulty's best
  void RestoreSnapshot();
  void InstantMove(int32_t sx, int32_t sy, int32_t fx, int32_t fy);
  void StartAnimatedMove(int32_t sx, int32_t sy, int32_t fx, int32_t fy);
  void FinishMove(int32_t fx, int32_t fy);
  // Labels of one slot's summary: score, balls, time, difficulty.
  using SlotLabels = std::array<host::Label*, 4>;
  void FillSummaries(const std::array<SlotLabels, 3>& slots);
  void SetMuted(bool muted);
  void ApplyLanguage(bool english);
  void ShowScore();
  int32_t WholeSeconds() const;

  CellViews& views_;
  EffectsRegistry& effects_;
};
