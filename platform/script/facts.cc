/*
 * Resolves a fact's name to a row of one constant table, kFacts, and reads, lists or writes it
 * through that row's functions. ReadFact and SetFact take the first row that Matches accepts; the
 * match also splits the name into a Key, from which the row's function gets its index or suffix.
 * DumpFacts walks the same table, collects names from the rows and passes each back through
 * ReadFact, so a listed name must also be readable. Values are fetched from the host at each call
 * and none are kept here. The code after each call to Malformed counts on it not returning.
 */
#include "platform/script/facts.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/bindings.h"
#include "game/cell_codes.h"
#include "platform/script/script_host.h"
#include "platform/script/values.h"
#include "view/scene.h"

namespace script {

namespace {

using Names = std::vector<std::string>;

// How a row's name is matched against a fact's.
enum class Form : uint8_t {
  kExact,       // the name itself: "clock"
  kPrefix,      // the name and anything after it: "panel." for panel.NAME
  kIndexed,     // the name and indices in brackets: "GA" for GA[x,y]
  kIndexedAny,  // the same, and anything after the brackets: "view" for view[x,y].Sp
};

// The world's facts can be read before start; the scene's cannot.
enum Reads : uint8_t { kWorld, kScene };

// What matching a fact's name found.
struct Key {
  std::string_view name;           // the whole name
  std::string_view rest;           // after a prefix, or after the brackets
  std::vector<std::string> index;  // between the brackets, split at commas
};

// One row of kFacts. The functions are plain pointers, so template instances and lambdas without
// captures both fit and the table can be constexpr. A row that leaves out write can be read but
// not set.
struct FactRow {
  std::string_view name;
  Form form;
  Reads reads;
  std::string (*read)(const FactSource&, const Key&);
  // The names a dump lists for the row; null for an exact row: its own name.
  void (*list)(std::string_view name, ScriptHost&, Names&) = nullptr;
  // How `set` writes the fact; null for one that cannot be set.
  void (*write)(const FactSource&, const Key&, const std::string& value) = nullptr;
};

// The controller belongs to the run, so rows that come through here are marked kScene: a RunHost
// has no world to return before start.
GameController& Controller(const FactSource& s) { return s.host.world().controller(); }

// ---- Reading the name's parts ----

std::pair<int32_t, int32_t> CellOf(const Key& k) {
  // Exactly two indices are needed before k.index[1] may be touched. Each is parsed against the
  // board's side, 9, so GA[3,4] gives {3, 4}.
  if (k.index.size() != 2) Malformed("bad cell in " + std::string(k.name));
  return std::pair{Index(k.index[0], 9), Index(k.index[1], 9)};
}

// The size is the list's length at the time of the call, so the same name can be good in one frame
// and out of range in another as the list grows or shrinks.
size_t EntryOf(const Key& k, size_t size) {
  if (k.index.size() != 1) Malformed("one index in " + std::string(k.name));
  return static_cast<size_t>(Index(k.index[0], static_cast<int32_t>(size)));
}

// Only counts and splits the parts; the caller turns them into numbers, since coming balls hold
// integers and isActive holds floats.
std::vector<std::string> TripleOf(const Key& k, const std::string& value) {
  auto parts = Split(value, ',');
  if (parts.size() != 3) Malformed("set " + std::string(k.name) + ": x,y,c");
  return parts;
}

// FindLabelField gives a pointer to a member of GameController, not a label, so it is applied to
// the current run's controller on each call.
host::Label* LabelOf(const FactSource& s, std::string_view field) {
  host::Label* GameController::*member = FindLabelField(field);
  if (member == nullptr) Malformed("unknown label " + std::string(field));
  return Controller(s).*member;
}

// ---- The controller's fields ----

template <auto Field>
std::string ReadInt(const FactSource& s, const Key&) {
  // Field is a pointer to a member fixed at compile time, so each field gets its own function with
  // the signature FactRow::read asks for.
  return std::to_string(Controller(s).*Field);
}

template <auto Field>
void WriteInt(const FactSource& s, const Key&, const std::string& value) {
  // Stores any value Int accepts. A field the game limits needs WriteIntIn in its place.
  Controller(s).*Field = Int(value);
}

// A field the game takes only within [Min, Max].
template <auto Field, int32_t Min, int32_t Max>
void WriteIntIn(const FactSource& s, const Key& k, const std::string& value) {
  const int32_t v = Int(value);
  // Both ends are allowed: with 2 and 10, as for MaxBall, 2 and 10 pass while 1 and 11 are
  // refused. The field is assigned only after this test, so a refused value leaves it as it was.
  if (v < Min || v > Max) {
    Malformed("set " + std::string(k.name) + ": " + std::to_string(Min) + " to " +
              std::to_string(Max));
  }
  Controller(s).*Field = v;
}

template <auto Field>
std::string ReadFlag(const FactSource& s, const Key&) {
  return Bool(Controller(s).*Field);
}

template <auto Field>
void WriteFlag(const FactSource& s, const Key& k, const std::string& value) {
  const int32_t v = Int(value);
  // Only the two digits are taken, so a stray 2 is an error and not a quiet true.
  if (v != 0 && v != 1) Malformed("set " + std::string(k.name) + ": 0 or 1");
  Controller(s).*Field = v == 1;
}

template <auto Field>
std::string ReadVec(const FactSource& s, const Key&) {
  return Vec(Controller(s).*Field);
}

template <auto Field>
constexpr FactRow IntRow(std::string_view name) {
  // The null in the list place makes DumpFacts list the row under its own name, which is all an
  // exact row needs.
  return {name, Form::kExact, kScene, ReadInt<Field>, nullptr, WriteInt<Field>};
}

template <auto Field, int32_t Min, int32_t Max>
constexpr FactRow IntRowIn(std::string_view name) {
  return {name, Form::kExact, kScene, ReadInt<Field>, nullptr, WriteIntIn<Field, Min, Max>};
}

template <auto Field>
constexpr FactRow FlagRow(std::string_view name) {
  return {name, Form::kExact, kScene, ReadFlag<Field>, nullptr, WriteFlag<Field>};
}

// ---- Boards and lists, read by index ----

template <auto Board>
std::string ReadCode(const FactSource& s, const Key& k) {
  const auto [x, y] = CellOf(k);
  // The first index picks the column and the second the cell in it, the same order the name is
  // written in.
  return std::to_string((Controller(s).*Board)[x][y]);
}

// Lists y fastest: name[0,0], name[0,1] and so on to name[8,8], 81 names in all. The form has to
// be the one CellOf reads back.
void ListCells(std::string_view name, ScriptHost&, Names& out) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      out.push_back(std::string(name) + "[" + std::to_string(x) + "," + std::to_string(y) + "]");
    }
  }
}

template <auto List>
std::string ReadEntry(const FactSource& s, const Key& k) {
  const auto& list = Controller(s).*List;
  // EntryOf comes before the element access, so the list is never indexed with an unchecked number
  // of parts.
  const ECell e = list[EntryOf(k, list.size())];
  return std::to_string(e.x) + "," + std::to_string(e.y);
}

template <auto List>
void ListEntries(std::string_view name, ScriptHost& host, Names& out) {
  // Uses the list's present length, so an empty list adds no lines to the dump.
  const size_t n = (host.world().controller().*List).size();
  for (size_t i = 0; i < n; ++i) out.push_back(std::string(name) + "[" + std::to_string(i) + "]");
}

template <auto List>
std::string ReadComing(const FactSource& s, const Key& k) {
  const auto& list = Controller(s).*List;
  const TSh& t = list[EntryOf(k, list.size())];
  // Written as x,y,c, the same order WriteComing takes, so a value read from a dump can be given
  // back to set.
  return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.c);
}

template <auto List>
void WriteComing(const FactSource& s, const Key& k, const std::string& value) {
  // Checked here, ahead of k.index[0] below, so that the message names the set command and not
  // just the fact.
  if (k.index.size() != 1) Malformed("set " + std::string(k.name) + ": one index");
  const auto p = TripleOf(k, value);
  auto& list = Controller(s).*List;
  // A reference into the controller's list: the final assignment changes the game's own entry.
  TSh& entry = list[static_cast<size_t>(Index(k.index[0], static_cast<int32_t>(list.size())))];
  const TSh t{Int(p[0]), Int(p[1]), Int(p[2])};
  // The next turn puts a coming ball on its cell; an entry holding none (as a load leaves
  // one it could not read) is never placed, wherever it says.
  const bool onBoard = t.x >= 0 && t.x <= 8 && t.y >= 0 && t.y <= 8;
  // A code of 0 passes with any x and y, so -1,-1,0 is accepted. With a coming ball's code the
  // cell counts: 8,0,11 is accepted, 9,0,11 is refused because x stops at 8, and 4,4,5 is refused
  // because 5 is not a coming code.
  if (t.c != 0 && !(cell::IsComing(t.c) && onBoard)) {
    Malformed("set " + std::string(k.name) +
              ": c is 0, or a coming ball's code (11 to 19) at x,y on the board");
  }
  // The entry is replaced whole and last, so a refused triple leaves the old one untouched.
  entry = t;
}

// A dump lists the two coming-ball lists side by side, index by index.
void ListComingSideBySide(std::string_view, ScriptHost& host, Names& out) {
  // The length comes from TriShara alone, so the listing counts on TriSharau having at least as
  // many entries; its names are later read against its own size.
  for (size_t i = 0; i < host.world().controller().TriShara.size(); ++i) {
    out.push_back("TriShara[" + std::to_string(i) + "]");
    out.push_back("TriSharau[" + std::to_string(i) + "]");
  }
}

// Lists nothing. A null list would not do, since DumpFacts takes null to mean that the row's own
// name is to be listed. TriSharau uses this because TriShara's row already lists both.
void NotListed(std::string_view, ScriptHost&, Names&) {}

bool Free(int32_t v) { return v == 0; }

// The test is a template argument, so each of the three counts is a separate plain function for
// the table. They count cells of GA only, not of the other boards.
template <bool (*Counted)(int32_t)>
std::string CountOnBoard(const FactSource& s, const Key&) {
  int n = 0;
  for (const auto& column : Controller(s).GA) {
    // Counted's bool adds 1 or 0.
    for (int32_t v : column) n += Counted(v);
  }
  return std::to_string(n);
}

// ---- The world ----

std::string ReadStored(const FactSource& s, const Key& k) {
  // k.rest is the store's key, the text after "store.", and false asks for the live value, flushed
  // or not.
  return Escape(s.host.Stored(k.rest, false));
}

std::string ReadDurable(const FactSource& s, const Key& k) {
  // true asks for what would survive a restart, so this differs from the live fact for a key
  // written since the last flush.
  return Escape(s.host.Stored(k.rest, true));
}

template <bool Durable>
void ListStored(std::string_view name, ScriptHost& host, Names& out) {
  // The keys come from the same store the row reads, so a key not yet flushed is listed under
  // "store." but not under "durable.".
  for (const std::string& key : host.StoredKeys(Durable)) out.push_back(std::string(name) + key);
}

// ---- The scene's objects, by name ----

void WriteLabel(const FactSource& s, const Key& k, const std::string& value) {
  // Sets the text on the label object itself; the game's fields behind it are not changed.
  LabelOf(s, k.rest)->SetText(value);
}

void ListLabels(std::string_view name, ScriptHost&, Names& out) {
  for (const LabelField& f : LabelFields()) out.push_back(std::string(name) + std::string(f.field));
}

std::string ReadPanel(const FactSource& s, const Key& k) {
  // The lookup can give null for a name the scene does not have, so it is tested before the panel
  // is asked for its state.
  host::Panel* p = s.host.scene().FindPanel(k.rest);
  if (!p) Malformed("unknown panel " + std::string(k.rest));
  return p->Shown() ? "shown" : "hidden";
}

void ListPanels(std::string_view name, ScriptHost&, Names& out) {
  for (const scene::PanelDesc& p : scene::kPanels)
    out.push_back(std::string(name) + std::string(p.name));
}

std::string ReadButton(const FactSource& s, const Key& k) {
  host::Button* b = s.host.scene().FindButton(k.rest);
  if (!b) Malformed("unknown button " + std::string(k.rest));
  return b->Interactable() ? "on" : "off";
}

void ListButtons(std::string_view name, ScriptHost&, Names& out) {
  for (const ButtonField& b : MainButtons()) out.push_back(std::string(name) + std::string(b.name));
}

// sound.NAME.plays or sound.NAME.muted.
std::string ReadSound(const FactSource& s, const Key& k) {
  const std::string name(k.name);
  // Splits at the last dot, so a source name may hold dots itself. A dot is sure to be found,
  // because the row matched "sound.".
  const size_t dot = name.rfind('.');
  // The source starts at 6, the length of "sound.". For sound.pop.plays the last dot is at 9,
  // giving three characters, "pop". For sound.plays it is at 5, and the test keeps dot - 6 from
  // wrapping round.
  const std::string source = dot > 6 ? name.substr(6, dot - 6) : "";
  // Looked up for both facts, though only "muted" uses the object, so that an unknown source is an
  // error for "plays" as well and not a count.
  host::SoundSource* sound = s.host.scene().FindSound(source);
  if (!sound) Malformed("unknown sound fact " + name);
  const std::string what = name.substr(dot + 1);
  if (what == "plays") return std::to_string(s.host.Plays(source));
  if (what == "muted") return sound->Muted() ? "yes" : "no";
  Malformed("unknown sound fact " + name);
}

void ListSounds(std::string_view name, ScriptHost&, Names& out) {
  for (std::string_view source : scene::kSounds) {
    // Two names for each source, with the endings ReadSound tests for; a new ending has to be
    // added in both places.
    out.push_back(std::string(name) + std::string(source) + ".plays");
    out.push_back(std::string(name) + std::string(source) + ".muted");
  }
}

std::string ReadSpawned(const FactSource& s, const Key& k) {
  const std::string effect(k.rest);
  // A negative index means there is no such template. Without the test a misspelt effect could
  // pass for one that never spawned.
  if (s.host.scene().FindTemplate(effect) < 0) Malformed("unknown effect " + effect);
  return std::to_string(s.host.Spawned(effect));
}

void ListEffects(std::string_view name, ScriptHost&, Names& out) {
  for (const scene::EffectDesc& e : scene::kEffects)
    out.push_back(std::string(name) + std::string(e.name));
}

// ---- The cell views: view[x,y] and one of these ----

struct ViewFact {
  std::string_view what;
  std::string (*read)(ScriptHost&, int32_t x, int32_t y);
};

// The two named tints need all four parts to be exactly equal: 1,1,1,0 is neither white nor clear
// and is written as four numbers.
std::string Tint(const host::Color t) {
  if (t.r == 1 && t.g == 1 && t.b == 1 && t.a == 1) return "white";
  if (t.r == 0 && t.g == 0 && t.b == 0 && t.a == 0) return "clear";
  return Num(t.r) + "," + Num(t.g) + "," + Num(t.b) + "," + Num(t.a);
}

// Each name keeps its leading dot, because it is compared with all that follows the closing
// bracket. The order here is the order a dump gives within one cell.
constexpr ViewFact kViewFacts[] = {
    {".Sp",
     [](ScriptHost& h, int32_t x, int32_t y) { return std::to_string(h.world().cell(x, y).Sp); }},
    {".sprite",
     [](ScriptHost& h, int32_t x, int32_t y) {
       return std::string(scene::SpriteName(h.world().cell(x, y).renderer->Sprite()));
     }},
    {".tint", [](ScriptHost& h, int32_t x,
                 int32_t y) { return Tint(h.world().cell(x, y).renderer->Tint()); }},
    {".layer", [](ScriptHost& h, int32_t x,
                  int32_t y) { return std::string(h.world().cell(x, y).renderer->Layer()); }},
    {".pos", [](ScriptHost& h, int32_t x,
                int32_t y) { return Vec(h.world().cell(x, y).object->Position()); }},
    {".msgs", [](ScriptHost& h, int32_t x, int32_t y) { return h.Messages(x, y).Text(); }},
};

std::string ReadView(const FactSource& s, const Key& k) {
  // For view[2,3].Sp the key holds the indices 2 and 3 and the rest ".Sp". The cell is checked
  // before the ending, so a name wrong in both is reported for its cell.
  const auto [x, y] = CellOf(k);
  for (const ViewFact& f : kViewFacts) {
    if (f.what == k.rest) return f.read(s.host, x, y);
  }
  // Reached also by view[2,3] with nothing after it, since kIndexedAny accepts an empty rest.
  Malformed("unknown fact " + std::string(k.name));
}

void ListViews(std::string_view name, ScriptHost&, Names& out) {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // Six facts for each of the 81 cells, 486 names in all, with a cell's facts kept together.
      for (const ViewFact& f : kViewFacts) {
        out.push_back(std::string(name) + "[" + std::to_string(x) + "," + std::to_string(y) + "]" +
                      std::string(f.what));
      }
    }
  }
}

// ---- The input's marks ----

// A cell the run marks (the keyboard's cursor, a move's cue) as x,y, or none.
std::string CellOrNone(const std::optional<base::CellAt>& at) {
  return at ? std::to_string(at->x) + "," + std::to_string(at->y) : "none";
}

// ---- The table ----

using GC = GameController;

// Matched in this order, the first row that matches reads the fact: a name is listed before
// a prefix it starts with.
constexpr FactRow kFacts[] = {
    // The world.
    {"store.flushes", Form::kExact, kWorld,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.Flushes()); }},
    {"random.left", Form::kExact, kWorld,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.random().left()); }},
    {"random.draws", Form::kExact, kWorld,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.random().draws()); }},
    {"clock", Form::kExact, kWorld,
     [](const FactSource& s, const Key&) { return Num(s.host.clock().now); }},
    {"result", Form::kExact, kWorld, [](const FactSource& s, const Key&) { return s.result; }},
    {"store.", Form::kPrefix, kWorld, ReadStored, ListStored<false>},
    {"durable.", Form::kPrefix, kWorld, ReadDurable, ListStored<true>},

    // The controller.
    {"GA", Form::kIndexed, kScene, ReadCode<&GC::GA>, ListCells},
    {"GAU", Form::kIndexed, kScene, ReadCode<&GC::GAU>, ListCells},
    {"GATemp", Form::kIndexed, kScene, ReadCode<&GC::GATemp>, ListCells},
    {"TempGA", Form::kIndexed, kScene, ReadEntry<&GC::TempGA>, ListEntries<&GC::TempGA>},
    {"DelSh", Form::kIndexed, kScene, ReadEntry<&GC::DelSh>, ListEntries<&GC::DelSh>},
    {"TriShara", Form::kIndexed, kScene, ReadComing<&GC::TriShara>, ListComingSideBySide,
     WriteComing<&GC::TriShara>},
    {"TriSharau", Form::kIndexed, kScene, ReadComing<&GC::TriSharau>, NotListed,
     WriteComing<&GC::TriSharau>},
    {"GA.free", Form::kExact, kScene, CountOnBoard<Free>},
    {"GA.balls", Form::kExact, kScene, CountOnBoard<cell::IsBall>},
    {"GA.coming", Form::kExact, kScene, CountOnBoard<cell::IsComing>},
    IntRow<&GC::score>("score"),
    IntRow<&GC::scoreu>("scoreu"),
    IntRow<&GC::hiscore>("hiscore"),
    IntRow<&GC::ucol>("ucol"),
    // Colours are drawn from [1, MaxBall): at least one, and each a ball's (1 to 9).
    IntRowIn<&GC::MaxBall, 2, 10>("MaxBall"),
    // The clock's whole seconds less TimeC, the play time, must be an int32.
    IntRowIn<&GC::TimeC, -static_cast<int32_t>(ManualClock::kLimit), INT32_MAX>("TimeC"),
    IntRow<&GC::animcolv>("animcolv"),
    IntRow<&GC::anint>("anint"),
    FlagRow<&GC::ng>("ng"),
    FlagRow<&GC::GO>("GO"),
    FlagRow<&GC::bundo>("bundo"),
    FlagRow<&GC::anim>("anim"),
    FlagRow<&GC::LanEng>("LanEng"),
    FlagRow<&GC::animball>("animball"),
    FlagRow<&GC::rateb>("rateb"),
    {"isActive", Form::kExact, kScene, ReadVec<&GC::isActive>, nullptr,
     [](const FactSource& s, const Key& k, const std::string& value) {
       const auto p = TripleOf(k, value);
       // Fractions are kept as given, and z has no limit of its own.
       const host::Vec3 v{Float(p[0]), Float(p[1]), Float(p[2])};
       // A tap reads x and y as the selected cell, whether one is selected or not.
       if (!(v.x >= 0 && v.x < 9 && v.y >= 0 && v.y < 9)) {
         // The test is written as "not inside", so a NaN is refused too: each comparison with it
         // is false. 8.5 passes and 9 does not.
         Malformed("set isActive: x and y of a cell, in [0, 9)");
       }
       Controller(s).isActive = v;
     }},
    {"target", Form::kExact, kScene, ReadVec<&GC::target>},
    {"oldposition", Form::kExact, kScene, ReadVec<&GC::oldposition>},
    {"speed", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return Num(Controller(s).speed); }, nullptr,
     [](const FactSource& s, const Key&, const std::string& value) {
       Controller(s).speed = Float(value);
     }},

    // What the host saw of the run.
    {"effects.live", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.LiveEffects()); }},
    {"camera.size", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       return Num(s.host.scene().MainCamera().OrthographicSize());
     }},
    {"camera.initialSize", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return Num(s.host.world().camera().initialSize); }},
    {"camera.ratio", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       const float size = s.host.scene().MainCamera().OrthographicSize();
       // How far the view has been scaled from its starting size: a size of 6 from an initial 5 is
       // a ratio of 1.2.
       return Num(size / s.host.world().camera().initialSize);
     }},
    {"url", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       // Gives the latest address opened in this run; "urls" gives how many there were.
       return s.host.Urls().empty() ? "none" : s.host.Urls().back();
     }},
    {"urls", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.Urls().size()); }},
    {"quit", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       return std::string(s.host.QuitAsked() ? "yes" : "no");
     }},
    {"framecap", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       return s.host.FrameCap() ? std::to_string(*s.host.FrameCap()) : "none";
     }},
    {"log.count", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return std::to_string(s.host.Log().size()); }},
    {"log.last", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       // The line is escaped so that one holding a line break still takes a single line of a dump.
       return s.host.Log().empty() ? "none" : Escape(s.host.Log().back());
     }},

    // The scene's objects.
    {"label.", Form::kPrefix, kScene,
     [](const FactSource& s, const Key& k) { return Escape(LabelOf(s, k.rest)->Text()); },
     ListLabels, WriteLabel},
    {"panel.", Form::kPrefix, kScene, ReadPanel, ListPanels},
    {"button.", Form::kPrefix, kScene, ReadButton, ListButtons},
    {"sound.", Form::kPrefix, kScene, ReadSound, ListSounds},
    {"effects.", Form::kPrefix, kScene, ReadSpawned, ListEffects},
    {"view", Form::kIndexedAny, kScene, ReadView, ListViews},

    // The keyboard.
    {"cursor", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return CellOrNone(s.host.Cursor()); }},
    {"focus", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       const scene::ButtonDesc* b = s.host.Focus();
       // A focused button is named by its handler, the same name Click takes to find one.
       return b ? std::string(b->handler) : "none";
     }},

    // What a move with no route shows on the cell tapped, while it shows.
    {"noroute", Form::kExact, kScene,
     [](const FactSource& s, const Key&) { return CellOrNone(s.host.NoRouteCue()); }},

    // Presses waiting for the move to end: the runner's own, left out of a dump.
    {"pending", Form::kExact, kScene,
     [](const FactSource& s, const Key&) {
       return std::to_string(s.host.world().pendingPresses());
     },
     NotListed},
};

bool Matches(const FactRow& row, std::string_view name, Key& key) {
  // The key is filled afresh for each row, since a row that fails late may have left its rest or
  // indices behind. Its views point into name, which must outlive the key.
  key = Key{name, {}, {}};
  if (row.form == Form::kExact) return name == row.name;
  if (!name.starts_with(row.name)) return false;
  // What follows the row's name decides the indexed forms. GAU[1,2] also starts with "GA", but its
  // rest is "U[1,2]", which does not open with a bracket, so the GA row fails and the search goes
  // on to GAU.
  key.rest = name.substr(row.name.size());
  if (row.form == Form::kPrefix) return true;
  if (key.rest.empty() || key.rest[0] != '[') return false;
  const size_t close = key.rest.find(']');
  if (close == std::string_view::npos) return false;
  // For "[1,2]" close is 4, so the three characters from 1 are split into "1" and "2". Their
  // number and range are left to CellOf and EntryOf.
  key.index = Split(key.rest.substr(1, close - 1), ',');
  key.rest = key.rest.substr(close + 1);
  // Text after the bracket fails a kIndexed row, so GA[1,2].x matches no row, while view keeps the
  // ending for ReadView to judge.
  return row.form == Form::kIndexedAny || key.rest.empty();
}

const FactRow* Find(std::string_view name, Key& key) {
  for (const FactRow& row : kFacts) {
    // The first match is final: if that row's function then refuses the name, no later row is
    // tried. That is why effects.live must stand before "effects.".
    if (Matches(row, name, key)) return &row;
  }
  return nullptr;
}

}  // namespace

std::string ReadFact(const FactSource& source, std::string_view name) {
  Key key;
  const FactRow* row = Find(name, key);
  // A name no row has is taken for a fact of the scene: before start, that is what is wrong.
  if ((row == nullptr || row->reads == kScene) && !source.host.Started()) {
    Malformed("scene command before start");
  }
  if (row == nullptr) Malformed("unknown fact " + std::string(name));
  return row->read(source, key);
}

void SetFact(const FactSource& source, std::string_view name, const std::string& value) {
  Key key;
  const FactRow* row = Find(name, key);
  // A fact that can only be read gets the same message as a name no row has. The row's reads is
  // not consulted, as each writer goes to the controller and so needs a run.
  if (row == nullptr || row->write == nullptr) Malformed("set: unknown field " + std::string(name));
  row->write(source, key, value);
}

void DumpFacts(const FactSource& source, std::ostream& out) {
  Names names;
  for (const FactRow& row : kFacts) {
    // Scene rows are passed over before start, since their list functions may ask for the
    // controller and ReadFact would refuse their names.
    if (row.reads == kScene && !source.host.Started()) continue;
    if (row.list == nullptr) {
      names.emplace_back(row.name);
    } else {
      // Names are gathered for the whole table first and read afterwards, so the output keeps the
      // table's order.
      row.list(row.name, source.host, names);
    }
  }
  // Each name is searched for again from the top of the table, so the value shown is the one
  // expect would see.
  for (const std::string& n : names) out << n << " " << ReadFact(source, n) << "\n";
}

}  // namespace script
