/*
 * Compares the game with what was last read and passes on the differences, then takes activations
 * back from the page. Mirror::Update hands changed buttons and cells to a Layer, while
 * Watcher::Read boils a frame down to a Changes value that Say turns into words and VibrationMs
 * into a buzz length. Mirror and Watcher keep separate copies of the earlier state, and each
 * treats its first call specially. PressFromPage and TapFromPage check reach again before they
 * act, since the page may lag behind the game.
 */
#include "platform/common/accessibility.h"

#include <algorithm>

#include "game/cell_codes.h"
#include "persistence/keys.h"
#include "platform/common/keyboard.h"
#include "platform/common/press.h"
#include "platform/common/spoken.h"

namespace a11y {

namespace {

constexpr int kRemovalBuzzMs = 40;
constexpr int kGameOverBuzzMs = 200;

// Shared edges count as inside: a label spanning 10 to 60 lies within a button spanning 10 to 60.
bool Inside(const scene::Rect& inner, const scene::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// A label's lines read as one.
void AppendSpoken(std::string_view text, std::string& out) {
  for (char c : text) out += c == '\n' ? ' ' : c;
}

constexpr size_t kButtonCount = scene::kButtons.size();

bool SameView(const art::Viewport& a, const art::Viewport& b) {
  return model::SameBits(a.width, b.width) && model::SameBits(a.height, b.height) &&
         model::SameBits(a.cameraSize, b.cameraSize) && a.arrangement == b.arrangement;
}

// Its caption; or its fixed text or a name of ours, then what the other labels drawn on it
// say (a slot's summary).
void ButtonName(size_t index, const Mirror::Sources& from, bool english, std::string& out) {
  const scene::ButtonDesc& b = scene::kButtons[index];
  out.clear();
  if (!b.caption.empty()) {
    // FindSources puts the caption's label first and adds no other for such a button, so labels[0]
    // is the whole name.
    AppendSpoken(from.labels[0]->text, out);
    return;
  }
  out += b.text.empty() ? spoken::ButtonNameOf(b.name, english) : b.text;
  for (size_t i = 0; i < from.labelCount; ++i) {
    const std::string& text = from.labels[i]->text;
    // Skipped before the comma is added, so texts A, empty and B after a name X read "X, A, B".
    if (text.empty() || text == texts::kNoDifficulty) continue;
    out += ", ";
    AppendSpoken(text, out);
  }
}

int32_t Balls(const Grid<int32_t>& board) {
  int32_t n = 0;
  for (const auto& row : board)
    n += static_cast<int32_t>(std::count_if(row.begin(), row.end(), cell::IsBall));
  return n;
}

bool SameComing(const std::array<TSh, 3>& a, const std::array<TSh, 3>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const TSh& p, const TSh& q) {
    return p.x == q.x && p.y == q.y && p.c == q.c;
  });
}

}  // namespace

// Appends to labelCount without resetting it, so it must run once per mirror; Update sees to that
// with first_. The pointers it stores are used on later updates, so the mirror must stay with one
// scene whose buttons and labels do not move.
void Mirror::FindSources(const model::SceneModel& scene) {
  for (size_t i = 0; i < kButtonCount; ++i) {
    const scene::ButtonDesc& b = scene::kButtons[i];
    Sources& s = sources_[i];
    s.button = scene.button(b.name);
    if (!b.caption.empty()) {
      s.labels[s.labelCount++] = scene.label(b.caption);
      continue;
    }
    for (const scene::LabelDesc& l : scene::kLabels) {
      // Matching uses the tall layout's rectangles whatever the current view is, since only the
      // pairing matters here. Labels beyond the array's four places are left out.
      if (l.panel == b.panel && Inside(l.tall, b.tall) && s.labelCount < s.labels.size()) {
        s.labels[s.labelCount++] = scene.label(l.name);
      }
    }
  }
}

bool Mirror::Update(base::Run& run, const art::Viewport& view, Layer& layer) {
  const model::SceneModel& scene = run.scene();
  if (first_) FindSources(scene);
  const GameController& g = run.controller();
  const bool english = g.LanEng;
  // The board lives in the controller, so it is compared on its own beside the scene's version.
  if (!first_ && scene.version() == version_ && english == english_ && g.GA == board_ &&
      SameView(view, view_)) {
    return false;
  }
  version_ = scene.version();
  board_ = g.GA;
  view_ = view;
  const scene::PanelDesc* top = scene.ShownPanels().top();
  const bool boardReachable = top == nullptr;
  bool changed = first_ || english != english_ || boardReachable != boardReachable_;
  if (changed) layer.Board(boardReachable, spoken::kBoard.In(english), english);
  // Only the panel shown last is within reach, so only its start matters.
  const scene::ButtonDesc* start = top != nullptr ? base::FocusStart(scene, *top) : nullptr;
  std::array<bool, kButtonCount> on{};
  for (size_t i = 0; i < kButtonCount; ++i) on[i] = sources_[i].button->on;
  for (size_t i = 0; i < kButtonCount; ++i) {
    const scene::ButtonDesc& d = scene::kButtons[i];
    // The same rectangle the painter draws the button in and hit testing finds it by.
    scratch_.rect = view.Of(d);
    ButtonName(i, sources_[i], english, scratch_.name);
    scratch_.on = on[i];
    scratch_.reachable = art::Reachable(top, d);
    // Compares addresses, so FocusStart has to return an element of scene::kButtons and not a
    // copy.
    scratch_.startsPanel = &d == start;
    // A button's view holds its name, so a change of language that alters the name shows up in
    // this comparison.
    if (first_ || !(scratch_ == buttons_[i])) {
      // The swap keeps the new view and leaves the old one in scratch_, whose string storage the
      // next button can reuse. Nothing stale leaks through, because each round sets all five
      // fields before comparing.
      std::swap(buttons_[i], scratch_);
      layer.Button(i, buttons_[i]);
      changed = true;
    }
  }
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // The board's square, as the painter draws it; a selected ball shows its own picture.
      const model::Cell& c = scene.cell(x, y);
      // A cell counts as selected only if its picture is visible at all and comes from the range
      // of selected sprites.
      const CellView now{
          view.CellSquare(scene::CellPosition(x, y)), g.GA[x][y],
          c.tint.a > 0 && c.sprite >= scene::kSelectedSprite && c.sprite < scene::kSpriteCount};
      // Column by column: cell (2, 5) is entry 23.
      CellView& was = cells_[static_cast<size_t>(x * 9 + y)];
      // CellView does not hold the spoken label, so the language is tested separately; otherwise
      // unchanged cells would keep labels in the old language.
      if (!first_ && now == was && english == english_) continue;
      was = now;
      label_.clear();
      spoken::CellLabel(x, y, now.code, now.selected, english, label_);
      layer.Cell(x, y, now.rect, label_);
      changed = true;
    }
  }
  first_ = false;
  // Stored only now, because the button and cell loops above still need the previous language to
  // compare with.
  english_ = english;
  boardReachable_ = boardReachable;
  return changed;
}

// Works by differences: the current state is set against the fields of the previous reading, which
// are overwritten only at the end. Skipping a frame merges its changes into the next reading.
Changes Watcher::Read(base::Run& run) {
  const model::SceneModel& scene = run.scene();
  const GameController& g = run.controller();
  const int destroyPlays = scene.Plays("DestroyAudio");
  const int pathPlays = scene.Plays("PathAudio");
  const base::GameOverWatch::News over = gameOver_.Read(scene);

  Changes c;
  // Set outside the first_ test, so it is valid on the first reading too.
  c.soundOn = !scene.sound("DestroyAudio")->muted;
  if (!first_) {
    const bool boardChanged = g.GA != board_;
    const bool comingChanged = !SameComing(g.TriShara, coming_);
    // A turn lands the coming balls it announced: the balls removed are those gone from
    // the board beyond them. A load also changes the score, but sounds no removal.
    if (destroyPlays > destroyPlays_ && g.score > score_) {
      int32_t landed = 0;
      if (comingChanged) {
        for (const TSh& t : coming_) landed += t.c != 0 ? 1 : 0;
      }
      // With 20 balls before, 3 landing and 18 left, 20 + 3 - 18 gives 5 removed. When a move
      // clears a row and the coming balls stay the same, nothing landed: 20 + 0 - 15 is again 5.
      const int32_t removed = Balls(board_) + landed - Balls(g.GA);
      if (removed > 0) {
        c.removedBalls = removed;
        c.points = g.score - score_;
      }
    }
    // A change that leaves all three codes at 0 announces nothing.
    c.coming = comingChanged && std::any_of(g.TriShara.begin(), g.TriShara.end(),
                                            [](const TSh& t) { return t.c != 0; });
    c.noRoute = base::NoRoute(pathPlays_, pathPlays, boardChanged, g.animball);
    c.gameOver = over.appeared;
    c.newBest = over.newBest;
  }
  first_ = false;
  board_ = g.GA;
  coming_ = g.TriShara;
  score_ = g.score;
  destroyPlays_ = destroyPlays;
  pathPlays_ = pathPlays;
  return c;
}

// Notes follow a fixed order, from the removal to the new best score. The game's values are read
// now, not taken from the changes, so this should be called before the game moves on from that
// reading.
void Say(const Changes& changes, base::Run& run, std::string& out) {
  out.clear();
  const GameController& g = run.controller();
  const bool english = g.LanEng;
  // Puts the separator before a note only if another precedes it, so the text never starts with
  // one.
  auto next = [&] {
    if (!out.empty()) out += ". ";
  };
  if (changes.removedBalls > 0) {
    spoken::Removal(changes.removedBalls, changes.points, g.score, english, out);
  }
  if (changes.coming) {
    std::array<spoken::Coming, 3> balls{};
    size_t n = 0;
    for (const TSh& t : g.TriShara) {
      // Must come before the board is indexed: Load sets the code to 0 when a stored place is off
      // the board, and this skip keeps such a place from being used.
      if (t.c == 0) continue;
      // The last field tells whether the board holds this very code at the announced place.
      balls[n++] = {cell::ColourOf(t.c), t.x, t.y, g.GA[t.x][t.y] == t.c};
    }
    next();
    spoken::ComingBalls(balls.data(), n, english, out);
  }
  if (changes.noRoute) {
    next();
    spoken::NoRoute(english, out);
  }
  if (changes.gameOver) {
    next();
    spoken::GameOver(g.score, english, out);
  }
  if (changes.newBest) {
    next();
    spoken::NewBest(g.score, english, out);
  }
}

// One buzz at most: a turn that both removes balls and ends the game gives 200, not 240.
int VibrationMs(const Changes& changes) {
  if (!changes.soundOn) return 0;
  if (changes.gameOver) return kGameOverBuzzMs;
  return changes.removedBalls > 0 ? kRemovalBuzzMs : 0;
}

base::Pressed PressFromPage(base::Run& run, size_t index) {
  if (index >= scene::kButtons.size()) return base::Pressed::kNoButton;
  const scene::ButtonDesc& b = scene::kButtons[index];
  // The page may still show a button a handler has just put out of reach.
  if (!art::Reachable(run.scene().ShownPanels().top(), b)) return base::Pressed::kNoButton;
  return base::PressShown(run.scene(), run.world(), b, /*click=*/true);
}

// True means the tap was passed on, not that it had an effect in the game.
bool TapFromPage(base::Run& run, int x, int y) {
  if (x < 0 || x > 8 || y < 0 || y > 8 || run.scene().ShownPanels().size != 0) return false;
  run.Tap(x, y);
  return true;
}

void PreferReducedMotion(host::Preferences& prefs, bool reduce) {
  constexpr int32_t kAbsent = -1;  // no value the switch stores
  if (!reduce || keys::kFirstRun.Get(prefs) != 1) return;
  // Reads with a default of its own, so a missing choice can be told from a stored one, which is
  // left alone.
  if (prefs.GetInt(keys::kAnimation.key(), kAbsent) != kAbsent) return;
  keys::kAnimation.Set(prefs, 1);
}

}  // namespace a11y
