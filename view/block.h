// block: the view of one board cell. It shows nothing, a ball, a selected ball or a small
// coming ball, as the controller's messages tell it, and reports presses on itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/cell_codes.h"
#include "host/scene.h"

class GameController;

class block {
 public:
  int32_t BlX = 0;  // board cell drawn by this view; set by the scene
  int32_t BlY = 0;
  int32_t Sp = 0;                                     // cell code shown now: 0, 1..8 or 11..18
  std::array<host::SpriteId, cell::kColours> sp{};    // sp1..sp8: balls
  std::array<host::SpriteId, cell::kColours> sps{};   // sps1..sps8: coming balls
  std::array<host::SpriteId, cell::kColours> sp_s{};  // sp1s..sp8s: selected balls
  GameController* GMC = nullptr;
  std::array<float, 2> coord{};  // the last tap report sent

  host::SceneObject* object = nullptr;       // this view's scene object
  host::SpriteRenderer* renderer = nullptr;  // its sprite renderer

  // Keeps the controller found under "GameController" (nullptr when the scene has none).
  void Start(GameController* controller) { GMC = controller; }

  void StatUpdate(int32_t code);
  void ClearCell();
  void Active();
  void DeActive();

  // A press began on this view: report the cell to the controller.
  void OnPress();

  // Delivers a message by name, as the scene does; false for a name the view does not
  // handle or a missing argument.
  bool SendMessage(std::string_view message, bool has_arg, int32_t arg);
};
