// ninefold-game-script: writes the scenario script that the desktop benchmark plays in the
// real window. The player bot plays a Normal game with animation on, at 60 frames a second
// throughout: a ball is selected and shown for a moment, travels its route, and the board
// is looked at for half a second while bursts fly; every so often a panel is opened, read
// and closed. The script ends by checking the final score and board, so a replay that
// drifted from the bot's game fails instead of measuring some other game.
//
//   ninefold-game-script [--moves N] [--seed S] [--out FILE]   (standard output without --out)
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "game/cell_codes.h"
#include "tools/bot/harness.h"
#include "tools/bot/player.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Frames a person spends looking: at a selection, at the board after a move, at a panel.
constexpr int kSelectionFrames = 8;
constexpr int kLookFrames = 30;
constexpr int kPanelFrames = 45;
constexpr int kPanelEvery = 12;  // moves

// Panels opened in turn, each by the buttons a person presses to reach it.
struct Visit {
  std::string_view open[2];
};
constexpr Visit kVisits[] = {
    {{"HiScoreMenu", ""}},
    {{"LoadSavePanelActive", "SaveMenu"}},
    {{"Options", "RulesShow"}},
    {{"LoadSavePanelActive", "LoadMenu"}},
};

// Each panel's way out, the topmost first.
constexpr std::string_view kExits[][2] = {
    {"RatePanel", "RateLater"},      {"RulesPanel", "RulesOK"},
    {"SavePanel", "SaveGameCancel"}, {"LoadPanel", "LoadGameCancel"},
    {"LoadSavePanel", "LSPCancel"},  {"HiScorePanel", "HiScoreOK"},
    {"OptionsPanel", "OptionClose"},
};

void Look(bot::Harness& h, int frames) {
  for (int i = 0; i < frames; ++i) h.Frame(kFrame);
}

void Press(bot::Harness& h, std::string_view handler) {
  if (!h.Press(handler)) h.Fail("no visible button for " + std::string(handler));
}

void CloseAll(bot::Harness& h) {
  for (int guard = 0; guard < 10 && !h.failed(); ++guard) {
    bool closed = false;
    for (const auto& [panel, exit] : kExits) {
      if (h.app().scene().panel(panel)->shown) {
        Press(h, exit);
        Look(h, kSelectionFrames);
        closed = true;
        break;
      }
    }
    if (!closed) return;
  }
}

void VisitPanel(bot::Harness& h, const Visit& v) {
  for (std::string_view handler : v.open) {
    if (handler.empty()) continue;
    Press(h, handler);
    Look(h, kPanelFrames);
  }
  CloseAll(h);
}

}  // namespace

int main(int argc, char** argv) {
  int moves = 40;
  uint32_t seed = 7;
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i];
    if (a == "--moves") {
      moves = std::atoi(argv[i + 1]);
    } else if (a == "--seed") {
      seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (a == "--out") {
      out = argv[i + 1];
    } else {
      std::cerr << "usage: ninefold-game-script [--moves N] [--seed S] [--out FILE]\n";
      return 2;
    }
  }
  bot::Harness h(seed);
  bot::Player player(bot::Strategy::kGreedy, seed);
  h.Start();
  Look(h, kPanelFrames);  // the difficulty panel of a first start
  Press(h, "NewGameNormal");
  if (!h.controller().anim) {
    Press(h, "Options");
    Look(h, kSelectionFrames);
    Press(h, "AnimationButClick");
    Look(h, kSelectionFrames);
    Press(h, "OptionClose");
  }
  size_t visits = 0;
  for (int m = 0; m < moves && h.controller().ng && !h.failed(); ++m) {
    CloseAll(h);  // the rate prompt may have come up
    const std::optional<bot::Move> move = player.Choose(h.controller().GA);
    if (!move) break;
    h.Tap(move->sx, move->sy);
    Look(h, kSelectionFrames);
    h.Tap(move->fx, move->fy);
    for (int f = 0; h.controller().animball && f < 10000; ++f) h.Frame(kFrame);
    Look(h, kLookFrames);
    if (m % kPanelEvery == kPanelEvery / 2) {
      VisitPanel(h, kVisits[visits++ % std::size(kVisits)]);
    }
  }
  Look(h, kPanelFrames);  // the last bursts, or the game-over panel
  if (h.failed()) {
    std::cerr << "ninefold-game-script: " << h.failure() << std::endl;
    return 1;
  }
  const GameController& g = h.controller();
  int balls = 0;
  for (const auto& column : g.GA) {
    for (int32_t c : column) balls += cell::IsBall(c) ? 1 : 0;
  }
  std::ofstream file;
  if (!out.empty()) file.open(out);
  std::ostream& o = out.empty() ? std::cout : file;
  o << "# A game of the player bot for the desktop benchmark, written by\n"
       "# ninefold-game-script --moves "
    << moves << " --seed " << seed << "; " << h.counts.moves << " moves, " << h.counts.removals
    << " rows removed.\n"
    << h.Script() << "expect score " << g.score << "\nexpect GA.balls " << balls << "\n";
  o.flush();
  if (!o) {
    std::cerr << "ninefold-game-script: cannot write " << out << std::endl;
    return 1;
  }
  return 0;
}
