/*
 * Judges a running game after an event and answers with a description of the first broken rule, or
 * an empty string. The state is first checked by itself: codes, coming balls, views, buttons and
 * score label must agree. Then it is compared with `before_`, the state captured before the event,
 * which therefore has to be taken anew for each event. A completed undo has a check of its own,
 * other events must account for any change of board and score, and events that rewrote the game
 * skip that comparison. CheckSlot stands apart and compares a saved slot with the game.
 */
#include "tools/bot/checker.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/bindings.h"
#include "game/cell_codes.h"
#include "game/difficulty.h"
#include "game/format.h"
#include "persistence/keys.h"
#include "view/scene.h"

namespace bot {

namespace {

// A broken rule's description; built only when one breaks, since checks run every event.
template <class... Parts>
std::string Why(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// The cast is unchecked, so it holds only on a host whose sounds are model::Sound. The play counts
// serve as event counters, since the game keeps none of its own here.
int Plays(host::SoundSource* s) { return static_cast<const model::Sound*>(s)->plays; }

// The cell codes of a difficulty: free, its ball colours, its coming balls.
bool InTable(int32_t code, int32_t maxBall) {
  // The upper bound is exclusive: difficulty 7 has the balls 1 to 6 and the coming balls 11 to 16.
  return code == 0 || (code >= 1 && code < maxBall) ||
         (code >= cell::Coming(1) && code < cell::Coming(maxBall));
}

int32_t CountBalls(const Grid<int32_t>& board) {
  int32_t n = 0;
  for (const auto& column : board) {
    for (int32_t code : column) n += cell::IsDrawnBall(code) ? 1 : 0;
  }
  return n;
}

int32_t CountComing(const std::array<TSh, 3>& coming) {
  int32_t n = 0;
  // A zero code marks an unused entry, whatever its x and y hold.
  for (const TSh& t : coming) n += t.c != 0 ? 1 : 0;
  return n;
}

bool Same(const TSh& a, const TSh& b) { return a.x == b.x && a.y == b.y && a.c == b.c; }
bool Same(host::Vec3 a, host::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Can `removed` balls, taken away in `parts` removals of five or more each, score `points`?
bool Scores(int32_t removed, int32_t parts, int32_t points) {
  // With no removal left, nothing may remain to explain. This also ends the recursion.
  if (parts == 0) return removed == 0 && points == 0;
  // Tries each size for one removal, leaving five balls for each of the others. For 11 balls, 2
  // removals and 116 points, k = 5 takes 50 and leaves 6 balls for 66 points, which one removal of
  // six scores, so the answer is true. A negative `removed` runs no step and gives false.
  for (int32_t k = 5; k <= removed - 5 * (parts - 1); ++k) {
    if (Points(k) <= points && Scores(removed - k, parts - 1, points - Points(k))) return true;
  }
  return false;
}

std::string BoardText(const Grid<int32_t>& board) {
  std::ostringstream out;
  for (int x = 0; x < 9; ++x) {
    out << "\n   ";
    for (int y = 0; y < 9; ++y) out << ' ' << board[x][y];
  }
  return out.str();
}

std::string ComingText(const std::array<TSh, 3>& coming) {
  std::ostringstream out;
  for (const TSh& t : coming) out << ' ' << t.x << ',' << t.y << ',' << t.c;
  return out.str();
}

int32_t DurableInt(stored::View durable, std::string_view key, int32_t fallback) {
  return stored::GetInt(durable, key, fallback);
}

}  // namespace

bool SameComing(const std::array<TSh, 3>& a, const std::array<TSh, 3>& b) {
  // Compares entry by entry, so the same three balls in another order count as a change.
  return Same(a[0], b[0]) && Same(a[1], b[1]) && Same(a[2], b[2]);
}

int64_t PlaySeconds(const GameController& g) {
  // TimeC is in whole seconds of the same clock, so the time now is rounded down before
  // subtracting.
  return static_cast<int64_t>(std::floor(g.host.clock.Now())) - g.TimeC;
}

// A save within the first second records 1, not 0.
int64_t SavedPlaySeconds(const GameController& g) { return std::max<int64_t>(PlaySeconds(g), 1); }

bool AnyPanelShown(const GameController& g) {
  for (const PanelField& f : PanelFields()) {
    // Walks the table of bound panels, so a panel added there is covered here without a change.
    if ((g.*f.member)->Shown()) return true;
  }
  return false;
}

int32_t Points(int32_t removed) {
  // Indexed by the number of balls, with ten or more sharing the last entry: 5 give 50, 6 give 66,
  // 9 give 180 and 12 give 360. The number must not be negative.
  constexpr int32_t kPerBall[] = {10, 10, 10, 10, 10, 10, 11, 14, 17, 20, 30};
  return removed * kPerBall[removed < 10 ? removed : 10];
}

// Copies what the change checks compare. A new rule about a change needs its field added here, or
// before and after can't be told apart.
State Capture(headless::App& app) {
  const GameController& g = app.controller();
  State s;
  s.GA = g.GA;
  s.GAU = g.GAU;
  s.TriShara = g.TriShara;
  s.TriSharau = g.TriSharau;
  s.TempGA = g.TempGA;
  s.score = g.score;
  s.scoreu = g.scoreu;
  s.ucol = g.ucol;
  s.MaxBall = g.MaxBall;
  s.anint = g.anint;
  s.animcolv = g.animcolv;
  s.ng = g.ng;
  s.bundo = g.bundo;
  s.animball = g.animball;
  s.GO = g.GO;
  s.isActive = g.isActive;
  s.target = g.target;
  // Counted by sound: one play of DestroyAudio stands for a removal and one of PathAudio for an
  // attempted move.
  s.removals = Plays(g.DestroyAudio);
  s.attempts = Plays(g.PathAudio);
  return s;
}

std::string Checker::CheckState(headless::App& app) {
  GameController& g = app.controller();
  model::SceneModel& scene = app.scene();
  // Comes first because the ranges below are computed from MaxBall, and After later uses the found
  // difficulty without testing it.
  if (FindDifficulty(g.MaxBall) == nullptr) {
    return Why("MaxBall ", g.MaxBall, " is no difficulty");
  }
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const int32_t code = g.GA[x][y];
      if (!InTable(code, g.MaxBall)) {
        return Why("GA[", x, ",", y, "] = ", code, " is no cell code of difficulty ", g.MaxBall);
      }
      if (!cell::IsDrawnComing(code)) continue;
      bool announced = false;
      // Position and code must both match: a coming ball of the right colour on the wrong cell is
      // not announced.
      for (const TSh& t : g.TriShara) announced = announced || Same(t, {x, y, code});
      if (!announced) {
        return Why("GA[", x, ",", y, "] shows coming ball ", code,
                   " that TriShara does not hold:", ComingText(g.TriShara));
      }
    }
  }
  for (size_t k = 0; k < 3; ++k) {
    const TSh& t = g.TriShara[k];
    if (t.c == 0) continue;
    // The position must be in range before it is used as an index into GA just below.
    if (t.c < cell::Coming(1) || t.c >= cell::Coming(g.MaxBall) || t.x < 0 || t.x > 8 || t.y < 0 ||
        t.y > 8) {
      return Why("TriShara[", k, "] = ", t.x, ",", t.y, ",", t.c, " is no coming ball");
    }
    const int32_t v = g.GA[t.x][t.y];
    // Shown, hidden (too few free cells when drawn), or covered by a ball moved there.
    if (v != t.c && v != 0 && !cell::IsDrawnBall(v)) {
      return Why("TriShara[", k, "] is at a cell holding ", v);
    }
    // Looks at earlier entries only, so each pair is compared once.
    for (size_t j = 0; j < k; ++j) {
      const TSh& o = g.TriShara[j];
      if (o.c != 0 && o.x == t.x && o.y == t.y) {
        return Why("TriShara[", j, "] and [", k, "] share a cell");
      }
    }
  }

  // Every view shows its cell, at home, unless it is the ball on its way.
  const bool selected = g.isActive.z == 1 && !g.animball;
  const int sx = static_cast<int>(g.isActive.x), sy = static_cast<int>(g.isActive.y);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const int32_t code = g.GA[x][y];
      const block& b = app.world().cell(x, y);
      const model::Cell& c = scene.cell(x, y);
      // The route starts at TempGA[1], and the ball travels as the view of the cell it left. That
      // one view may be away from home and must be on the moving layer.
      const bool moving = g.animball && g.TempGA[1].x == x && g.TempGA[1].y == y;
      if (b.Sp != code) {
        return Why("view[", x, ",", y, "] shows ", b.Sp, " where GA holds ", code);
      }
      // A fresh view has no sprite yet: it draws nothing until it is told a code.
      const bool drawn = c.tint.a != 0 && c.sprite >= 0;
      // Drawn and occupied must go together, so this catches both a ghost on a free cell and an
      // invisible ball.
      if (drawn != (code != 0)) {
        return Why("view[", x, ",", y, "] is ", (code == 0 ? "drawn" : "hidden"), " with GA ",
                   code);
      }
      // An exact comparison: a view that moved has to be set back on its cell's position, not
      // merely near it.
      if (!moving && !Same(c.position, scene::CellPosition(x, y))) {
        return Why("view[", x, ",", y, "] stands at ", c.position.x, ",", c.position.y,
                   ", away from its cell, and no ball moves from there");
      }
      if (c.layer != (moving ? scene::kMoveBallLayer : scene::kBallLayer)) {
        return Why("view[", x, ",", y, "] is on layer ", c.layer);
      }
      if (cell::IsDrawnBall(code)) {
        // Colours start at 1 and sprites at an offset of 0, so ball 1 uses the first sprite of its
        // set.
        const bool shownSelected = c.sprite == scene::kSelectedSprite + code - 1;
        const bool isSelected = selected && x == sx && y == sy;
        if (c.sprite != scene::kBallSprite + code - 1 && !shownSelected) {
          return Why("view[", x, ",", y, "] draws sprite ", c.sprite, " for ball ", code);
        }
        // Works both ways: the selected ball must look selected and no other may. While a ball
        // moves `selected` is false, so even that ball must show its plain sprite.
        if (shownSelected != isSelected) {
          return Why("view[", x, ",", y, "] is ", (shownSelected ? "" : "not "),
                     "drawn selected, selection ", g.isActive.x, ",", g.isActive.y, ",",
                     g.isActive.z);
        }
      } else if (cell::IsDrawnComing(code) &&
                 c.sprite != scene::kSmallSprite + cell::ColourOf(code) - 1) {
        return Why("view[", x, ",", y, "] draws sprite ", c.sprite, " for coming ball ", code);
      }
    }
  }
  if (selected && !cell::IsDrawnBall(g.GA[sx][sy])) {
    return Why("the selection ", sx, ",", sy, " holds no ball");
  }

  // An idle game without a panel is the one case where the lock is certain. The main buttons must
  // then be on exactly when GO is off, so equality is the error.
  if (!g.animball && !AnyPanelShown(g)) {
    for (const ButtonField& f : MainButtons()) {
      if ((g.*f.member)->Interactable() == g.GO) {
        return Why("no panel is open and no ball moves, GO is ", g.GO, " and ", f.name, " is ",
                   (g.GO ? "on" : "off"));
      }
    }
  }
  // Formats the score with the game's own formatter, so 50 is expected as "0000050".
  if (g.ScoreText->Text() != TextBuffer{}.Score(g.score).view()) {
    return Why("score label '", g.ScoreText->Text(), "' for score ", g.score);
  }
  return {};
}

// Only a move that found its route takes the snapshot, of the position it was tapped in; a
// tap that moves nothing leaves the snapshot and the undo it allows as they were.
std::string Checker::CheckSnapshot(const State& now, const EventInfo& e) const {
  const State& b = before_;
  // True if any part of the snapshot differs. A move that stores the same values again goes
  // unnoticed, which does no harm as the second test below compares the content.
  const bool retaken =
      now.GAU != b.GAU || !SameComing(now.TriSharau, b.TriSharau) || now.scoreu != b.scoreu;
  // An attempt alone does not count as a move. The ball must also be on its way, or the board
  // already changed, as it is when moves happen at once.
  const bool moved = e.kind == EventInfo::kTap && !b.animball && now.attempts > b.attempts &&
                     (now.animball || now.GA != b.GA);
  if (retaken && !moved) return "the undo snapshot changed, and no move found its route";
  // Compares the snapshot with the state before the tap, which catches one taken after the ball
  // had left or the points were added.
  if (moved &&
      (now.GAU != b.GA || !SameComing(now.TriSharau, b.TriShara) || now.scoreu != b.score)) {
    return Why("the move's snapshot is not the position it was tapped in:", BoardText(now.GAU),
               "\n  expected:", BoardText(b.GA));
  }
  if (e.kind == EventInfo::kTap && !moved && now.bundo != b.bundo) {
    return "a tap that moved nothing changed whether an undo is allowed";
  }
  return {};
}

std::string Checker::CheckChange(const State& now, const EventInfo& e) const {
  const State& b = before_;
  // After returns before this check for events that rewrote the game, so a new difficulty is still
  // allowed there.
  if (now.MaxBall != b.MaxBall) {
    return Why("MaxBall changed from ", b.MaxBall, " to ", now.MaxBall);
  }
  if (std::string fail = CheckSnapshot(now, e); !fail.empty()) return fail;
  if (e.kind == EventInfo::kTap && b.animball) {
    bool route = true;
    // The route is in entries 1 to animcolv. What lies beyond is left over and may differ.
    for (int32_t i = 1; i <= b.animcolv && i < 81; ++i) {
      route = route && now.TempGA[i].x == b.TempGA[i].x && now.TempGA[i].y == b.TempGA[i].y;
    }
    if (now.GA != b.GA || !Same(now.isActive, b.isActive) || !Same(now.target, b.target) ||
        now.anint != b.anint || now.animcolv != b.animcolv || !route ||
        now.attempts != b.attempts) {
      return "a tap while a ball moves changed the move or the selection";
    }
  }
  const bool boardChanged = now.GA != b.GA || !SameComing(now.TriShara, b.TriShara);
  // Buttons may still do other things during a move, but the board, the coming balls and the score
  // belong to the move.
  if (e.kind == EventInfo::kPress && b.animball && (boardChanged || now.score != b.score)) {
    return Why("pressing ", e.handler, " while a ball moves changed the board");
  }
  if (!boardChanged) {
    if (now.score != b.score || now.removals != b.removals) {
      return Why("score ", b.score, " -> ", now.score, " without a change of the board");
    }
    return {};
  }
  // A move ends in one of two ways: within the tap itself, or in the frame in which its animation
  // stops.
  const bool moveEnded =
      (e.kind == EventInfo::kTap && !b.animball && !now.animball && now.attempts > b.attempts) ||
      (e.kind == EventInfo::kFrame && b.animball && !now.animball);
  if (!moveEnded) return "the board changed, and no move ended";

  const int32_t balls = CountBalls(b.GA), after = CountBalls(now.GA);
  const int32_t removals = now.removals - b.removals, points = now.score - b.score;
  const int32_t coming = CountComing(b.TriShara);
  if (points < 0) {
    return Why("score fell from ", b.score, " to ", now.score);
  }
  bool explained = false;
  // How many coming balls became balls is not recorded, so each number from none to all is tried.
  // With 20 balls before, 18 after, 3 coming and one removal for 50 points, added = 3 gives 5
  // removed, and Points(5) is 50. Without a removal, the balls must balance exactly and no points
  // may appear.
  for (int32_t added = 0; added <= coming && !explained; ++added) {
    const int32_t removed = balls + added - after;
    explained = removals == 0 ? removed == 0 && points == 0 : Scores(removed, removals, points);
  }
  if (!explained) {
    return Why("balls ", balls, " -> ", after, " with ", removals, " removals for ", points,
               " points and ", coming, " coming balls", "\n  before:", BoardText(b.GA),
               "\n  after:", BoardText(now.GA));
  }
  return {};
}

std::string Checker::CheckUndo(const State& now) const {
  const State& b = before_;
  // With a snapshot and a count of 10 the result is 9. A count of 0 gives 10 with or without a
  // snapshot, and 5 without one stays 5.
  const int32_t ucol = b.bundo && b.ucol >= 1 ? b.ucol - 1 : b.ucol <= 0 ? 10 : b.ucol;
  if (now.ucol != ucol) {
    return Why("undo count ", b.ucol, " -> ", now.ucol, ", expected ", ucol);
  }
  // The snapshot is read from the state before the undo, and `bundo` must be off afterwards so
  // that it can't be restored twice.
  if (b.bundo) {
    if (now.GA != b.GAU || !SameComing(now.TriShara, b.TriSharau) || now.score != b.scoreu ||
        now.bundo) {
      return Why("undo did not restore the snapshot:", BoardText(now.GA),
                 "\n  expected:", BoardText(b.GAU), "\n  coming", ComingText(now.TriShara),
                 " expected", ComingText(b.TriSharau));
    }
  } else if (now.GA != b.GA || !SameComing(now.TriShara, b.TriShara) || now.score != b.score) {
    return "undo with nothing to undo changed the game";
  }
  return {};
}

std::string Checker::After(headless::App& app, stored::View durable, const EventInfo& e) {
  // Runs for every kind of event, so even a new or loaded game must leave a consistent state.
  std::string fail = CheckState(app);
  if (!fail.empty()) return fail;
  const State now = Capture(app);
  // An undo pressed while a ball moves, or one whose handler did not run, goes to CheckChange
  // instead, where it may not alter the board.
  if (e.kind == EventInfo::kPress && e.handler == "Undo" && e.ran && !before_.animball) {
    fail = CheckUndo(now);
    // The fallback of -1 can't match, since a count that passed CheckUndo is 0 or more. An
    // unchanged count need not have been written.
    if (fail.empty() && now.ucol != before_.ucol &&
        DurableInt(durable, keys::kUndosLeft.name, -1) != now.ucol) {
      fail = "the undo count is not stored";
    }
    return fail;
  }
  if (e.kind == EventInfo::kStart &&
      DurableInt(durable, keys::kAutoSave.name, keys::kAutoSave.fallback) != 1) {
    const GameController& g = app.controller();
    if (now.ng || !g.NewGamePanel->Shown() || !g.GO) {
      return "a start with no game to resume did not ask for a new one";
    }
  }
  // The board was replaced as a whole, so the state before says nothing about what it should be
  // now.
  if (e.rewrote) return {};
  fail = CheckChange(now, e);
  if (!fail.empty()) return fail;
  // The running flag going off marks the end of the game. The board must be full by then, the
  // panel open and the lock on.
  if (before_.ng && !now.ng) {
    GameController& g = app.controller();
    for (const auto& column : now.GA) {
      for (int32_t code : column) {
        if (code == 0) return "the game ended with a free cell left";
      }
    }
    if (!g.GameOverPanel->Shown() || !g.GO) return "the game ended without its panel and lock";
    // A finished game must not be marked for resuming, or the next start would bring back a full
    // board.
    if (DurableInt(durable, keys::kAutoSave.name, keys::kAutoSave.fallback) == 1) {
      return "the game ended, and the next start would resume it";
    }
    const std::string_view key = FindDifficulty(g.MaxBall)->bestScore.name;
    // The stored best may be higher from an earlier game, but not lower than this score.
    if (DurableInt(durable, key, 0) < now.score) {
      return "the game ended above the stored " + std::string(key);
    }
  }
  return {};
}

// Call it right after a save, before the clock or the board moves on, since it compares the slot
// with the game as it is now.
std::string Checker::CheckSlot(headless::App& app, stored::View durable, int slot) {
  const GameController& g = app.controller();
  const int32_t s = slot;
  int32_t free = 0;
  for (int32_t x = 0; x < 9; ++x) {
    for (int32_t y = 0; y < 9; ++y) {
      // A missing key reads as 0, so an unwritten cell passes as free but fails where the game has
      // a ball.
      const int32_t v = DurableInt(durable, SlotKey(keys::kSlotCell.prefix, {s, x, y}), 0);
      free += g.GA[x][y] == 0 ? 1 : 0;
      if (v != g.GA[x][y]) {
        return Why("slot ", s, " holds ", v, " at ", x, ",", y, ", the game ", g.GA[x][y]);
      }
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    const TSh stored{DurableInt(durable, SlotKey(keys::kSlotComingX.prefix, {s, k}), 0),
                     DurableInt(durable, SlotKey(keys::kSlotComingY.prefix, {s, k}), 0),
                     DurableInt(durable, SlotKey(keys::kSlotComingCode.prefix, {s, k}), 0)};
    if (!Same(stored, g.TriShara[static_cast<size_t>(k)])) {
      return Why("slot ", s, " holds coming ball ", k, " as ", stored.x, ",", stored.y, ",",
                 stored.c, ComingText(g.TriShara));
    }
  }
  // The saved time is worked out again from the clock, with the same minimum of one second.
  const int64_t elapsed = SavedPlaySeconds(g);
  // The stored ball count covers all cells that are not free, coming balls included: 3 balls and 3
  // coming balls leave 75 free, and 81 - 75 is 6.
  if (DurableInt(durable, SlotKey(keys::kSlotScore.prefix, {s}), 0) != g.score ||
      DurableInt(durable, SlotKey(keys::kSlotDifficulty.prefix, {s}),
                 keys::kSlotDifficulty.fallback) != g.MaxBall ||
      DurableInt(durable, SlotKey(keys::kSlotTime.prefix, {s}), 0) != elapsed ||
      DurableInt(durable, SlotKey(keys::kSlotBalls.prefix, {s}), 0) != 81 - free) {
    return Why("slot ", s, " holds score, difficulty, time or ball count other than the game's");
  }
  return {};
}

}  // namespace bot
