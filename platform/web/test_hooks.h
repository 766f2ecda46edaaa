// What the browser tests read back and set, linked only into their build
// (NINEFOLD_WEB_TEST_HOOKS): the released site carries none of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/web_host.h"

namespace web {

// What a test reads back: board, coming balls, panels, labels, buttons, sounds, and the
// frame steps the page has run, as JSON.
std::string StateJson(Run& run, int64_t steps);
// Puts a board of nine rows of nine codes on the running game. Codes 11..18 become the
// coming balls, in scan order. False for a malformed board.
bool SetBoardForTest(Run& run, std::string_view rowsJson);

}  // namespace web
