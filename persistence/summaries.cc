// Slot and best-score summaries, read from the stored keys each time a panel opens and
// written in the language current then.
#include "game/difficulty.h"
#include "game/format.h"
#include "game/game_controller.h"
#include "persistence/keys.h"
#include "view/texts.h"

// Both the save and the load panel fill their labels here, so the two show the same wording. All
// three slots are rewritten on each call, and an empty slot takes the same path, with whatever its
// keys give.
void GameController::FillSummaries(const std::array<SlotLabels, 3>& slots) {
  const bool english = LanEng;
  host::Preferences& p = host.prefs;
  for (int32_t s = 1; s <= 3; ++s) {
    const int32_t slotScore = keys::kSlotScore.Get(p, {s});
    const int32_t balls = keys::kSlotBalls.Get(p, {s});
    const int32_t time = keys::kSlotTime.Get(p, {s});
    const int32_t diff = keys::kSlotDifficulty.Get(p, {s});
    // Slots count from 1 and the array from 0, so slot 3 takes slots[2]. The names bind by
    // position: callers must list score, balls, time and difficulty in that order, or a text lands
    // on the wrong label.
    const auto& [scoreLabel, ballLabel, timeLabel, diffLabel] = slots[static_cast<size_t>(s - 1)];
    scoreLabel->SetText(
        TextBuffer{}.Append(texts::kSummaryScore.In(english)).Score(slotScore).view());
    ballLabel->SetText(TextBuffer{}.Append(texts::kSummaryBalls.In(english)).Decimal(balls).view());
    timeLabel->SetText(TextBuffer{}.Append(texts::kSummaryTime.In(english)).Clock(time).view());
    // A code no difficulty has leaves the label as it was.
    if (const Difficulty* d = FindDifficulty(diff)) diffLabel->SetText(d->name.In(english));
  }
}

void GameController::SaveMenu() {
  LoadSavePanel->SetShown(false);
  // Filled before the panel is shown, so it appears with current texts.
  FillSummaries({{{B1TextScore, B1TextBalls, B1TextTime, B1TextDiff},
                  {B2TextScore, B2TextBalls, B2TextTime, B2TextDiff},
                  {B3TextScore, B3TextBalls, B3TextTime, B3TextDiff}}});
  SavePanel->SetShown(true);
}

void GameController::LoadMenu() {
  LoadSavePanel->SetShown(false);
  FillSummaries({{{LB1TextScore, LB1TextBalls, LB1TextTime, LB1TextDiff},
                  {LB2TextScore, LB2TextBalls, LB2TextTime, LB2TextDiff},
                  {LB3TextScore, LB3TextBalls, LB3TextTime, LB3TextDiff}}});
  LoadPanel->SetShown(true);
}

// Row i takes entry i of kDifficulties, so that table's order is the order on the panel. It must
// not grow past three entries without another label, as rows[i] would then read beyond the array.
void GameController::HiScoreMenu() {
  DeActivePole();
  const bool english = LanEng;
  host::Label* rows[3] = {Text1HiScore, Text2HiScore, Text3HiScore};
  for (size_t i = 0; i < kDifficulties.size(); ++i) {
    const Difficulty& d = kDifficulties[i];
    const int32_t best = d.bestScore.Get(host.prefs);
    const int32_t time = d.bestTime.Get(host.prefs);
    rows[i]->SetText(TextBuffer{}
                         .Append(texts::kRowScore.In(english))
                         .Score(best)
                         .Append(texts::kRowTime.In(english))
                         .Clock(time)
                         .view());
  }
  HiScorePanel->SetShown(true);
}
