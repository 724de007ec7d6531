// Segment clipping against the rectangle left -1, right 1, top 1, bottom -1.
#include <gtest/gtest.h>

#include <string>

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork N(const char* text) {
  if (std::string(text) == "undef") return geo_num_undefined();
  return geo_test_number(text);
}

NumRect unit_square() { return {N("-1"), N("1"), N("1"), N("-1"), 1}; }

TEST(GeoClip, SegmentsAreCutInTheFixedEdgeOrder) {
  struct {
    const char* in[4];
    int32_t visible;
    const char* out[4];
  } cases[] = {
      {{"-10", "0", "10", "0"}, 1, {"-1", "0", "1", "0"}},
      // Inside, and within the tolerance of the left edge: untouched.
      {{"0.1", "0.2", "0.3", "0.4"}, 1, {"0.1", "0.2", "0.3", "0.4"}},
      {{"-1.00000000005", "0", "-1.00000000005", "0.5"}, 1, {"-1.00000000005", "0", "-1.00000000005", "0.5"}},
      // Both ends below, or both left: rejected with the ends as they were.
      {{"-2", "-3", "2", "-4"}, 0, {"-2", "-3", "2", "-4"}},
      {{"-2", "-3", "-2", "3"}, 0, {"-2", "-3", "-2", "3"}},
      // A vertical segment keeps its x through the bottom and top edges.
      {{"0.5", "-3", "0.5", "3"}, 1, {"0.5", "-1", "0.5", "1"}},
      // Two edges at each end: finished by pass 3, seen by pass 4.
      {{"-3", "-5", "3", "5"}, 1, {"-0.6", "-1", "0.6", "1"}},
      // Past the corner: moved onto the left edge, then both ends above.
      {{"-3", "0", "0", "3"}, 0, {"-1", "2", "0", "3"}},
      // An undefined coordinate sets no bit and travels on.
      {{"undef", "0", "5", "0"}, 1, {"undef", "0", "1", "0"}},
  };
  for (const auto& c : cases) {
    GeoSegment out;
    const int32_t visible =
        geo_clip_segment(geo_segment_make(N(c.in[0]), N(c.in[1]), N(c.in[2]), N(c.in[3])), unit_square(), &out);
    EXPECT_EQ(visible, c.visible) << c.in[0] << "," << c.in[1] << " " << c.in[2] << "," << c.in[3];
    const BcdWork got[4] = {out.start.x, out.start.y, out.end.x, out.end.y};
    for (int k = 0; k < 4; ++k) {
      const BcdWork want = N(c.out[k]);
      const bool near = geo_num_kind(want) == kGeoFinite
                            ? geo_num_less(geo_num_abs(geo_num_sub(got[k], want)), N("1E-13"))
                            : geo_num_kind(got[k]) == geo_num_kind(want);
      EXPECT_TRUE(near) << c.in[0] << "," << c.in[1] << " " << c.in[2] << "," << c.in[3] << " coordinate " << k;
    }
  }
}

TEST(GeoClip, OutcodeBitsAndUncomparableCoordinates) {
  const NumRect r = unit_square();
  EXPECT_EQ(geo_clip_outcode(r, N("-2"), N("2")), kGeoOutLeft | kGeoOutAbove);
  EXPECT_EQ(geo_clip_outcode(r, N("2"), N("-2")), kGeoOutRight | kGeoOutBelow);
  EXPECT_EQ(geo_clip_outcode(r, N("1.00000000009"), N("0")), 0);
  EXPECT_EQ(geo_clip_outcode(r, N("undef"), N("2")), kGeoOutAbove);
  EXPECT_EQ(geo_clip_outcode(r, geo_num_error(3), geo_num_undefined()), 0);
  EXPECT_EQ(geo_clip_outcode(r, geo_num_minus_inf(), N("0")), kGeoOutLeft);
}

}  // namespace
