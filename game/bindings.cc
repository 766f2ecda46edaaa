#include "game/bindings.h"

#include <cassert>

#include "view/scene.h"
#include "view/texts.h"

namespace {

// Scene object of each label field. A switch label is one object reached through two fields.
constexpr LabelField kLabelTable[] = {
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

constexpr PanelField kPanelTable[] = {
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

// In the order the lock operations switch them.
constexpr ButtonField kButtonTable[] = {
    {"NewGameBut", &GameController::NewGameBut},   {"UndoBut", &GameController::UndoBut},
    {"SaveGameBut", &GameController::SaveGameBut}, {"HiScoreBut", &GameController::HiScoreBut},
    {"OptionBut", &GameController::OptionBut},
};

constexpr SoundField kSoundTable[] = {
    {"SelAudio", &GameController::SelAudio},
    {"DestroyAudio", &GameController::DestroyAudio},
    {"GameOverAudio", &GameController::GameOverAudio},
    {"ButtonAudio", &GameController::ButtonAudio},
    {"PathAudio", &GameController::PathAudio},
};

constexpr HandlerBinding kHandlerTable[] = {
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

// ---- Every name that reaches these tables from another table, checked as this unit compiles

// True when each row of `rows` names, through `name`, a row of `table` through `key`.
template <class Rows, class Name, class Table, class Key>
constexpr bool AllNamed(const Rows& rows, Name name, const Table& table, Key key) {
  for (const auto& r : rows) {
    bool found = false;
    for (const auto& t : table) found = found || key(t) == name(r);
    if (!found) return false;
  }
  return true;
}

// True when no two rows of `rows` share a name: a lookup finds the first.
template <class Rows, class Name>
constexpr bool Unique(const Rows& rows, Name name) {
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (name(rows[i]) == name(rows[j])) return false;
    }
  }
  return true;
}

constexpr auto kField = [](const LabelField& f) { return f.field; };
static_assert(Unique(kLabelTable, kField));
static_assert(Unique(kHandlerTable, [](const HandlerBinding& h) { return h.name; }));

// The language operations look the texts' fields up.
static_assert(AllNamed(
    texts::kTranslated, [](const texts::Translated& t) { return t.field; }, kLabelTable, kField));
static_assert(AllNamed(
    texts::kPairs, [](const texts::Pair& p) { return p.read; }, kLabelTable, kField));
static_assert(AllNamed(
    texts::kPairs, [](const texts::Pair& p) { return p.write; }, kLabelTable, kField));

// A press on a scene button runs the handler it names.
static_assert(AllNamed(
    scene::kButtons, [](const scene::ButtonDesc& b) { return b.handler; }, kHandlerTable,
    [](const HandlerBinding& h) { return h.name; }));

// BindScene finds each field's object among those the scene declares, which every host builds.
static_assert(AllNamed(
    kLabelTable, [](const LabelField& f) { return f.object; }, scene::kLabels,
    [](const scene::LabelDesc& l) { return l.name; }));
static_assert(AllNamed(
    kPanelTable, [](const PanelField& f) { return f.name; }, scene::kPanels,
    [](const scene::PanelDesc& p) { return p.name; }));
static_assert(AllNamed(
    kButtonTable, [](const ButtonField& f) { return f.name; }, scene::kButtons,
    [](const scene::ButtonDesc& b) { return b.name; }));
static_assert(AllNamed(
    kSoundTable, [](const SoundField& f) { return f.name; }, scene::kSounds,
    [](std::string_view name) { return name; }));

}  // namespace

const std::span<const LabelField> LabelFields() { return kLabelTable; }
const std::span<const PanelField> PanelFields() { return kPanelTable; }
const std::span<const ButtonField> MainButtons() { return kButtonTable; }
const std::span<const SoundField> SoundFields() { return kSoundTable; }
const std::span<const HandlerBinding> Handlers() { return kHandlerTable; }

host::Label* GameController::*FindLabelField(std::string_view field) {
  for (const LabelField& f : kLabelTable) {
    if (f.field == field) return f.member;
  }
  return nullptr;
}

const HandlerBinding* FindHandler(std::string_view name) {
  for (const HandlerBinding& h : kHandlerTable) {
    if (h.name == name) return &h;
  }
  return nullptr;
}

// The scene's description holds every object (checked above); a null here is a host that
// did not build one.
void BindScene(GameController& g, host::SceneLookup& scene) {
  for (const LabelField& f : kLabelTable) {
    g.*f.member = scene.FindLabel(f.object);
    assert(g.*f.member != nullptr);
  }
  for (const PanelField& f : kPanelTable) {
    g.*f.member = scene.FindPanel(f.name);
    assert(g.*f.member != nullptr);
  }
  for (const ButtonField& f : kButtonTable) {
    g.*f.member = scene.FindButton(f.name);
    assert(g.*f.member != nullptr);
  }
  for (const SoundField& f : kSoundTable) {
    g.*f.member = scene.FindSound(f.name);
    assert(g.*f.member != nullptr);
  }
}
