// The sound, animation and language switches. A switch's label is its state: it names what
// the next press will do.
#include "game/bindings.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/texts.h"

// Flips the sound, animation and language settings, using the text on a button as the state: a
// press compares it with a known label and takes the matching branch. LanEng selects the language
// of the sound and animation texts compared. A language press ends in ApplyLanguage, which sets
// that flag and rewrites the labels. Each press stores its choice in host.prefs and flushes it.
void GameController::SoundButClick() {
  const texts::Both& off = texts::kSoundOff;
  const bool english = LanEng;
  if (SoundButText->Text() == off.In(english)) {
    SoundMute();
    keys::kSound.Set(host.prefs, keys::kOff);
    host.prefs.Flush();
    (english ? SoundButText : SoundText)->SetText(texts::kSoundOn.In(english));
  } else {
    SoundButText->SetText(off.In(english));
    keys::kSound.Set(host.prefs, keys::kOn);
    host.prefs.Flush();
    SoundUnMute();
  }
}

void GameController::AnimationButClick() {
  const bool english = LanEng;
  if (AnimationButText->Text() == texts::kAnimationOff.In(english)) {
    AnimationButText->SetText(texts::kAnimationOn.In(english));
    // The stored value runs opposite to anim: 1 goes with anim false, 0 with anim true.
    keys::kAnimation.Set(host.prefs, 1);
    host.prefs.Flush();
    anim = false;
  } else {
    AnimationButText->SetText(texts::kAnimationOff.In(english));
    keys::kAnimation.Set(host.prefs, 0);
    host.prefs.Flush();
    anim = true;
  }
}

void GameController::LangButClick() {
  // "Language Rus" offers Russian, so finding it leads to LangRus; any other text leads to
  // LangEng.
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

// Every field the texts' tables name is one of the label fields (checked in bindings.cc).
void GameController::ApplyLanguage(bool english) {
  LanEng = english;
  for (const texts::Translated& t : texts::kTranslated) {
    (this->*FindLabelField(t.field))->SetText(t.text.In(english));
  }
  for (const texts::Pair& pair : texts::kPairs) {
    // This is the wording in the language being left. Going to Russian, "Difficulty Easy 4 Colors"
    // matches and is translated, while "Ninefold" matches no pair and stays.
    const std::string_view from = pair.text.In(!english);
    if ((this->*FindLabelField(pair.read))->Text() == from) {
      (this->*FindLabelField(pair.write))->SetText(pair.text.In(english));
    }
  }
  keys::kLanguage.Set(host.prefs, english ? keys::kEnglish : keys::kRussian);
  host.prefs.Flush();
}

void GameController::SoundMute() { SetMuted(true); }
void GameController::SoundUnMute() { SetMuted(false); }

void GameController::SetMuted(bool muted) {
  // Every source is dereferenced, so all five must be bound before the first call.
  for (host::SoundSource* s : {SelAudio, DestroyAudio, GameOverAudio, ButtonAudio, PathAudio}) {
    s->SetMuted(muted);
  }
}
