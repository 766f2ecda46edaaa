// The stored preferences of the browser: one JSON object in the page's localStorage,
// written whole at a flush that has a change to make durable. The browser may refuse
// storage (private mode, a full quota, a blocked origin): play goes on with the live values
// and the console says so once.
#pragma once

#include "platform/common/stored_json.h"

namespace web {

class WebStore final : public stored::JsonRecordStore {
 public:
  // Reads what the last flush left. A damaged record is set aside under another key and
  // the game starts from the defaults.
  void Load();

 private:
  bool Write(const std::string& json) override;
};

}  // namespace web
