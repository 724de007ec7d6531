// Graph objects in a document item: written in two passes and read back
// by the factory, and read while the allocator refuses one allocation after
// another: a record either gives an object with its graph, or sets the
// archive's error; an object without a graph is never handed out.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

void write_item(const char* name, gobject* o) {
  CPWriteMainMemFile file(name);
  for (int pass = 0; pass < 2; ++pass) {
    file.write_object(o);
    if (pass == 0) file.begin_write_pass();
  }
}

// The object read from the item, or null; the archive's error in *error.
gobject* read_item(const char* name, int32_t* error) {
  CPReadMainMemFile reader(name);
  reader.factory().add(new (std::nothrow) gobject_factory);
  CPSequenceableObject* o = reader.read_object();
  *error = reader.error();
  if (*error) {
    delete o;
    return nullptr;
  }
  return static_cast<gobject*>(o);
}

TEST(GeoGraphObject, RecordsReadBackAndSurviveEveryFailedAllocation) {
  geo_test_fresh_memory();
  gfunction f;
  ASSERT_TRUE(f.set_expression("X"));
  f.set_name("f");
  gpointplot p(3);
  ASSERT_TRUE(p.append({geo_test_number("1"), geo_test_number("2")}));
  ASSERT_TRUE(p.append({geo_test_number("-2.5"), geo_test_number("0")}));
  write_item("FUNC", &f);
  write_item("PLOT", &p);
  for (const char* name : {"FUNC", "PLOT"}) {
    SCOPED_TRACE(name);
    int32_t error = 0;
    gobject* whole = read_item(name, &error);
    ASSERT_NE(whole, nullptr);
    auto* g = static_cast<ggraph*>(whole);
    ASSERT_NE(g->graph, nullptr);
    if (g->class_tag() == 18) {
      EXPECT_EQ(static_cast<gpointplot*>(g)->plot()->point_count(), 2);
      EXPECT_EQ(static_cast<gpointplot*>(g)->plot()->t_set->count(), 2);
    } else {
      EXPECT_STREQ(static_cast<gfunction*>(g)->expression(), "X");
      EXPECT_STREQ(g->name, "f");
    }
    delete whole;
    for (uint32_t k = 1; k <= 12; ++k) {
      geo_heap_fail_nth(k);
      gobject* o = read_item(name, &error);
      geo_heap_fail_nth(0);
      if (o) {
        EXPECT_EQ(error, 0);
        EXPECT_NE(static_cast<ggraph*>(o)->graph, nullptr) << k;
      }
      delete o;
    }
  }
}

TEST(GeoGraphObject, ReserveReplacesOnlyASmallerPlot) {
  gpointplot p(2);
  ASSERT_TRUE(p.append({geo_test_number("1"), geo_test_number("1")}));
  ASSERT_TRUE(p.append({geo_test_number("2"), geo_test_number("2")}));
  EXPECT_FALSE(p.append({geo_test_number("3"), geo_test_number("3")}));
  GeoGraph* before = p.graph;
  p.reserve(2);
  EXPECT_EQ(p.graph, before);
  p.reserve(5);
  EXPECT_NE(p.graph, before);
  EXPECT_EQ(p.plot()->point_count(), 0);
  EXPECT_TRUE(p.append({geo_test_number("3"), geo_test_number("3")}));
}

}  // namespace
