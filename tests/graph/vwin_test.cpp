// The view windows: the checked store of one value, presets, square, the
// zoom factors and the snapshots; items of the wrong size.
#include "firmware/graph/vwin/vwin.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tests/graph/graph_fixture.h"

namespace {
using Vwin = GraphTest;

// Reads the main window as raw bytes. Value i starts at byte 12 * i: 0 and 1 are the X ends, 4 and
// 5 the Y ends, 2 and 6 the scales, 3 and 10 the X dots for 378 and 186 columns, 8 and 9 Tmax and
// its pitch. A failed read is recorded with EXPECT because ASSERT cannot be used in a function
// that returns a value.
std::vector<uint8_t> window() {
  std::vector<uint8_t> w(kViewWindowSize);
  EXPECT_EQ(vwin_read(w.data()), 0);
  return w;
}

// Tmax is one full turn in the angle unit and the pitch a hundredth of it, so 360 gives 3.6 and
// 400 gives 4.
TEST_F(Vwin, AFreshWindowIsInitialWithTheAngleUnitsTRange) {
  struct Case {
    uint8_t unit;
    const char* tmax;
    const char* pitch;
  } cases[] = {{0, "360", "3.6"}, {1, "6.28318530717960", "0.0628318530717960"}, {2, "400", "4"}};
  for (const auto& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    g_setup_record[SETUP_ANGLE] = c.unit;
    uint8_t v[12];
    ASSERT_EQ(vwin_read_value("VWINR", v, 8, 0), 0);
    EXPECT_TRUE(is(v, c.tmax)) << int{c.unit};
    uint8_t w[kViewWindowSize];
    ASSERT_EQ(vwin_read_right(w), 0);
    // Xdot is the X span over 378: 12.6 / 378 = 0.0333333333333333.
    EXPECT_TRUE(is(w, "-6.3") && is(w + 12 * 3, "0.0333333333333333") && is(w + 12 * 9, c.pitch));
    // The same span over 186 columns: 12.6 / 186 = 0.0677419354838710.
    EXPECT_TRUE(is(w + 12 * 10, "0.0677419354838710"));
    // Reading the right window must not create the main one as a side effect.
    EXPECT_FALSE(exists("main", "VWIN"));
  }
}

// Storing a dot keeps Xmin and moves Xmax: 0.1 at index 3 gives -6.3 + 37.8 = 31.5, and the other
// dot becomes 37.8 / 186. At index 10 the span is 18.6, so Xdot is 18.6 / 378. A dot must be above
// zero, while a pitch may be negative but not zero. 1e96 is itself below the 1e98 limit, but 378
// such dots make a span of 3.78e98, hence the separate result 28.
TEST_F(Vwin, CheckedStoresFollowTheWindowRules) {
  struct Case {
    int index;
    const char* value;
    int result;
    int check_index;  // -1: no check
    const char* stored;
  } cases[] = {
      {3, "0.1", 0, 1, "31.5"},
      {3, "0.1", 0, 10, "0.203225806451613"},
      {10, "0.1", 0, 3, "0.0492063492063492"},
      {2, "-2", 0, 2, "2"},
      {6, "-0.5", 0, 6, "0.5"},
      {9, "0", 16, -1, nullptr},
      {9, "-1", 0, 9, "-1"},
      {3, "0", 16, -1, nullptr},
      {10, "-1", 16, -1, nullptr},
      {0, "1e98", 16, -1, nullptr},
      {0, "-1e98", 16, -1, nullptr},
      {3, "1e96", 28, -1, nullptr},
      {1, "-9", 0, 3, "-0.00714285714285714"},  // Xmax below Xmin: a negative Xdot
  };
  for (const auto& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    uint8_t before[kViewWindowSize];
    // Makes the initial window and keeps its bytes, the reference for a refused store.
    ASSERT_EQ(var_vwin_read_or_make(before, false, false), 0);
    EXPECT_EQ(vwin_store_checked(c.index, "VWIN", 1, real(c.value).data()), c.result) << c.index << " " << c.value;
    const auto after = window();
    if (c.check_index >= 0)
      EXPECT_TRUE(is(after.data() + 12 * c.check_index, c.stored)) << c.index << " " << c.value;
    else
      EXPECT_EQ(std::memcmp(after.data(), before, kViewWindowSize), 0) << c.index << " " << c.value;
  }
}

// A scale is the user's value: its sign is cleared and every digit kept,
// trailing-digit edges, cents near 1E12 and the smallest magnitude alike.
TEST_F(Vwin, ScalesKeepEveryDigitOfTheirAbsoluteValue) {
  const char* const magnitudes[] = {"1391718876400.07",
                                    "2.00000000000003",
                                    "0.00000199999999999991",
                                    "864367.216589999",
                                    "4999.99999999999",
                                    "100000000000001",
                                    "8.99999999999999E97",
                                    "1E-99",
                                    "2",
                                    "0"};
  struct Window {
    const char* item;
    // Goes with the item name in each call: 1 for VWIN, 0 for VWINR.
    int which;
  } const windows[] = {{"VWIN", 1}, {"VWINR", 0}};
  for (const auto& w : windows) {
    for (const char* m : magnitudes) {
      for (const std::string& given : {std::string(m), "-" + std::string(m)}) {
        for (int index : {2, 6}) {
          // The signed and unsigned forms expect the same result, so without a reset a store that
          // did nothing could pass on the value left by the previous round.
          ASSERT_EQ(var_reset_all(), 0);
          EXPECT_EQ(vwin_store_checked(index, w.item, w.which, real(given.c_str()).data()), 0);
          uint8_t out[12];
          ASSERT_EQ(vwin_read_value(w.item, out, index, w.which), 0);
          EXPECT_TRUE(is(out, m)) << w.item << " " << index << " " << given;
        }
      }
    }
  }
}

TEST_F(Vwin, AStoreDiscardsThePreviousWindow) {
  ASSERT_EQ(vwin_reset_initial(1), 0);
  ASSERT_EQ(vwin_save_previous(0), 0);
  uint8_t w[kViewWindowSize];
  EXPECT_EQ(vwin_read_previous(w), 0);
  // Even a store of a single value makes the saved previous window unavailable, which reads as 4.
  EXPECT_EQ(vwin_store_checked(4, "VWIN", 1, real("-1").data()), 0);
  EXPECT_EQ(vwin_read_previous(w), 4);
  // An original that was not saved reads as -1, unlike the 4 of a missing previous window.
  EXPECT_EQ(vwin_read_original(w), -1);
  EXPECT_EQ(vwin_save_original(), 0);
  EXPECT_EQ(vwin_read_original(w), 0);
  // Byte 48 is index 4, so the original was taken after the store of -1.
  EXPECT_TRUE(is(w + 48, "-1"));
}

TEST_F(Vwin, PresetsFillTheirValuesAndDots) {
  g_setup_record[SETUP_ANGLE] = 1;
  uint8_t w[kViewWindowSize] = {};
  // Fills the caller's buffer, whereas the standard preset below is read back from the stored
  // window.
  vwin_load_preset(w, kVwinPresetTrig);
  EXPECT_TRUE(is(w + 12 * 2, "1.5707963267949"));
  EXPECT_TRUE(is(w + 12 * 3, "0.0498665500569810"));  // 18.8495559215388 / 378
  ASSERT_EQ(vwin_load_std(1), 0);
  const auto std_window = window();
  // The X span of 20 gives 20 / 378 = 0.0529100529100529.
  EXPECT_TRUE(is(std_window.data() + 12 * 5, "10") && is(std_window.data() + 12 * 3, "0.0529100529100529"));
  EXPECT_TRUE(is(std_window.data() + 12 * 8, "6.28318530717960"));
}

TEST_F(Vwin, SquareForEachScreenAndAdjust) {
  struct Case {
    // Screen 0 is 378 by 186 dots, screens 1 and 2 are square; adjust 0 changes X and 1 changes Y.
    // With Y from -3.1 to 3.1 a dot is 6.2 / 186, so X spans 12.6 on screen 0 and ends at 6.3, but
    // ends at 3.1 on the square ones.
    int screen, adjust;
    const char* item;
    int index;
    const char* value;
  } cases[] = {
      {0, 0, "VWIN", 1, "6.3"}, {0, 0, "VWIN", 2, "1"},    {0, 1, "VWIN", 5, "3.1"},  {1, 0, "VWIN", 1, "3.1"},
      {1, 1, "VWIN", 5, "3.1"}, {2, 0, "VWINR", 1, "3.1"}, {2, 1, "VWINR", 5, "3.1"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    uint8_t w[kViewWindowSize];
    ASSERT_EQ(var_vwin_read_or_make(w, false, false), 0);
    // Y from -6.3 to 6.3 for the X adjust, X from -3.1 to 3.1 for the Y adjust.
    if (c.adjust == 0) {
      std::memcpy(w + 48, real("-3.1").data(), 12);
      std::memcpy(w + 60, real("3.1").data(), 12);
    } else {
      std::memcpy(w, real(c.screen ? "-3.1" : "-6.3").data(), 12);
      std::memcpy(w + 12, real(c.screen ? "3.1" : "6.3").data(), 12);
    }
    ASSERT_EQ(vwin_write(w), 0);
    EXPECT_EQ(vwin_square(c.screen, c.adjust, 0), 0);
    uint8_t out[kViewWindowSize];
    // Screen 2 leaves its result in the right window, the others in the main one.
    ASSERT_EQ(c.screen == 2 ? vwin_read_right(out) : vwin_read(out), 0);
    EXPECT_TRUE(is(out + 12 * c.index, c.value)) << c.screen << " " << c.adjust << " " << c.index;
  }
  ASSERT_EQ(var_reset_all(), 0);
  EXPECT_EQ(vwin_square(0, 0, 0), 4);  // no window to square
}

TEST_F(Vwin, ZoomFactorsKeepTheirRange) {
  struct Case {
    const char* value;
    int result;
  } cases[] = {{"0", 16}, {"-1", 16}, {"1e98", 16}, {"1e97", 0}, {"0.5", 0}};
  // The writes share one factor, so the last accepted value, 0.5, is what remains for the read of
  // factor 1 below. Factor 0 is not written and still reads its default of 2.
  for (const auto& c : cases) EXPECT_EQ(vwin_zoom_factor_write(real(c.value).data(), 1), c.result) << c.value;
  CalcValue v;
  vwin_zoom_factor_read(0, &v);
  EXPECT_TRUE(is(v.b, "2"));
  vwin_zoom_factor_read(1, &v);
  EXPECT_TRUE(is(v.b, "0.5"));
}

TEST_F(Vwin, ItemsOfAnotherSizeReadAsMissingAndAreReplaced) {
  struct Case {
    const char* folder;
    const char* name;
    uint8_t type;
    uint32_t size;
  } cases[] = {{"main", "VWIN", 138, 128},
               {"main", "VWIN", 138, 136},
               {"main", "FACTOR", 138, 20},
               {"@APLWORK", "PREVWIN", 211, 128}};
  for (const auto& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    // Plants an item of the wrong size. 128 bytes, for one, cannot hold indexes 0 to 10, which
    // take 132.
    put(c.folder, c.name, c.type, c.size);
    uint8_t w[kViewWindowSize];
    CalcValue v;
    if (std::string(c.name) == "VWIN") {
      EXPECT_EQ(vwin_read(w), 4);
      // The store starts again from an initial window, so Xmin reads -6.3 afterwards and nothing
      // of the planted bytes is kept.
      EXPECT_EQ(vwin_store_checked(4, "VWIN", 1, real("-2").data()), 0);
      EXPECT_EQ(item("main", "VWIN").size(), kViewWindowSize);
      EXPECT_TRUE(is(window().data(), "-6.3"));
    } else if (std::string(c.name) == "FACTOR") {
      // Here the read itself replaces the item: it returns the default 2 and leaves FACTOR at its
      // proper size.
      vwin_zoom_factor_read(1, &v);
      EXPECT_TRUE(is(v.b, "2"));
      EXPECT_EQ(item("main", "FACTOR").size(), kVwinFactorSize);
    } else {
      EXPECT_EQ(vwin_read_previous(w), 4);
    }
  }
}
}  // namespace
