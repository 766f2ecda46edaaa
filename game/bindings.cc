#include "game/bindings.h"

// Scene object of each label field. A switch label is one object reached through two fields.
const std::span<const LabelField> LabelFields() {
  static constexpr LabelField kTable[] = {
      {"GameTimer", "GameTimer", &GameController::GameTimer},
      {"ScoreText", "ScoreText", &GameController::ScoreText},
      {"HiScoreText", "HiScoreText", &GameController::HiScoreText},
      {"DiffText", "DiffText", &GameController::DiffText},
      {"TimerTextText", "TimerTextText", &GameController::TimerTextText},
      {"ScoreTextText", "ScoreTextText", &GameController::ScoreTextText},
      {"HiScoreTextText", "HiScoreTextText", &GameController::HiScoreTextText},
      {"SoundButText", "SoundLabel", &GameController::SoundButText},
      {"SoundText", "SoundLabel", &GameController::SoundText},
      {"AnimationButText", "AnimationLabel", &GameController::AnimationButText},
      {"AnimationText", "AnimationLabel", &GameController::AnimationText},
      {"LangButText", "LangLabel", &GameController::LangButText},
      {"LangText", "LangLabel", &GameController::LangText},
      {"OptionsText", "OptionsText", &GameController::OptionsText},
      {"HoToPlayText", "HoToPlayText", &GameController::HoToPlayText},
      {"PanNGText", "PanNGText", &GameController::PanNGText},
      {"NGEasyText", "NGEasyText", &GameController::NGEasyText},
      {"NGNormalText", "NGNormalText", &GameController::NGNormalText},
      {"NGHardText", "NGHardText", &GameController::NGHardText},
      {"NGCancelText", "NGCancelText", &GameController::NGCancelText},
      {"PanExitText", "PanExitText", &GameController::PanExitText},
      {"PEOkText", "PEOkText", &GameController::PEOkText},
      {"PECancelText", "PECancelText", &GameController::PECancelText},
      {"PanGOText", "PanGOText", &GameController::PanGOText},
      {"GONewGameText", "GONewGameText", &GameController::GONewGameText},
      {"GOExitText", "GOExitText", &GameController::GOExitText},
      {"SaveGameText", "SaveGameText", &GameController::SaveGameText},
      {"SGCancelText", "SGCancelText", &GameController::SGCancelText},
      {"LoadGameText", "LoadGameText", &GameController::LoadGameText},
      {"LGCancelText", "LGCancelText", &GameController::LGCancelText},
      {"TextHiScore", "TextHiScore", &GameController::TextHiScore},
      {"TextB1HiScore", "TextB1HiScore", &GameController::TextB1HiScore},
      {"TextB2HiScore", "TextB2HiScore", &GameController::TextB2HiScore},
      {"TextB3HiScore", "TextB3HiScore", &GameController::TextB3HiScore},
      {"Text1HiScore", "Text1HiScore", &GameController::Text1HiScore},
      {"Text2HiScore", "Text2HiScore", &GameController::Text2HiScore},
      {"Text3HiScore", "Text3HiScore", &GameController::Text3HiScore},
      {"TextRate", "TextRate", &GameController::TextRate},
      {"TextRateLater", "TextRateLater", &GameController::TextRateLater},
      {"TextRateNo", "TextRateNo", &GameController::TextRateNo},
      {"LSPText", "LSPText", &GameController::LSPText},
      {"LSPLText", "LSPLText", &GameController::LSPLText},
      {"LSPSText", "LSPSText", &GameController::LSPSText},
      {"SLPCText", "SLPCText", &GameController::SLPCText},
      {"TextPanelRules", "TextPanelRules", &GameController::TextPanelRules},
      {"TextRules", "TextRules", &GameController::TextRules},
      {"B1TextScore", "B1TextScore", &GameController::B1TextScore},
      {"B1TextBalls", "B1TextBalls", &GameController::B1TextBalls},
      {"B1TextTime", "B1TextTime", &GameController::B1TextTime},
      {"B1TextDiff", "B1TextDiff", &GameController::B1TextDiff},
      {"B2TextScore", "B2TextScore", &GameController::B2TextScore},
      {"B2TextBalls", "B2TextBalls", &GameController::B2TextBalls},
      {"B2TextTime", "B2TextTime", &GameController::B2TextTime},
      {"B2TextDiff", "B2TextDiff", &GameController::B2TextDiff},
      {"B3TextScore", "B3TextScore", &GameController::B3TextScore},
      {"B3TextBalls", "B3TextBalls", &GameController::B3TextBalls},
      {"B3TextTime", "B3TextTime", &GameController::B3TextTime},
      {"B3TextDiff", "B3TextDiff", &GameController::B3TextDiff},
      {"LB1TextScore", "LB1TextScore", &GameController::LB1TextScore},
      {"LB1TextBalls", "LB1TextBalls", &GameController::LB1TextBalls},
      {"LB1TextTime", "LB1TextTime", &GameController::LB1TextTime},
      {"LB1TextDiff", "LB1TextDiff", &GameController::LB1TextDiff},
      {"LB2TextScore", "LB2TextScore", &GameController::LB2TextScore},
      {"LB2TextBalls", "LB2TextBalls", &GameController::LB2TextBalls},
      {"LB2TextTime", "LB2TextTime", &GameController::LB2TextTime},
      {"LB2TextDiff", "LB2TextDiff", &GameController::LB2TextDiff},
      {"LB3TextScore", "LB3TextScore", &GameController::LB3TextScore},
      {"LB3TextBalls", "LB3TextBalls", &GameController::LB3TextBalls},
      {"LB3TextTime", "LB3TextTime", &GameController::LB3TextTime},
      {"LB3TextDiff", "LB3TextDiff", &GameController::LB3TextDiff},
  };
  return kTable;
}

const std::span<const PanelField> PanelFields() {
  static constexpr PanelField kTable[] = {
      {"GameOverPanel", &GameController::GameOverPanel},
      {"OptionsPanel", &GameController::OptionsPanel},
      {"NewGamePanel", &GameController::NewGamePanel},
      {"ExitGamePanel", &GameController::ExitGamePanel},
      {"LoadSavePanel", &GameController::LoadSavePanel},
      {"SavePanel", &GameController::SavePanel},
      {"LoadPanel", &GameController::LoadPanel},
      {"HiScorePanel", &GameController::HiScorePanel},
      {"RulesPanel", &GameController::RulesPanel},
      {"RatePanel", &GameController::RatePanel},
  };
  return kTable;
}

// In the order the lock operations switch them.
const std::span<const ButtonField> MainButtons() {
  static constexpr ButtonField kTable[] = {
      {"NewGameBut", &GameController::NewGameBut},   {"UndoBut", &GameController::UndoBut},
      {"SaveGameBut", &GameController::SaveGameBut}, {"HiScoreBut", &GameController::HiScoreBut},
      {"OptionBut", &GameController::OptionBut},
  };
  return kTable;
}

const std::span<const SoundField> SoundFields() {
  static constexpr SoundField kTable[] = {
      {"SelAudio", &GameController::SelAudio},
      {"DestroyAudio", &GameController::DestroyAudio},
      {"GameOverAudio", &GameController::GameOverAudio},
      {"ButtonAudio", &GameController::ButtonAudio},
      {"PathAudio", &GameController::PathAudio},
  };
  return kTable;
}

const std::span<const HandlerBinding> Handlers() {
  static constexpr HandlerBinding kTable[] = {
      {"NewGameEasy", &GameController::NewGameEasy},
      {"NewGameNormal", &GameController::NewGameNormal},
      {"NewGameHard", &GameController::NewGameHard},
      {"Easy", &GameController::Easy},
      {"Normal", &GameController::Normal},
      {"Hard", &GameController::Hard},
      {"NewGame", &GameController::NewGame},
      {"NextBall", &GameController::NextBall},
      {"ShowBall", &GameController::ShowBall},
      {"turn", &GameController::turn},
      {"GameOver", &GameController::GameOver},
      {"SaveUndo", &GameController::SaveUndo},
      {"Undo", &GameController::Undo},
      {"Start", &GameController::Start},
      {"Update", &GameController::Update},
      {"AnimationStep", &GameController::AnimationStep},
      {"DeActivePole", &GameController::DeActivePole},
      {"ActivePole", &GameController::ActivePole},
      {"NewGameMenu", &GameController::NewGameMenu},
      {"NewGameCancel", &GameController::NewGameCancel},
      {"Options", &GameController::Options},
      {"OptionClose", &GameController::OptionClose},
      {"RulesShow", &GameController::RulesShow},
      {"RulesOK", &GameController::RulesOK},
      {"LoadSavePanelActive", &GameController::LoadSavePanelActive},
      {"LSPCancel", &GameController::LSPCancel},
      {"SaveGameCancel", &GameController::SaveGameCancel},
      {"LoadGameCancel", &GameController::LoadGameCancel},
      {"HiScoreOK", &GameController::HiScoreOK},
      {"ExitGameCancel", &GameController::ExitGameCancel},
      {"ExitGame", &GameController::ExitGame},
      {"RatePanelShow", &GameController::RatePanelShow},
      {"RateOK", &GameController::RateOK},
      {"RateLater", &GameController::RateLater},
      {"RateNo", &GameController::RateNo},
      {"Save1", &GameController::Save1},
      {"Save2", &GameController::Save2},
      {"Save3", &GameController::Save3},
      {"Save4", &GameController::Save4},
      {"Load1", &GameController::Load1},
      {"Load2", &GameController::Load2},
      {"Load3", &GameController::Load3},
      {"SaveMenu", &GameController::SaveMenu},
      {"LoadMenu", &GameController::LoadMenu},
      {"HiScoreMenu", &GameController::HiScoreMenu},
      {"SoundButClick", &GameController::SoundButClick},
      {"AnimationButClick", &GameController::AnimationButClick},
      {"LangButClick", &GameController::LangButClick},
      {"LangRus", &GameController::LangRus},
      {"LangEng", &GameController::LangEng},
      {"SoundMute", &GameController::SoundMute},
      {"SoundUnMute", &GameController::SoundUnMute},
  };
  return kTable;
}

host::Label* GameController::*FindLabelField(std::string_view field) {
  for (const LabelField& f : LabelFields()) {
    if (f.field == field) return f.member;
  }
  return nullptr;
}

const HandlerBinding* FindHandler(std::string_view name) {
  for (const HandlerBinding& h : Handlers()) {
    if (h.name == name) return &h;
  }
  return nullptr;
}

void BindScene(GameController& g, host::SceneLookup& scene) {
  for (const LabelField& f : LabelFields()) g.*f.member = scene.FindLabel(f.object);
  for (const PanelField& f : PanelFields()) g.*f.member = scene.FindPanel(f.name);
  for (const ButtonField& f : MainButtons()) g.*f.member = scene.FindButton(f.name);
  for (const SoundField& f : SoundFields()) g.*f.member = scene.FindSound(f.name);
}
