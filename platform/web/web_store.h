// The stored preferences of the browser: one JSON object in the page's localStorage,
// written whole at a flush that has a change to make durable. The browser may refuse
// storage (private mode, a full quota, a blocked origin): play goes on with the live values
// and the console says so once.
#pragma once

#include "platform/common/stored_json.h"

namespace web {

class WebStore final : public stored::JsonRecordStore {
 public:
  // Reads what the last flush left. A damaged record is kept under a numbered key of its
  // own and the game starts from the defaults; a record whose values are partly of a kind
  // the store does not hold is kept so too, and its good values stay. A record that cannot
  // be kept is never written over: nothing is stored in this run.
  void Load();

 private:
  bool Write(const std::string& json) override;

  bool writable_ = true;
};

}  // namespace web
