// Start-up and the frame step.
#include "game/difficulty.h"
#include "game/format.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/scene.h"
#include "view/texts.h"

void GameController::Start() {
  // Comes first because NewGame and CellClick dereference these pointers unchecked.
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) Blocks[x][y] = views_.FindBlock(scene::CellName(x, y));
  }
  hiscore = kNormal.bestScore.Get(host.prefs);
  HiScoreText->SetText(TextBuffer{}.Score(hiscore).view());
  if (keys::kRated.Get(host.prefs) == keys::kYes) rateb = true;
  ucol = keys::kUndosLeft.Get(host.prefs);
  host.device.SetFrameRateCap(60);

  // The fallback is 1, so a store without this key counts as a first run; writing 0 makes later
  // starts follow kLanguage.
  if (keys::kFirstRun.Get(host.prefs) == 1) {
    if (host.device.SystemLanguage() == "ru") {
      LangRus();
    } else {
      LangEng();
    }
    keys::kFirstRun.Set(host.prefs, 0);
    host.prefs.Flush();
  } else if (keys::kLanguage.Get(host.prefs) == keys::kRussian) {
    LangRus();
  }

  anim = keys::kAnimation.Get(host.prefs) == 0;
  AnimationButText->SetText((anim ? texts::kAnimationOff : texts::kAnimationOn).In(LanEng));

  if (keys::kSound.Get(host.prefs) == keys::kOn) {
    (LanEng ? SoundButText : SoundText)->SetText(texts::kSoundOff.In(LanEng));
  } else {
    (LanEng ? SoundButText : SoundText)->SetText(texts::kSoundOn.In(LanEng));
    SoundMute();
  }

  // GameOver writes 0 and the fallback is 0, so a finished game or an empty store leads to the
  // menu.
  if (keys::kAutoSave.Get(host.prefs) == 1) {
    Load(4);
  } else {
    NewGameMenu();
  }
}

void GameController::Update() {
  // With TimeC at 100 and WholeSeconds() at 165 the label gets 65; GameOver clears ng, which
  // freezes it.
  if (ng) {
    GameTimer->SetText(TextBuffer{}.Clock(WholeSeconds() - TimeC).view());
  }
  if (host.device.EscapeReleased()) {
    GO = true;
    ExitGamePanel->SetShown(true);
  }
  // Runs whatever GO says, because an animated move holds GO itself and is tracked by animball.
  AnimationStep();
}
