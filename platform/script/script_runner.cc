#include "platform/script/script_runner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "game/bindings.h"
#include "platform/common/place_board.h"
#include "platform/common/press.h"
#include "platform/script/facts.h"
#include "platform/script/script_host.h"
#include "platform/script/values.h"
#include "view/scene.h"

namespace script {

namespace {

class Runner;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of a script, split at single spaces: t[0] is the command.
struct Line {
  const std::string& text;
  std::vector<std::string> t;
  std::istream& in;  // the lines below it, for a command followed by a board

  int32_t Int(size_t i) const { return script::Int(t[i]); }
  float Number(size_t i) const { return Float(t[i]); }
  // TEXT: the rest of the line after `fixed` tokens, unescaped.
  std::string Rest(int fixed) const { return RestAfter(text, fixed); }
};

// The arguments a command takes, one letter each: w a word, i an integer, n a number, c a
// board coordinate (0 to 8). The letters after | are optional ones; a * after the last letter
// takes any number more of its kind. They are read left to right before the start is checked.
struct Arguments {
  std::string_view letters;

  static constexpr bool Known(char c) {
    return c == 'w' || c == 'i' || c == 'n' || c == 'c' || c == '|' || c == '*';
  }
  consteval Arguments(const char* shape) : letters(shape) {
    for (size_t i = 0; i < letters.size(); ++i) {
      if (!Known(letters[i]) || (letters[i] == '*' && i + 1 != letters.size())) {
        throw "argument letters: w, i, n or c, then optional ones after |, and * at the end";
      }
    }
  }
};

enum Needs : uint8_t { kAnyTime, kStarted };  // kStarted: a scene command
enum Does : uint8_t { kActs, kChecks };       // a check leaves view[x,y].msgs as they were

struct CommandRow {
  std::string_view name;
  Arguments args;
  Needs needs;
  Does does;
  void (Runner::*run)(const Line&);
};

// Operations of the controller and the view for `call OP [ARG...]`, beside the bound
// handlers, which take no arguments. Each leaves what it returns in the fact `result`.
struct CallRow {
  std::string_view op;
  size_t args;
  void (Runner::*run)(const Line&);  // its arguments are t[2] on
};

// The row of `table` whose `key` is `name`; null when there is none.
template <typename Row, size_t N>
const Row* Find(const Row (&table)[N], std::string_view Row::*key, std::string_view name) {
  for (const Row& r : table) {
    if (r.*key == name) return &r;
  }
  return nullptr;
}

class Runner {
 public:
  Runner(const std::string& name, std::ostream& out, ScriptTotals& totals, ScriptHost& host)
      : name_(name), out_(out), totals_(totals), host_(host) {}

  void Run(std::istream& in) {
    std::string line;
    while (NextLine(in, line)) {
      try {
        Command(in, line);
      } catch (const ScriptError& e) {
        out_ << "error: " << name_ << ":" << lineNo_ << ": " << e.message << "\n";
        totals_.malformed = true;
        return;
      }
      ReportRandomFailures();
    }
  }

 private:
  static const CommandRow kCommands[];
  static const CallRow kCalls[];

  bool NextLine(std::istream& in, std::string& line) {
    while (std::getline(in, line)) {
      ++lineNo_;
      // Editors may begin a UTF-8 file with a byte-order mark: it is no part of the command.
      if (lineNo_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      return true;
    }
    return false;
  }

  void Fail(const std::string& what) {
    out_ << "FAIL " << name_ << ":" << lineNo_ << ": " << what << "\n";
    ++totals_.failed;
  }

  void Check(bool held, const std::string& failure) {
    if (held) {
      ++totals_.passed;
    } else {
      Fail(failure);
    }
  }

  void ReportRandomFailures() {
    for (const std::string& f : host_.random().TakeFailures()) Fail("random: " + f);
  }

  GameController& gc() { return host_.world().controller(); }
  FactSource facts() const { return {host_, result_}; }

  void Command(std::istream& in, const std::string& text);
  static void CheckArguments(const CommandRow& row, const std::vector<std::string>& t);
  std::vector<std::vector<std::string>> ReadBoard(std::istream& in, bool wildcards);

  // ---- The world ----

  void Store(const Line& l) {
    if (l.t[1] == "int") {
      if (l.t.size() != 4) Malformed("wrong number of arguments for store");
      host_.PresetInt(l.t[2], l.Int(3));
    } else if (l.t[1] == "str") {
      host_.PresetString(l.t[2], l.Rest(3));
    } else {
      Malformed("store takes int or str");
    }
  }
  void SysLang(const Line& l) { host_.SetSystemLanguage(l.t[1]); }
  // Width over height: a tenth to ten holds every real screen, and the desktop opens its
  // window at that shape (one at a thousand would take tens of gigabytes).
  void Aspect(const Line& l) {
    const float a = l.Number(1);
    if (!(a >= 0.1f && a <= 10)) Malformed("aspect: from 0.1 to 10");
    host_.SetAspect(a);
  }
  void WidthOrHeight(const Line& l) { host_.SetWidthOrHeight(l.Number(1)); }
  void QueueRandom(const Line& l) {
    for (size_t i = 1; i < l.t.size(); ++i) host_.random().Queue(l.Int(i));
  }
  void Seed(const Line& l) { host_.random().Seed(static_cast<uint32_t>(l.Int(1))); }
  void Wait(const Line& l) { host_.clock().now = ClockAfter(l, l.Number(1)); }
  // The host clock `dt` seconds on, which must stay where the game can count it.
  double ClockAfter(const Line& l, float dt) {
    const double next = host_.clock().now + dt;
    if (!(next >= 0 && next < ManualClock::kLimit)) {
      char at[80];
      std::snprintf(at, sizeof at, "the clock would stand at %.15g s, outside [0, %.15g)", next,
                    ManualClock::kLimit);
      Malformed(l.t[0] + ": " + at);
    }
    return next;
  }

  // ---- The scene ----

  void Start(const Line&) {
    if (host_.Started()) Malformed("start: the scene has already started");
    host_.Start();
  }
  void Restart(const Line&) { host_.Restart(); }
  void Tap(const Line& l) { host_.Tap(l.Int(1), l.Int(2)); }
  void Frame(const Line& l) {
    const float dt = l.t.size() == 2 ? l.Number(1) : 0.016667f;
    ClockAfter(l, dt);
    host_.Frame(dt);
  }
  void Escape(const Line&) { host_.ReleaseEscape(); }
  void Send(const Line& l) {
    const bool hasArg = l.t.size() == 5;
    if (!host_.world()
             .cell(l.Int(1), l.Int(2))
             .SendMessage(l.t[3], hasArg, hasArg ? l.Int(4) : 0)) {
      Malformed("send: unknown message or missing argument: " + l.t[3]);
    }
  }
  void Set(const Line& l) { SetFact(facts(), l.t[1], l.Rest(2)); }

  // `press HANDLER`: the first switched-on button bound to it among the visible ones.
  void Press(const Line& l) {
    const std::string& handler = l.t[1];
    if (base::PressVisible(host_.scene(), host_.world(), handler) == base::Pressed::kNoButton) {
      Fail("press: no visible button for " + handler);
    }
  }

  // `click HANDLER`, `click-cell X Y`: as `press` and `tap`, but through the pointer's
  // hit testing, so that whatever the scene shows over the point takes the press.
  void Click(const Line& l) {
    if (!host_.Click(l.t[1])) Fail("click: no visible button for " + l.t[1]);
  }
  void ClickCell(const Line& l) { host_.ClickCell(l.Int(1), l.Int(2)); }
  // `key NAME`: a key pressed and released, through the keyboard's mapping.
  void Key(const Line& l) {
    const std::optional<base::Key> key = base::KeyNamed(l.t[1]);
    if (!key) Malformed("key: unknown key " + l.t[1]);
    host_.PressKey(*key);
  }

  // `board`: GA from the nine lines below, then each view redrawn from its code.
  void Board(const Line& l) {
    const auto rows = ReadBoard(l.in, false);
    Grid<int32_t> board{};
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) board[x][y] = script::Int(rows[x][y]);
    }
    base::PlaceBoard(host_.world(), board, base::Placed::kBoardOnly);
  }

  void Call(const Line& l);

  // ---- Operations for call ----

  void EmptyCell(const Line&) { result_ = std::to_string(gc().EmptyCell()); }
  void FindPath(const Line& l) {
    result_ = Bool(gc().FindPath(CallCell(l, 0), CallCell(l, 1), CallCell(l, 2), CallCell(l, 3)));
  }
  void PathBall(const Line& l) { result_ = Bool(gc().PathBall(CallCell(l, 0), CallCell(l, 1))); }
  void FindLine(const Line& l) {
    result_ = std::to_string(gc().FindLine(CallCell(l, 0), CallCell(l, 1)));
  }
  void DelLine(const Line& l) {
    const int32_t c = l.Int(2);
    if (c < 0 || c >= static_cast<int32_t>(gc().DelSh.size())) Malformed("DelLine: count");
    gc().DelLine(c, l.Int(3));
  }
  int32_t Slot(const Line& l) {
    const int32_t s = l.Int(2);
    if (s < 1 || s > 4) Malformed(l.t[1] + ": slot 1 to 4");
    return s;
  }
  void Save(const Line& l) { gc().Save(Slot(l)); }
  void Load(const Line& l) { gc().Load(Slot(l)); }
  void CellClick(const Line& l) {
    const float x = l.Number(2), y = l.Number(3);
    if (!(x >= 0 && x < 9 && y >= 0 && y < 9)) Malformed("CellClick: outside the board");
    gc().CellClick({x, y});
  }
  void FixCam(const Line&) { host_.world().camera().Start(host_.scene().MainCamera()); }
  template <void (Effects::*Spawn)(host::Vec3)>
  void SpawnEffect(const Line& l) {
    Effects* e = host_.world().registry().Instance;
    if (e) (e->*Spawn)({l.Number(2), l.Number(3), l.Number(4)});
  }
  static int32_t CallCell(const Line& l, size_t i) { return Index(l.t[2 + i], 9); }

  // ---- Checks ----

  // Facts hold line breaks written \n, so the expected text is compared written the same way.
  void Expect(const Line& l) {
    const std::string want = script::Escape(l.Rest(2));
    const std::string got = ReadFact(facts(), l.t[1]);
    Check(SameValue(want, got), l.t[1] + ": expected '" + want + "', got '" + got + "'");
  }
  void ExpectSame(const Line& l) {
    const std::string a = ReadFact(facts(), l.t[1]), b = ReadFact(facts(), l.t[2]);
    Check(SameValue(a, b), l.t[1] + ": expected '" + a + "' (" + l.t[2] + "), got '" + b + "'");
  }
  void ExpectBoard(const Line& l);
  void Dump(const Line&) { DumpFacts(facts(), out_); }
  void Show(const Line&);

  const std::string name_;
  std::ostream& out_;
  ScriptTotals& totals_;
  ScriptHost& host_;
  std::string result_ = "none";
  int lineNo_ = 0;
};

// The commands, in the order the format lists them. The arguments are checked, then the
// start, then the command runs.
const CommandRow Runner::kCommands[] = {
    {"store", "ww*", kAnyTime, kActs, &Runner::Store},  // store int KEY V, store str KEY TEXT
    {"syslang", "w", kAnyTime, kActs, &Runner::SysLang},
    {"aspect", "n", kAnyTime, kActs, &Runner::Aspect},
    {"widthorheight", "n", kAnyTime, kActs, &Runner::WidthOrHeight},
    {"random", "i*", kAnyTime, kActs, &Runner::QueueRandom},
    {"seed", "i", kAnyTime, kActs, &Runner::Seed},
    {"wait", "n", kAnyTime, kActs, &Runner::Wait},
    {"start", "", kAnyTime, kActs, &Runner::Start},
    {"restart", "", kStarted, kActs, &Runner::Restart},
    {"tap", "cc", kStarted, kActs, &Runner::Tap},
    {"press", "w", kStarted, kActs, &Runner::Press},
    {"call", "w*", kStarted, kActs, &Runner::Call},
    {"frame", "|n", kStarted, kActs, &Runner::Frame},
    {"escape", "", kStarted, kActs, &Runner::Escape},
    {"send", "ccw|i", kStarted, kActs, &Runner::Send},
    {"board", "", kStarted, kActs, &Runner::Board},
    {"set", "w*", kStarted, kActs, &Runner::Set},  // a label's TEXT may be empty
    {"click", "w", kStarted, kActs, &Runner::Click},
    {"click-cell", "cc", kStarted, kActs, &Runner::ClickCell},
    {"key", "w", kStarted, kActs, &Runner::Key},
    {"expect", "w*", kAnyTime, kChecks, &Runner::Expect},
    {"expect-same", "ww", kAnyTime, kChecks, &Runner::ExpectSame},
    {"expect-board", "", kStarted, kChecks, &Runner::ExpectBoard},
    {"dump", "", kAnyTime, kChecks, &Runner::Dump},
    // The board as a person would read it, with the score and the coming balls.
    {"show", "", kStarted, kChecks, &Runner::Show},
};

const CallRow Runner::kCalls[] = {
    {"EmptyCell", 0, &Runner::EmptyCell},
    {"FindPath", 4, &Runner::FindPath},
    {"PathBall", 2, &Runner::PathBall},
    {"FindLine", 2, &Runner::FindLine},
    {"DelLine", 2, &Runner::DelLine},
    {"Save", 1, &Runner::Save},
    {"Load", 1, &Runner::Load},
    {"CellClick", 2, &Runner::CellClick},
    {"FixCam", 0, &Runner::FixCam},
    {"RedE", 3, &Runner::SpawnEffect<&Effects::RedE>},
    {"GreenE", 3, &Runner::SpawnEffect<&Effects::GreenE>},
    {"BlueE", 3, &Runner::SpawnEffect<&Effects::BlueE>},
    {"YellowE", 3, &Runner::SpawnEffect<&Effects::YellowE>},
    {"BrownE", 3, &Runner::SpawnEffect<&Effects::BrownE>},
    {"CyanE", 3, &Runner::SpawnEffect<&Effects::CyanE>},
    {"GrayE", 3, &Runner::SpawnEffect<&Effects::GrayE>},
    {"GoldE", 3, &Runner::SpawnEffect<&Effects::GoldE>},
};

void Runner::Command(std::istream& in, const std::string& text) {
  const Line l{text, Split(text), in};
  const CommandRow* row = Find(kCommands, &CommandRow::name, l.t[0]);
  if (row == nullptr || row->does == kActs) host_.ClearMessages();
  if (row == nullptr) Malformed("unknown command: " + l.t[0]);
  CheckArguments(*row, l.t);
  if (row->needs == kStarted && !host_.Started()) Malformed("scene command before start");
  (this->*row->run)(l);
}

void Runner::CheckArguments(const CommandRow& row, const std::vector<std::string>& t) {
  std::string kinds;  // a letter for each argument the command can take
  size_t required = 0;
  bool optional = false, more = false;
  for (char c : row.args.letters) {
    if (c == '|') {
      optional = true;
    } else if (c == '*') {
      more = true;
    } else {
      kinds += c;
      required += !optional;
    }
  }
  const size_t n = t.size() - 1;
  if (n < required || (n > kinds.size() && !more))
    Malformed("wrong number of arguments for " + t[0]);
  for (size_t i = 1; i < t.size(); ++i) {
    switch (kinds[std::min(i, kinds.size()) - 1]) {
      case 'i':
        script::Int(t[i]);
        break;
      case 'n':
        Float(t[i]);
        break;
      case 'c':
        Index(t[i], 9);
        break;
      default:
        break;
    }
  }
}

void Runner::Call(const Line& l) {
  const std::string& op = l.t[1];
  result_ = "none";
  const CallRow* row = Find(kCalls, &CallRow::op, op);
  const HandlerBinding* handler = row == nullptr ? FindHandler(op) : nullptr;
  if (row == nullptr && handler == nullptr) Malformed("call: unknown operation " + op);
  const size_t want = row != nullptr ? row->args : 0;
  if (l.t.size() - 2 != want)
    Malformed("call " + op + " takes " + std::to_string(want) + " arguments");
  if (row != nullptr) {
    (this->*row->run)(l);
  } else {
    (gc().*handler->run)();
  }
}

// Each of the nine lines must hold nine codes (or ?, where `wildcards`).
std::vector<std::vector<std::string>> Runner::ReadBoard(std::istream& in, bool wildcards) {
  std::vector<std::vector<std::string>> rows;
  std::string row;
  for (int x = 0; x < 9; ++x) {
    if (!std::getline(in, row)) Malformed("board: expected 9 lines");
    ++lineNo_;
    if (!row.empty() && row.back() == '\r') row.pop_back();
    auto cells = Split(row);
    if (cells.size() != 9) Malformed("board: a line needs 9 codes");
    for (const std::string& s : cells) {
      if (!(wildcards && s == "?")) script::Int(s);
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// One check: every mismatched cell is printed at its own line, and counted once.
void Runner::ExpectBoard(const Line& l) {
  const int first = lineNo_ + 1;
  const auto rows = ReadBoard(l.in, true);
  bool ok = true;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const std::string& want = rows[x][y];
      const int32_t got = gc().GA[x][y];
      if (want == "?" || script::Int(want) == got) continue;
      out_ << "FAIL " << name_ << ":" << first + x << ": GA[" << x << "," << y << "]: expected '"
           << want << "', got '" << got << "'\n";
      ok = false;
    }
  }
  ++(ok ? totals_.passed : totals_.failed);
}

void Runner::Show(const Line&) {
  const GameController& g = gc();
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const int32_t v = g.GA[x][y];
      char cell[4];
      std::snprintf(cell, sizeof cell, "%3d", v);
      out_ << (v == 0 ? "  ." : cell);
    }
    out_ << "\n";
  }
  out_ << "score " << g.score << ", coming";
  for (const TSh& t : g.TriShara) {
    if (t.c != 0) out_ << " " << t.c << "@" << t.x << "," << t.y;
  }
  out_ << (g.ng ? "" : ", game over") << "\n\n";
}

}  // namespace

void RunScript(const std::string& name, std::istream& in, std::ostream& out, ScriptTotals& totals,
               ScriptHost& host) {
  Runner(name, out, totals, host).Run(in);
}

int ExitStatus(const ScriptTotals& totals) {
  if (totals.malformed) return 2;
  return totals.failed > 0 ? 1 : 0;
}

}  // namespace script
