// The menu records and handler tables: lookups, the run Option and
// Properties share, and commands without a handler.
#include <gtest/gtest.h>

#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/menus/geo_menus.h"

namespace {

TEST(GeoMenus, OptionAndPropertiesShareOneItemRun) {
  const GeoMenuRecord* option = geo_menu_find(344);
  const GeoMenuRecord* properties = geo_menu_find(116);
  ASSERT_NE(option, nullptr);
  ASSERT_NE(properties, nullptr);
  // Both records point into one array, with the items of Properties starting right behind the last
  // item of Option. An item added to or removed from either must keep the runs adjacent and the
  // counts exact.
  EXPECT_EQ(properties->items, option->items + option->count);
  EXPECT_EQ(option->items[0].command, 1);
  EXPECT_EQ(properties->items[properties->count - 1].command, 12);
}

TEST(GeoMenus, HandlerLookups) {
  struct Case {
    uint32_t title, command;
    GeoMenuOp op;
  };
  // Two commands may share a handler, as 43 and 45 of title 343 do. A null result covers both a
  // known menu's command without a handler and a title that doesn't exist, so callers have to test
  // for null before calling.
  const Case cases[] = {
      {340, 1, geo_cmd_add_animation},
      {340, 7, geo_cmd_add_table},
      {340, 11, nullptr},
      {342, 31, geo_cmd_perpendicular},
      {343, 45, geo_cmd_rotation},
      {343, 43, geo_cmd_rotation},
      {344, 2, geo_cmd_expression},
      {344, 3, nullptr},
      {344, 7, nullptr},
      {116, 8, geo_cmd_to_front},
      {116, 12, geo_store_picture},
      {337, 1, nullptr},
      {338, 10, nullptr},
      {341, 1, nullptr},
      {115, 20, nullptr},
      {339, 9, nullptr},
      {0, 0, nullptr},
      {999, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " " << c.command);
    EXPECT_EQ(geo_menu_handler(c.title, c.command), c.op);
  }
  EXPECT_EQ(geo_menu_find(999), nullptr);
}

TEST(GeoMenus, NamesRoundTrip) {
  // The way back from handler to name yields a single name, so the round trip holds only while no
  // handler is listed twice. An entry with a null handler would fail as well, since null has no
  // name.
  for (int32_t i = 0; i < kGeoHandlerNameCount; ++i) {
    EXPECT_EQ(geo_handler_by_name(kGeoHandlerNames[i].name), kGeoHandlerNames[i].op);
    EXPECT_STREQ(geo_handler_name(kGeoHandlerNames[i].op), kGeoHandlerNames[i].name);
  }
  EXPECT_EQ(geo_handler_by_name("geo_cmd_nothing"), nullptr);
  EXPECT_EQ(geo_handler_by_name(nullptr), nullptr);
  EXPECT_EQ(geo_handler_name(nullptr), nullptr);
}

}  // namespace
