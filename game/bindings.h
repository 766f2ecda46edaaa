// The controller's fields for scene objects, and its handlers, by name: how a scene's
// buttons reach the controller, and how a host or a test names what it reads.
#pragma once

#include <span>
#include <string_view>

#include "game/game_controller.h"

struct LabelField {
  std::string_view field;   // the controller's field
  std::string_view object;  // the scene's label object
  host::Label* GameController::*member;
};

struct PanelField {
  std::string_view name;  // field and scene object alike
  host::Panel* GameController::*member;
};

struct ButtonField {
  std::string_view name;
  host::Button* GameController::*member;
};

struct SoundField {
  std::string_view name;
  host::SoundSource* GameController::*member;
};

// Every operation of the controller that takes no argument and returns nothing.
struct HandlerBinding {
  std::string_view name;
  void (GameController::*run)();
};

const std::span<const LabelField> LabelFields();
const std::span<const PanelField> PanelFields();
const std::span<const ButtonField> MainButtons();
const std::span<const SoundField> SoundFields();
const std::span<const HandlerBinding> Handlers();

host::Label* GameController::*FindLabelField(std::string_view field);  // nullptr if unknown
const HandlerBinding* FindHandler(std::string_view name);              // nullptr if unknown

// Points every scene field of the controller at the scene's object of that name.
void BindScene(GameController& g, host::SceneLookup& scene);
