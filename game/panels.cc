// Panels and the input lock. The lock is one flag, not a count: any unlock releases it,
// whatever panels are still shown. Handlers check nothing and run their steps as they are.
#include "game/bindings.h"
#include "game/game_controller.h"
#include "persistence/keys.h"

namespace {

// MainButtons() lists pointers to members, so g.*b.member picks this controller's own button for
// each entry.
void SwitchMainButtons(GameController& g, bool on) {
  for (const ButtonField& b : MainButtons()) (g.*b.member)->SetInteractable(on);
}

}  // namespace

// CellClick returns at once while GO is true, which stops selecting and moving balls; the main
// buttons are switched off as well because the handlers do not look at GO.
void GameController::DeActivePole() {
  GO = true;
  SwitchMainButtons(*this, false);
}

void GameController::ActivePole() {
  GO = false;
  SwitchMainButtons(*this, true);
}

void GameController::NewGameMenu() {
  NewGamePanel->SetShown(true);
  DeActivePole();
}

void GameController::NewGameCancel() {
  NewGamePanel->SetShown(false);
  ActivePole();
}

void GameController::Options() {
  DeActivePole();
  OptionsPanel->SetShown(true);
}

void GameController::OptionClose() {
  ActivePole();
  OptionsPanel->SetShown(false);
}

// Swaps the panels without touching the lock: the one taken by Options stays held until
// OptionClose, so RulesOK has to lead back to the options panel.
void GameController::RulesShow() {
  OptionsPanel->SetShown(false);
  RulesPanel->SetShown(true);
}

void GameController::RulesOK() {
  RulesPanel->SetShown(false);
  OptionsPanel->SetShown(true);
}

void GameController::LoadSavePanelActive() {
  DeActivePole();
  LoadSavePanel->SetShown(true);
}

void GameController::LSPCancel() {
  LoadSavePanel->SetShown(false);
  ActivePole();
}

void GameController::SaveGameCancel() {
  ActivePole();
  SavePanel->SetShown(false);
}

void GameController::LoadGameCancel() {
  ActivePole();
  LoadPanel->SetShown(false);
}

void GameController::HiScoreOK() {
  ActivePole();
  HiScorePanel->SetShown(false);
}

void GameController::ExitGameCancel() {
  ActivePole();
  ExitGamePanel->SetShown(false);
}

void GameController::ExitGame() { host.device.Quit(); }

void GameController::RatePanelShow() {
  DeActivePole();
  RatePanel->SetShown(true);
}

// The answer is stored and flushed before OpenUrl, since the player may leave for the page and not
// come back.
void GameController::RateOK() {
  keys::kRated.Set(host.prefs, keys::kYes);
  host.prefs.Flush();
  rateb = true;
  RatePanel->SetShown(false);
  ActivePole();
  host.device.OpenUrl(storePage);
}

// Stores nothing, so this answer lasts for the current run only: Start sets rateb again only when
// kRated reads kYes.
void GameController::RateLater() {
  rateb = true;
  RatePanel->SetShown(false);
  ActivePole();
}

// Writes the same kYes as RateOK, so Start treats a refusal like a rating.
void GameController::RateNo() {
  keys::kRated.Set(host.prefs, keys::kYes);
  host.prefs.Flush();
  rateb = true;
  RatePanel->SetShown(false);
  ActivePole();
}
