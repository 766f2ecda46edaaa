// A window with SDL's software renderer under the dummy video driver, opened once for a test
// suite: what the tests that draw through the desktop canvas and read it back stand on.
#pragma once

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

class SoftwareWindowTest : public ::testing::Test {
 protected:
  // Called from a suite's SetUpTestSuite.
  static void Open(const char* title, int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow(title, 0, 0, width, height, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  static void TearDownTestSuite() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    window_ = nullptr;
  }

  static inline SDL_Window* window_ = nullptr;
  static inline SDL_Renderer* renderer_ = nullptr;
};
