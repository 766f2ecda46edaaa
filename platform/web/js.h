// The page's services, implemented in library.js and linked with --js-library. Strings
// cross as UTF-8; a string coming back from the page is malloc'd there and freed here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" {
// localStorage: the record under one key. Read gives null when there is none or when the
// browser refuses storage; write gives 0 when the browser refused it. Set aside copies the
// record, as the page holds it, under a key of its own: 0 when it could not.
char* nf_store_read();
int nf_store_write(const char* text);
int nf_store_set_aside(int partly);

char* nf_language();  // navigator.language
uint32_t nf_random_seed();
void nf_log(const char* line);
void nf_open_url(const char* url);
void nf_show_start_screen();

// Web Audio: 16-bit mono samples, kept until a first touch lets a context start.
void nf_sound_upload(int index, const int16_t* samples, int count, int rate);
void nf_sound_play(int index);

// Canvas 2D, in CSS pixels of the canvas, which the page scales to its device pixels.
// Colours are 0xRRGGBBAA. Pictures are uploaded as straight RGBA pixels, once per size.
void nf_canvas_begin();
// Drawing until unclip changes only device pixels [x, x + w) x [y, y + h).
void nf_canvas_clip(int x, int y, int w, int h);
void nf_canvas_unclip();
void nf_canvas_fill_rect(float x, float y, float w, float h, float radius, uint32_t rgba);
void nf_sprite_upload(int key, const uint8_t* rgba, int width, int height);
void nf_canvas_draw_picture(int key, float x, float y, float w, float h, uint32_t tint);
// Picture `key` made from icon `index` of the site's buttons.png, side x side device pixels;
// 0 when the page has no such icon of at least that side (the game then makes it).
int nf_sprite_from_icons(int key, int index, int side);
float nf_canvas_text_width(const char* text, int bytes, float size);
void nf_canvas_text(const char* text, int bytes, float cx, float cy, float size, uint32_t rgba);
// The page around the canvas, shaded with a colour, or not when its alpha is 0.
void nf_page_shade(uint32_t rgba);

// ---- Accessibility: the layer of real buttons, the board's grid and the live region over
// the canvas (rectangles in CSS pixels of the canvas), and what the system asks for ----
void nf_a11y_button(int index, float x, float y, float w, float h, const char* name, int on,
                    int reachable, int startsPanel);
void nf_a11y_cell(int x, int y, float rx, float ry, float rw, float rh, const char* label);
void nf_a11y_board(int reachable, const char* name, int english);
void nf_a11y_settle();               // a batch of changes is in: the focus finds its place
void nf_a11y_say(const char* text);  // the polite live region
void nf_a11y_hide();                 // no run: the layer goes
void nf_vibrate(int ms);             // a phone's buzz, where there is one
int nf_reduced_motion();             // prefers-reduced-motion: reduce
}

namespace js {

inline std::optional<std::string> Take(char* s) {
  if (s == nullptr) return std::nullopt;
  std::string text(s);
  std::free(s);
  return text;
}

inline std::optional<std::string> StoreRead() { return Take(nf_store_read()); }
inline bool StoreWrite(const std::string& text) { return nf_store_write(text.c_str()) != 0; }
inline bool StoreSetAside(bool partly) { return nf_store_set_aside(partly ? 1 : 0) != 0; }
inline std::string Language() { return Take(nf_language()).value_or(""); }
inline void Log(std::string_view line) { nf_log(std::string(line).c_str()); }
inline void OpenUrl(std::string_view url) { nf_open_url(std::string(url).c_str()); }

}  // namespace js
