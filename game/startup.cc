// Start-up and the frame step.
#include "game/format.h"
#include "game/game_controller.h"
#include "view/scene.h"
#include "view/texts.h"

void GameController::Start() {
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) Blocks[x][y] = views_.FindBlock(scene::CellName(x, y));
  }
  hiscore = host.prefs.GetInt("HiScoreNormal", 0);
  HiScoreText->SetText(TextBuffer{}.Score(hiscore).view());
  if (host.prefs.GetString("Rate", "no") == "yes") rateb = true;
  ucol = host.prefs.GetInt("UCol", 10);
  host.device.SetFrameRateCap(60);

  if (host.prefs.GetInt("First", 1) == 1) {
    if (host.device.SystemLanguage() == "ru") {
      LangRus();
    } else {
      LangEng();
    }
    host.prefs.SetInt("First", 0);
    host.prefs.Flush();
  } else if (host.prefs.GetString("Lang", "0") == "Rus") {
    LangRus();
  }

  anim = host.prefs.GetInt("Anim", 0) == 0;
  AnimationButText->SetText((anim ? texts::kAnimationOff : texts::kAnimationOn).In(LanEng));

  if (host.prefs.GetString("Sound", "on") == "on") {
    (LanEng ? SoundButText : SoundText)->SetText(texts::kSoundOff.In(LanEng));
  } else {
    (LanEng ? SoundButText : SoundText)->SetText(texts::kSoundOn.In(LanEng));
    SoundMute();
  }

  if (host.prefs.GetInt("AutoSave", 0) == 1) {
    Load(4);
  } else {
    NewGameMenu();
  }
}

void GameController::Update() {
  if (ng) {
    GameTimer->SetText(TextBuffer{}.Clock(WholeSeconds() - TimeC).view());
  }
  if (host.device.EscapeReleased()) {
    GO = true;
    ExitGamePanel->SetShown(true);
  }
  AnimationStep();
}
