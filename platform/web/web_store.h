// The stored preferences of the browser: one JSON object in the page's localStorage,
// written whole at each flush. The browser may refuse storage (private mode, a full quota,
// a blocked origin): play goes on with the live values and the console says so once.
#pragma once

#include "platform/common/stored_values.h"

namespace web {

using stored::ValueMap;

class WebStore final : public stored::LivePreferences {
 public:
  // Reads what the last flush left. A damaged record is set aside under another key and
  // the game starts from the defaults.
  void Load();

  bool Flush() override;
};

}  // namespace web
