#include "platform/common/recorded_frame.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace art {

RecordingCanvas::Command& RecordingCanvas::Next() {
  if (count_ == current_.size()) current_.emplace_back();
  // A recycled command: what its kind does not set must not differ from the last frame.
  Command& k = current_[count_++];
  k.size = 0;
  k.key = 0;
  k.text.clear();
  return k;
}

void RecordingCanvas::FillRect(RectF r, Rgba c) {
  Command& k = Next();
  k.kind = Command::kRect;
  k.r = r;
  k.c = c;
}

void RecordingCanvas::FillRoundedRect(RectF r, float radius, Rgba c) {
  Command& k = Next();
  k.kind = Command::kRoundedRect;
  k.r = r;
  k.size = radius;
  k.c = c;
}

void RecordingCanvas::DrawPicture(int key, RectF r, Rgba tint) {
  Command& k = Next();
  k.kind = Command::kPicture;
  k.r = r;
  k.key = key;
  k.c = tint;
}

void RecordingCanvas::DrawText(std::string_view line, float cx, float cy, float size, Rgba c) {
  Command& k = Next();
  k.kind = Command::kText;
  k.r = {cx, cy, 0, 0};
  k.size = size;
  k.c = c;
  k.text.assign(line);
}

bool RecordingCanvas::Unchanged() const {
  return count_ == shownCount_ &&
         std::equal(current_.begin(), current_.begin() + static_cast<ptrdiff_t>(count_),
                    shown_.begin());
}

size_t RecordingCanvas::Repeated() const {
  const size_t n = std::min(count_, shownCount_);
  size_t repeated = 0;
  while (repeated < n && current_[repeated] == shown_[repeated]) ++repeated;
  return repeated;
}

void RecordingCanvas::Shown() {
  std::swap(shown_, current_);
  shownCount_ = count_;
  count_ = 0;
}

}  // namespace art
