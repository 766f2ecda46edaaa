#include "platform/script/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "game/bindings.h"
#include "platform/script/script_host.h"
#include "view/scene.h"

namespace script {

namespace {

// A malformed line: the script stops there.
struct ScriptError {
  std::string message;
};

[[noreturn]] void Malformed(std::string message) { throw ScriptError{std::move(message)}; }

// The parts between separators; empty parts are kept, so that they can be reported.
std::vector<std::string> Split(std::string_view s, char separator = ' ') {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(separator, start);
    parts.emplace_back(s.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The rest of the line after `fixed` tokens, unescaped.
std::string RestAfter(const std::string& line, int fixed) {
  size_t pos = 0;
  for (int i = 0; i < fixed; ++i) {
    pos = line.find(' ', pos);
    if (pos == std::string::npos) return {};
    ++pos;
  }
  std::string out;
  for (size_t i = pos; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
      out += line[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<long long> ParseInt(std::string_view s) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string copy(s);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return v;
}

int32_t Int(const std::string& s) {
  const auto v = ParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) Malformed("not an integer: '" + s + "'");
  return static_cast<int32_t>(*v);
}

float Float(const std::string& s) {
  const auto v = ParseNumber(s);
  if (!v) Malformed("not a number: '" + s + "'");
  return static_cast<float>(*v);
}

int32_t Index(const std::string& s, int32_t limit) {
  const int32_t v = Int(s);
  if (v < 0 || v >= limit) Malformed("index out of range: " + s);
  return v;
}

std::vector<std::string> SplitCommas(std::string_view s) { return Split(s, ','); }

bool HasPointOrExponent(std::string_view s) {
  return s.find_first_of(".eE") != std::string_view::npos;
}

// Part by part: equal as text, or as numbers when one of them is written with a point or an
// exponent and they differ by at most 1e-4 x max(1, |expected|).
bool SameValue(std::string_view expected, std::string_view got) {
  const auto e = SplitCommas(expected);
  const auto g = SplitCommas(got);
  if (e.size() != g.size()) return false;
  for (size_t i = 0; i < e.size(); ++i) {
    if (e[i] == g[i]) continue;
    const auto a = ParseNumber(e[i]);
    const auto b = ParseNumber(g[i]);
    if (!a || !b || !(HasPointOrExponent(e[i]) || HasPointOrExponent(g[i]))) return false;
    if (std::fabs(*a - *b) > 1e-4 * std::max(1.0, std::fabs(*a))) return false;
  }
  return true;
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string Vec(host::Vec3 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }
std::string Bool(bool b) { return b ? "1" : "0"; }

// "NAME[a,b]" -> prefix NAME and the numbers a, b.
bool Indexed(std::string_view fact, std::string_view prefix, std::vector<std::string>& args,
             std::string_view* suffix = nullptr) {
  if (fact.substr(0, prefix.size()) != prefix || fact.size() <= prefix.size() ||
      fact[prefix.size()] != '[') {
    return false;
  }
  const size_t close = fact.find(']', prefix.size());
  if (close == std::string_view::npos) return false;
  args = SplitCommas(fact.substr(prefix.size() + 1, close - prefix.size() - 1));
  const std::string_view rest = fact.substr(close + 1);
  if (suffix) {
    *suffix = rest;
  } else if (!rest.empty()) {
    return false;
  }
  return true;
}

// The controller's plain fields that scripts set and read by name, in the order a dump
// lists them.
constexpr std::pair<std::string_view, int32_t GameController::*> kInts[] = {
    {"score", &GameController::score},       {"scoreu", &GameController::scoreu},
    {"hiscore", &GameController::hiscore},   {"ucol", &GameController::ucol},
    {"MaxBall", &GameController::MaxBall},   {"TimeC", &GameController::TimeC},
    {"animcolv", &GameController::animcolv}, {"anint", &GameController::anint}};
constexpr std::pair<std::string_view, bool GameController::*> kBools[] = {
    {"ng", &GameController::ng},         {"GO", &GameController::GO},
    {"bundo", &GameController::bundo},   {"anim", &GameController::anim},
    {"LanEng", &GameController::LanEng}, {"animball", &GameController::animball},
    {"rateb", &GameController::rateb}};

// The boards and coming-ball lists that scripts read by index.
constexpr std::pair<std::string_view, Grid<int32_t> GameController::*> kGrids[] = {
    {"GA", &GameController::GA},
    {"GAU", &GameController::GAU},
    {"GATemp", &GameController::GATemp}};
constexpr std::pair<std::string_view, std::array<TSh, 3> GameController::*> kComingLists[] = {
    {"TriShara", &GameController::TriShara}, {"TriSharau", &GameController::TriSharau}};

// The coming-ball list `name` indexes, its indices in `idx`; null for another name.
std::array<TSh, 3>* ComingList(GameController& g, std::string_view name,
                               std::vector<std::string>& idx) {
  for (const auto& [n, m] : kComingLists) {
    if (Indexed(name, n, idx)) return &(g.*m);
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
  bool NextLine(std::istream& in, std::string& line) {
    while (std::getline(in, line)) {
      ++lineNo_;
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

  void ReportRandomFailures() {
    for (const std::string& f : host_.random().TakeFailures()) Fail("random: " + f);
  }

  // The running scene; using it before start is a malformed script.
  ScriptHost& app() {
    if (!host_.Started()) Malformed("scene command before start");
    return host_;
  }

  GameController& gc() { return app().world().controller(); }

  static void Arity(const std::vector<std::string>& t, size_t min, size_t max) {
    if (t.size() < min || t.size() > max) Malformed("wrong number of arguments for " + t[0]);
  }

  void Command(std::istream& in, const std::string& line) {
    const std::vector<std::string> t = Split(line);
    const std::string& c = t[0];
    const bool check =
        c == "expect" || c == "expect-same" || c == "expect-board" || c == "dump" || c == "show";
    if (!check) host_.ClearMessages();

    if (c == "store") {
      Arity(t, 3, SIZE_MAX);
      if (t[1] == "int") {
        Arity(t, 4, 4);
        host_.PresetInt(t[2], Int(t[3]));
      } else if (t[1] == "str") {
        host_.PresetString(t[2], RestAfter(line, 3));
      } else {
        Malformed("store takes int or str");
      }
    } else if (c == "syslang") {
      Arity(t, 2, 2);
      host_.SetSystemLanguage(t[1]);
    } else if (c == "aspect") {
      Arity(t, 2, 2);
      host_.SetAspect(Float(t[1]));
    } else if (c == "widthorheight") {
      Arity(t, 2, 2);
      host_.SetWidthOrHeight(Float(t[1]));
    } else if (c == "random") {
      Arity(t, 2, SIZE_MAX);
      for (size_t i = 1; i < t.size(); ++i) host_.random().Queue(Int(t[i]));
    } else if (c == "seed") {
      Arity(t, 2, 2);
      host_.random().Seed(static_cast<uint32_t>(Int(t[1])));
    } else if (c == "wait") {
      Arity(t, 2, 2);
      host_.clock().now += Float(t[1]);
    } else if (c == "start") {
      Arity(t, 1, 1);
      if (host_.Started()) Malformed("start: the scene has already started");
      host_.Start();
    } else if (c == "restart") {
      Arity(t, 1, 1);
      app().Restart();
    } else if (c == "tap") {
      Arity(t, 3, 3);
      const int32_t x = Index(t[1], 9), y = Index(t[2], 9);
      app().world().Tap(x, y);
    } else if (c == "press") {
      Arity(t, 2, 2);
      Press(t[1]);
    } else if (c == "call") {
      Arity(t, 2, SIZE_MAX);
      Call(t);
    } else if (c == "frame") {
      Arity(t, 1, 2);
      const float dt = t.size() == 2 ? Float(t[1]) : 0.016667f;
      app().Frame(dt);
    } else if (c == "escape") {
      Arity(t, 1, 1);
      app().ReleaseEscape();
    } else if (c == "send") {
      Arity(t, 4, 5);
      const int32_t x = Index(t[1], 9), y = Index(t[2], 9);
      const bool hasArg = t.size() == 5;
      const int32_t arg = hasArg ? Int(t[4]) : 0;
      if (!app().world().cell(x, y).SendMessage(t[3], hasArg, arg)) {
        Malformed("send: unknown message or missing argument: " + t[3]);
      }
    } else if (c == "board") {
      Arity(t, 1, 1);
      app();
      const auto rows = ReadBoard(in, false);
      GameController& g = gc();
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) g.GA[x][y] = Int(rows[x][y]);
      }
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
          block& b = app().world().cell(x, y);
          b.ClearCell();
          b.StatUpdate(g.GA[x][y]);
        }
      }
    } else if (c == "set") {
      Arity(t, 2, SIZE_MAX);  // a label's TEXT may be empty
      Set(t[1], line);
    } else if (c == "expect") {
      Arity(t, 2, SIZE_MAX);
      Expect(t[1], RestAfter(line, 2));
    } else if (c == "expect-same") {
      Arity(t, 3, 3);
      const std::string a = Fact(t[1]), b = Fact(t[2]);
      if (SameValue(a, b)) {
        ++totals_.passed;
      } else {
        Fail(t[1] + ": expected '" + a + "' (" + t[2] + "), got '" + b + "'");
      }
    } else if (c == "expect-board") {
      Arity(t, 1, 1);
      app();
      ExpectBoard(in);
    } else if (c == "dump") {
      Arity(t, 1, 1);
      Dump();
    } else if (c == "show") {
      Arity(t, 1, 1);
      Show();
    } else {
      Malformed("unknown command: " + c);
    }
  }

  std::vector<std::vector<std::string>> ReadBoard(std::istream& in, bool wildcards) {
    std::vector<std::vector<std::string>> rows;
    std::string row;
    for (int x = 0; x < 9; ++x) {
      if (!std::getline(in, row)) Malformed("board: expected 9 lines");
      ++lineNo_;
      if (!row.empty() && row.back() == '\r') row.pop_back();
      auto cells = Split(row);
      if (cells.size() != 9) Malformed("board: a line needs 9 codes");
      for (const std::string& s : cells) {
        if (!(wildcards && s == "?")) Int(s);
      }
      rows.push_back(std::move(cells));
    }
    return rows;
  }

  // One check: every mismatched cell is printed at its own line, and counted once.
  void ExpectBoard(std::istream& in) {
    const int first = lineNo_ + 1;
    const auto rows = ReadBoard(in, true);
    bool ok = true;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        const std::string& want = rows[x][y];
        const int32_t got = gc().GA[x][y];
        if (want == "?" || Int(want) == got) continue;
        out_ << "FAIL " << name_ << ":" << first + x << ": GA[" << x << "," << y << "]: expected '"
             << want << "', got '" << got << "'\n";
        ok = false;
      }
    }
    ++(ok ? totals_.passed : totals_.failed);
  }

  void Press(const std::string& handler) {
    host::SceneLookup& s = app().scene();
    bool visible = false;
    for (const scene::ButtonDesc& b : scene::kButtons) {
      if (b.handler != handler) continue;
      if (!b.panel.empty() && !s.FindPanel(b.panel)->Shown()) continue;
      visible = true;
      if (!s.FindButton(b.name)->Interactable()) continue;
      app().world().Press(handler);
      return;
    }
    if (!visible) Fail("press: no visible button for " + handler);
  }

  void Call(const std::vector<std::string>& t) {
    GameController& g = gc();
    const std::string& op = t[1];
    const size_t n = t.size() - 2;
    auto args = [&](size_t want) {
      if (n != want) Malformed("call " + op + " takes " + std::to_string(want) + " arguments");
    };
    auto cellArg = [&](size_t i) { return Index(t[2 + i], 9); };
    result_ = "none";
    if (op == "EmptyCell") {
      args(0);
      result_ = std::to_string(g.EmptyCell());
    } else if (op == "FindPath") {
      args(4);
      result_ = Bool(g.FindPath(cellArg(0), cellArg(1), cellArg(2), cellArg(3)));
    } else if (op == "PathBall") {
      args(2);
      result_ = Bool(g.PathBall(cellArg(0), cellArg(1)));
    } else if (op == "FindLine") {
      args(2);
      result_ = std::to_string(g.FindLine(cellArg(0), cellArg(1)));
    } else if (op == "DelLine") {
      args(2);
      const int32_t c = Int(t[2]);
      if (c < 0 || c >= static_cast<int32_t>(g.DelSh.size())) Malformed("DelLine: count");
      g.DelLine(c, Int(t[3]));
    } else if (op == "Save" || op == "Load") {
      args(1);
      const int32_t s = Int(t[2]);
      if (s < 1 || s > 4) Malformed(op + ": slot 1 to 4");
      op == "Save" ? g.Save(s) : g.Load(s);
    } else if (op == "CellClick") {
      args(2);
      const float x = Float(t[2]), y = Float(t[3]);
      if (!(x >= 0 && x < 9 && y >= 0 && y < 9)) Malformed("CellClick: outside the board");
      g.CellClick({x, y});
    } else if (op == "FixCam") {
      args(0);
      app().world().camera().Start(app().scene().MainCamera());
    } else if (const HandlerBinding* h = FindHandler(op)) {
      args(0);
      (g.*h->run)();
    } else if (!CallEffect(op, t)) {
      Malformed("call: unknown operation " + op);
    }
  }

  bool CallEffect(const std::string& op, const std::vector<std::string>& t) {
    using Spawn = void (Effects::*)(host::Vec3);
    static const std::pair<std::string_view, Spawn> kOps[] = {
        {"RedE", &Effects::RedE},       {"GreenE", &Effects::GreenE}, {"BlueE", &Effects::BlueE},
        {"YellowE", &Effects::YellowE}, {"BrownE", &Effects::BrownE}, {"CyanE", &Effects::CyanE},
        {"GrayE", &Effects::GrayE},     {"GoldE", &Effects::GoldE}};
    for (const auto& [name, spawn] : kOps) {
      if (name != op) continue;
      if (t.size() != 5) Malformed("call " + op + " takes 3 arguments");
      Effects* e = app().world().registry().Instance;
      if (e) (e->*spawn)({Float(t[2]), Float(t[3]), Float(t[4])});
      return true;
    }
    return false;
  }

  void Set(const std::string& name, const std::string& line) {
    GameController& g = gc();
    const std::string value = RestAfter(line, 2);
    std::vector<std::string> idx;
    auto integer = [&](int32_t& field) { field = Int(value); };
    auto flag = [&](bool& field) {
      const int32_t v = Int(value);
      if (v != 0 && v != 1) Malformed("set " + name + ": 0 or 1");
      field = v == 1;
    };
    auto triple = [&]() {
      const auto parts = SplitCommas(value);
      if (parts.size() != 3) Malformed("set " + name + ": x,y,c");
      return parts;
    };
    for (const auto& [n, m] : kInts) {
      if (n == name) return integer(g.*m);
    }
    for (const auto& [n, m] : kBools) {
      if (n == name) return flag(g.*m);
    }
    if (name == "speed") {
      g.speed = Float(value);
    } else if (name == "isActive") {
      const auto p = triple();
      g.isActive = {Float(p[0]), Float(p[1]), Float(p[2])};
    } else if (auto* list = ComingList(g, name, idx)) {
      if (idx.size() != 1) Malformed("set " + name + ": one index");
      const auto p = triple();
      (*list)[static_cast<size_t>(Index(idx[0], 3))] = {Int(p[0]), Int(p[1]), Int(p[2])};
    } else if (name.starts_with("label.")) {
      LabelOf(name.substr(6))->SetText(value);
    } else {
      Malformed("set: unknown field " + name);
    }
  }

  host::Label* LabelOf(std::string_view field) {
    host::Label* GameController::*member = FindLabelField(field);
    if (member == nullptr) Malformed("unknown label " + std::string(field));
    return gc().*member;
  }

  // Facts hold line breaks written \n, so the expected text is compared written the same way.
  void Expect(const std::string& name, const std::string& expected) {
    const std::string want = Escape(expected);
    const std::string got = Fact(name);
    if (SameValue(want, got)) {
      ++totals_.passed;
    } else {
      Fail(name + ": expected '" + want + "', got '" + got + "'");
    }
  }

  // The value of a fact, as text with line breaks written \n.
  std::string Fact(const std::string& name) {
    std::vector<std::string> idx;
    std::string_view suffix;
    // Facts of the world, readable before start.
    if (name.starts_with("store.") && name != "store.flushes") {
      return Escape(host_.Stored(std::string_view(name).substr(6), false));
    }
    if (name.starts_with("durable.")) {
      return Escape(host_.Stored(std::string_view(name).substr(8), true));
    }
    if (name == "store.flushes") return std::to_string(host_.Flushes());
    if (name == "random.left") return std::to_string(host_.random().left());
    if (name == "random.draws") return std::to_string(host_.random().draws());
    if (name == "clock") return Num(host_.clock().now);
    if (name == "result") return result_;

    ScriptHost& a = app();
    GameController& g = a.world().controller();
    auto cell = [&](const std::vector<std::string>& i) {
      if (i.size() != 2) Malformed("bad cell in " + name);
      return std::pair{Index(i[0], 9), Index(i[1], 9)};
    };
    for (const auto& [n, m] : kGrids) {
      if (!Indexed(name, n, idx)) continue;
      const auto [x, y] = cell(idx);
      return std::to_string((g.*m)[x][y]);
    }
    if (Indexed(name, "TempGA", idx) || Indexed(name, "DelSh", idx)) {
      if (idx.size() != 1) Malformed("one index in " + name);
      const bool temp = name.starts_with("TempGA");
      const ECell e = temp ? g.TempGA[static_cast<size_t>(Index(idx[0], 81))]
                           : g.DelSh[static_cast<size_t>(Index(idx[0], 33))];
      return std::to_string(e.x) + "," + std::to_string(e.y);
    }
    if (const auto* list = ComingList(g, name, idx)) {
      if (idx.size() != 1) Malformed("one index in " + name);
      const TSh& s = (*list)[static_cast<size_t>(Index(idx[0], 3))];
      return std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.c);
    }
    if (name == "GA.free" || name == "GA.balls" || name == "GA.coming") {
      int n = 0;
      for (const auto& col : g.GA) {
        for (int32_t v : col) {
          n += name == "GA.free"    ? v == 0
               : name == "GA.balls" ? (v >= 1 && v <= 9)
                                    : (v >= 11 && v <= 19);
        }
      }
      return std::to_string(n);
    }
    for (const auto& [n, m] : kInts) {
      if (n == name) return std::to_string(g.*m);
    }
    for (const auto& [n, m] : kBools) {
      if (n == name) return Bool(g.*m);
    }
    if (name == "isActive") return Vec(g.isActive);
    if (name == "target") return Vec(g.target);
    if (name == "oldposition") return Vec(g.oldposition);
    if (name == "speed") return Num(g.speed);
    if (name.starts_with("label.")) return Escape(LabelOf(name.substr(6))->Text());
    if (name.starts_with("panel.")) {
      host::Panel* p = a.scene().FindPanel(name.substr(6));
      if (!p) Malformed("unknown panel " + name.substr(6));
      return p->Shown() ? "shown" : "hidden";
    }
    if (name.starts_with("button.")) {
      host::Button* b = a.scene().FindButton(name.substr(7));
      if (!b) Malformed("unknown button " + name.substr(7));
      return b->Interactable() ? "on" : "off";
    }
    if (Indexed(name, "view", idx, &suffix)) return ViewFact(cell(idx), suffix, name);
    if (name.starts_with("sound.")) {
      const size_t dot = name.rfind('.');
      const std::string source = dot > 6 ? name.substr(6, dot - 6) : "";
      host::SoundSource* s = a.scene().FindSound(source);
      if (!s) Malformed("unknown sound fact " + name);
      const std::string what = name.substr(dot + 1);
      if (what == "plays") return std::to_string(a.Plays(source));
      if (what == "muted") return s->Muted() ? "yes" : "no";
      Malformed("unknown sound fact " + name);
    }
    if (name == "effects.live") return std::to_string(a.LiveEffects());
    if (name.starts_with("effects.")) {
      const std::string t = name.substr(8);
      if (a.scene().FindTemplate(t) < 0) Malformed("unknown effect " + t);
      return std::to_string(a.Spawned(t));
    }
    const FixCam& cam = a.world().camera();
    const float size = a.scene().MainCamera().OrthographicSize();
    if (name == "camera.size") return Num(size);
    if (name == "camera.initialSize") return Num(cam.initialSize);
    if (name == "camera.ratio") return Num(size / cam.initialSize);
    if (name == "url") return a.Urls().empty() ? "none" : a.Urls().back();
    if (name == "urls") return std::to_string(a.Urls().size());
    if (name == "quit") return a.QuitAsked() ? "yes" : "no";
    if (name == "framecap") return a.FrameCap() ? std::to_string(*a.FrameCap()) : "none";
    if (name == "log.count") return std::to_string(a.Log().size());
    if (name == "log.last") return a.Log().empty() ? "none" : Escape(a.Log().back());
    if (name == "pending") return std::to_string(a.world().pendingPresses());
    Malformed("unknown fact " + name);
  }

  std::string ViewFact(std::pair<int32_t, int32_t> at, std::string_view what,
                       const std::string& name) {
    const auto [x, y] = at;
    const block& b = app().world().cell(x, y);
    if (what == ".Sp") return std::to_string(b.Sp);
    if (what == ".sprite") return std::string(scene::SpriteName(b.renderer->Sprite()));
    if (what == ".tint") {
      const host::Color t = b.renderer->Tint();
      if (t.r == 1 && t.g == 1 && t.b == 1 && t.a == 1) return "white";
      if (t.r == 0 && t.g == 0 && t.b == 0 && t.a == 0) return "clear";
      return Num(t.r) + "," + Num(t.g) + "," + Num(t.b) + "," + Num(t.a);
    }
    if (what == ".layer") return std::string(b.renderer->Layer());
    if (what == ".pos") return Vec(b.object->Position());
    if (what == ".msgs") return app().Messages(x, y).Text();
    Malformed("unknown fact " + name);
  }

  // The board as a person would read it, with the score and the coming balls.
  void Show() {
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

  void Dump() {
    std::vector<std::string> names = {"store.flushes", "random.left", "random.draws", "clock",
                                      "result"};
    for (const std::string& key : host_.StoredKeys(false)) names.push_back("store." + key);
    for (const std::string& key : host_.StoredKeys(true)) names.push_back("durable." + key);
    if (host_.Started()) {
      for (const auto& [g, m] : kGrids) {
        for (int x = 0; x < 9; ++x) {
          for (int y = 0; y < 9; ++y) {
            names.push_back(std::string(g) + "[" + std::to_string(x) + "," + std::to_string(y) +
                            "]");
          }
        }
      }
      for (int i = 0; i < 81; ++i) names.push_back("TempGA[" + std::to_string(i) + "]");
      for (int i = 0; i < 33; ++i) names.push_back("DelSh[" + std::to_string(i) + "]");
      for (int i = 0; i < 3; ++i) {
        names.push_back("TriShara[" + std::to_string(i) + "]");
        names.push_back("TriSharau[" + std::to_string(i) + "]");
      }
      for (const char* f : {"GA.free", "GA.balls", "GA.coming"}) names.push_back(f);
      for (const auto& [n, m] : kInts) names.emplace_back(n);
      for (const auto& [n, m] : kBools) names.emplace_back(n);
      for (const char* f : {"isActive", "target", "oldposition", "speed", "effects.live",
                            "camera.size", "camera.initialSize", "camera.ratio", "url", "urls",
                            "quit", "framecap", "log.count", "log.last"}) {
        names.push_back(f);
      }
      for (const LabelField& f : LabelFields()) names.push_back("label." + std::string(f.field));
      for (const scene::PanelDesc& p : scene::kPanels)
        names.push_back("panel." + std::string(p.name));
      for (const ButtonField& b : MainButtons()) names.push_back("button." + std::string(b.name));
      for (std::string_view s : scene::kSounds) {
        names.push_back("sound." + std::string(s) + ".plays");
        names.push_back("sound." + std::string(s) + ".muted");
      }
      for (const scene::EffectDesc& e : scene::kEffects)
        names.push_back("effects." + std::string(e.name));
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
          for (const char* w : {"Sp", "sprite", "tint", "layer", "pos", "msgs"}) {
            names.push_back("view[" + std::to_string(x) + "," + std::to_string(y) + "]." + w);
          }
        }
      }
    }
    for (const std::string& n : names) out_ << n << " " << Fact(n) << "\n";
  }

  const std::string name_;
  std::ostream& out_;
  ScriptTotals& totals_;
  ScriptHost& host_;
  std::string result_ = "none";
  int lineNo_ = 0;
};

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
