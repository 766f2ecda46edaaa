/*
 * Puts three ways of keeping preferences behind the Store interface, so the same run can play over
 * each and what became durable can be read back. MakeStore picks the class; the game writes
 * through prefs(), while durable() and Trouble() inspect the result. The C functions at the end
 * stand in for the page's storage and work on whichever Page Page::current points to. RecordBacked
 * sets that pointer when built and puts the old one back when destroyed, so these stores must be
 * destroyed in the reverse order of their making.
 */
#include "tools/bot/stores.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "platform/common/stored_json.h"

#if NINEFOLD_BOT_FILE_STORE
#include "platform/sdl/file_store.h"
#include "platform/sdl/tests/temp_dir.h"
#endif
#if NINEFOLD_BOT_RECORD_STORE
#include "platform/web/js.h"
#include "platform/web/web_store.h"
#endif

namespace bot {

// Both macros must be defined, as 0 or 1, because they are used here as expressions and not just
// in #if.
bool Available(StoreKind kind) {
  switch (kind) {
    case StoreKind::kMemory:
      return true;
    case StoreKind::kFile:
      return NINEFOLD_BOT_FILE_STORE != 0;
    case StoreKind::kRecord:
      return NINEFOLD_BOT_RECORD_STORE != 0;
  }
  return false;
}

const char* Name(StoreKind kind) {
  return kind == StoreKind::kFile ? "file" : kind == StoreKind::kRecord ? "record" : "memory";
}

namespace {

// Holds a reference to the machine's store, so the machine must outlive it.
class MemoryBacked final : public Store {
 public:
  explicit MemoryBacked(headless::MemoryStore& store) : store_(store) {}
  host::Preferences& prefs() override { return store_; }
  stored::View durable() const override { return store_.durable(); }
  void NewRun() override {}  // Machine::NewRun restarts the machine's store
  std::string Trouble() const override { return {}; }
  // Nothing is copied here: `into` is already a copy of the machine and its store came along.
  std::unique_ptr<Store> Copy(headless::Machine& into) const override {
    return std::make_unique<MemoryBacked>(into.store);
  }

 private:
  headless::MemoryStore& store_;
};

#if NINEFOLD_BOT_FILE_STORE
// The desktop's store in a fresh folder; a new run opens the file anew.
class FileBacked final : public Store {
 public:
  FileBacked() { store_.emplace(dir_.path()); }
  host::Preferences& prefs() override { return *store_; }
  stored::View durable() const override { return store_->durable(); }
  void NewRun() override {
    store_.reset();  // waits for its writer
    store_.emplace(dir_.path());
  }
  // Reports the first problem found; a folder with no file yet is no trouble.
  std::string Trouble() const override {
    if (!store_->movedAside().empty()) return "the store file was damaged: " + store_->movedAside();
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = e.path().filename().string();
      if (name != sdl::FileStore::kFileName) return "a file was left beside the store: " + name;
    }
    return {};
  }
  std::unique_ptr<Store> Copy(headless::Machine&) const override {
    // Pending writes must be finished before the file is copied, or the copy could miss them.
    store_->Wait();
    auto copy = std::make_unique<FileBacked>();
    const std::string name(sdl::FileStore::kFileName);
    std::error_code ec;
    // If the store has written no file yet, the error lands in `ec` instead of being thrown, and
    // the copy starts empty.
    std::filesystem::copy_file(dir_ / name, copy->dir_ / name, ec);
    // The copy opened its folder before the file was there, so it has to open it again.
    copy->NewRun();
    return copy;
  }

 private:
  // Declared before store_, so the folder exists before the store opens it and is removed after
  // the store is gone.
  sdltest::TempDir dir_;
  std::optional<sdl::FileStore> store_;
};
#endif

}  // namespace

#if NINEFOLD_BOT_RECORD_STORE
// The page's localStorage as the browser store's calls reach it natively: the store's
// record and the copies set aside, under the names the page gives them.
struct Page {
  static constexpr std::string_view kRecord = "ninefold.store";
  static constexpr std::string_view kAside = "ninefold.store.damaged-";
  std::map<std::string, std::string, std::less<>> items;
  // Raised by each write of the record, which tells durable() when its parsed values are out of
  // date.
  int64_t version = 0;
  // The page the calls reach; a copy's page while a second run plays over it.
  static Page* current;
};
// Null until a RecordBacked exists. The C functions do not test it, so they may run only while one
// is alive.
Page* Page::current = nullptr;

namespace {

class RecordBacked final : public Store {
 public:
  RecordBacked() : outer_(Page::current) {
    // Set before Load, whose read goes to the current page.
    Page::current = &page_;
    store_.Load();
  }
  ~RecordBacked() override { Page::current = outer_; }
  host::Preferences& prefs() override { return store_; }
  stored::View durable() const override {
    // Parses the record again just when it was written since the last call.
    if (readAt_ != page_.version) {
      readAt_ = page_.version;
      // Keys that left the record must read as absent. The names are kept, so the cells are
      // cleared and not removed; a missing or unreadable record leaves them all absent.
      for (stored::Cell& c : cells_) c.kind = stored::Cell::kAbsent;
      const auto record = page_.items.find(Page::kRecord);
      if (record != page_.items.end()) {
        if (std::optional<stored::ValueMap> values = stored::ParseJson(record->second)) {
          for (const auto& [key, value] : *values) {
            const uint32_t e = names_.Add(key);
            if (cells_.size() <= e) cells_.resize(e + 1);
            cells_[e].Set(value);
          }
        }
      }
    }
    return {names_, cells_};
  }
  void NewRun() override { store_.Load(); }
  std::string Trouble() const override {
    for (const auto& [key, text] : page_.items) {
      if (key != Page::kRecord) return "the page keeps another record: " + key;
    }
    return {};
  }
  std::unique_ptr<Store> Copy(headless::Machine&) const override {
    auto copy = std::make_unique<RecordBacked>();
    // The constructor loaded from an empty page, hence the second Load. While the copy lives, the
    // storage calls reach its page, so this store must not read or write until the copy is
    // destroyed.
    copy->page_ = page_;
    copy->store_.Load();
    return copy;
  }

 private:
  Page* outer_;
  Page page_;
  web::WebStore store_;
  mutable stored::Names names_;
  mutable stored::Cells cells_;
  // Differs from any page version, which starts at 0, so the first durable() parses.
  mutable int64_t readAt_ = -1;
};

}  // namespace
#endif

// A kind this build lacks falls through to the memory store without an error; Available tells
// beforehand.
std::unique_ptr<Store> MakeStore(StoreKind kind, headless::Machine& machine) {
#if NINEFOLD_BOT_FILE_STORE
  if (kind == StoreKind::kFile) return std::make_unique<FileBacked>();
#endif
#if NINEFOLD_BOT_RECORD_STORE
  if (kind == StoreKind::kRecord) return std::make_unique<RecordBacked>();
#endif
  (void)kind;
  return std::make_unique<MemoryBacked>(machine.store);
}

}  // namespace bot

#if NINEFOLD_BOT_RECORD_STORE
// The page's side of the browser store (library.js), natively.
extern "C" {
// Null when there is no record. Otherwise the text is a strdup copy that the caller owns and must
// free.
char* nf_store_read() {
  const auto it = bot::Page::current->items.find(bot::Page::kRecord);
  return it == bot::Page::current->items.end() ? nullptr : strdup(it->second.c_str());
}

int nf_store_write(const char* text) {
  bot::Page& page = *bot::Page::current;
  page.items.insert_or_assign(std::string(bot::Page::kRecord), text);
  ++page.version;
  return 1;
}

int nf_store_set_aside(int) {
  bot::Page& page = *bot::Page::current;
  const auto it = page.items.find(bot::Page::kRecord);
  if (it == page.items.end()) return 1;
  // Takes the first free number: emplace leaves an existing copy alone, so with 1 and 2 taken the
  // text goes under 3. The record itself stays, so `version` need not change.
  for (int n = 1;; ++n) {
    const std::string key = std::string(bot::Page::kAside) + std::to_string(n);
    if (page.items.emplace(key, it->second).second) return 1;
  }
}
}
#endif
