// The partner's frames: cut at any byte, and frames of a refused length
// skipped whole.
#include <gtest/gtest.h>

#include <vector>

#include "host/keylog/eval_frames.h"

namespace {
std::vector<uint8_t> frame(uint32_t kind, std::vector<uint8_t> body) { return eval_frame(kind, body.data(), body.size()); }

TEST(EvalFrames, AnySplitGivesTheSameFrames) {
  std::vector<uint8_t> stream;
  // Two of the five are refused: the kind 3 frame with a 2-byte body and the one of 70,000 bytes.
  // A good frame follows them, and it is found only if the skip ends on the exact byte.
  for (auto f : {frame(3, {3, '3', '2'}), frame(3, {1, 2}), frame(9, std::vector<uint8_t>(70000, 1)),
                 frame(7, {1, 2, 3, 4}), frame(3, {3, '7', 'A', 'x', 'y', 'z'})})
    stream.insert(stream.end(), f.begin(), f.end());
  // One byte at a time splits every header; the last size feeds the whole stream in one call.
  for (size_t chunk : {size_t{1}, size_t{3}, size_t{8}, size_t{4096}, stream.size()}) {
    EvalFrameReader reader;
    std::vector<std::pair<uint32_t, size_t>> got;
    for (size_t at = 0; at < stream.size(); at += chunk)
      reader.feed(stream.data() + at, std::min(chunk, stream.size() - at),
                  [&](uint32_t kind, const uint8_t*, size_t n) { got.emplace_back(kind, n); });
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, size_t>>{{3, 3}, {7, 4}, {3, 6}})) << chunk;
  }
}
}  // namespace
