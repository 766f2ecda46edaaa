/*
 * Translates cell codes into a sprite and tint on the view's renderer. SendMessage dispatches by
 * name to four handlers that share Sp: StatUpdate and ClearCell set it, Active and DeActive read
 * it to choose a picture. Presses go the other way, to the controller.
 */
#include "view/block.h"

#include "game/cell_codes.h"
#include "game/game_controller.h"

namespace {

constexpr host::Color kWhite{1, 1, 1, 1};
constexpr host::Color kClear{0, 0, 0, 0};

}  // namespace

void block::StatUpdate(int32_t code) {
  object->Delivered("StatUpdate", true, code);
  if (code == 0) {
    renderer->SetSprite(sp[0]);
    renderer->SetTint(kClear);
  } else if (cell::IsDrawnBall(code)) {
    renderer->SetSprite(sp[code - 1]);
    renderer->SetTint(kWhite);
  } else if (cell::IsDrawnComing(code)) {
    renderer->SetSprite(sps[cell::ColourOf(code) - 1]);
    renderer->SetTint(kWhite);
  } else {
    // Returning here leaves both the picture and Sp as they were.
    return;  // not a code a cell shows
  }
  Sp = code;
}

void block::ClearCell() {
  object->Delivered("ClearCell", false, 0);
  renderer->SetTint(kClear);
  Sp = 0;
}

void block::Active() {
  object->Delivered("Active", false, 0);
  // Sp does not change on selection, so DeActive can find the plain picture again; empty and
  // coming cells keep their picture.
  if (cell::IsDrawnBall(Sp)) renderer->SetSprite(sp_s[Sp - 1]);
}

void block::DeActive() {
  object->Delivered("DeActive", false, 0);
  if (cell::IsDrawnBall(Sp)) renderer->SetSprite(sp[Sp - 1]);
}

void block::OnPress() {
  coord = {static_cast<float>(BlX), static_cast<float>(BlY)};
  if (GMC != nullptr) GMC->CellClick(coord);
}

bool block::SendMessage(std::string_view message, bool has_arg, int32_t arg) {
  if (message == "StatUpdate") {
    if (!has_arg) return false;
    StatUpdate(arg);
  } else if (message == "ClearCell") {
    ClearCell();
  } else if (message == "Active") {
    Active();
  } else if (message == "DeActive") {
    DeActive();
  } else {
    return false;
  }
  return true;
}
