// The sound, animation and language switches. A switch's label is its state: it names what
// the next press will do.
#include "game/bindings.h"
#include "game/game_controller.h"
#include "view/texts.h"

void GameController::SoundButClick() {
  const texts::Both& off = texts::kSoundOff;
  const bool english = LanEng;
  if (SoundButText->Text() == off.In(english)) {
    SoundMute();
    host.prefs.SetString("Sound", "off");
    host.prefs.Flush();
    (english ? SoundButText : SoundText)->SetText(texts::kSoundOn.In(english));
  } else {
    SoundButText->SetText(off.In(english));
    host.prefs.SetString("Sound", "on");
    host.prefs.Flush();
    SoundUnMute();
  }
}

void GameController::AnimationButClick() {
  const bool english = LanEng;
  if (AnimationButText->Text() == texts::kAnimationOff.In(english)) {
    AnimationButText->SetText(texts::kAnimationOn.In(english));
    host.prefs.SetInt("Anim", 1);
    host.prefs.Flush();
    anim = false;
  } else {
    AnimationButText->SetText(texts::kAnimationOff.In(english));
    host.prefs.SetInt("Anim", 0);
    host.prefs.Flush();
    anim = true;
  }
}

void GameController::LangButClick() {
  if (LangButText->Text() == texts::kLangToRussian) {
    LangButText->SetText(texts::kLangToEnglish);
    LangRus();
  } else {
    LangButText->SetText(texts::kLangToRussian);
    LangEng();
  }
}

void GameController::LangRus() { ApplyLanguage(false); }
void GameController::LangEng() { ApplyLanguage(true); }

void GameController::ApplyLanguage(bool english) {
  LanEng = english;
  for (const texts::Translated& t : texts::kTranslated) {
    (this->*FindLabelField(t.field))->SetText(english ? t.english : t.russian);
  }
  for (const texts::Pair& pair : texts::kPairs) {
    const std::string_view from = english ? pair.russian : pair.english;
    if ((this->*FindLabelField(pair.read))->Text() == from) {
      (this->*FindLabelField(pair.write))->SetText(english ? pair.english : pair.russian);
    }
  }
  host.prefs.SetString("Lang", english ? "Eng" : "Rus");
  host.prefs.Flush();
}

void GameController::SoundMute() { SetMuted(true); }
void GameController::SoundUnMute() { SetMuted(false); }

void GameController::SetMuted(bool muted) {
  for (host::SoundSource* s : {SelAudio, DestroyAudio, GameOverAudio, ButtonAudio, PathAudio}) {
    s->SetMuted(muted);
  }
}
