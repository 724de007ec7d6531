// The 24 list loops on the test core: what each reads and writes, and what
// is left after each way a loop can fail.
#include "firmware/statcalc/dist/dist_list_loops.h"

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "registry/error_codes.h"
#include "tests/storage/listitem_fixture.h"
#include "tools/orvantis-probe/statcalc_test_core.h"

namespace {

using Texts = std::vector<const char*>;

// Drives any row of the loop table without knowing its family: work_for fills a raw block through
// the offsets in the row, run sends it through dist_list_run with the test core, and elements and
// reals bring the stored and the expected lists into the same byte form for comparison.
class DistListLoops : public ListItemTest {
 protected:
  struct Work {
    // Raw storage in place of a family's block, aligned to 8 and zeroed, so that fields a test
    // doesn't set are 0.
    alignas(8) uint8_t bytes[512] = {};
  };
  // The poll hook is global and would otherwise go on breaking loops in the next test.
  void TearDown() override {
    dist_list_set_poll(nullptr);
    ListItemTest::TearDown();
  }
  static void make(uint8_t code, uint8_t number, const std::vector<CalcValue>& values) {
    // Deleting first lets a test call make again for the same list. The list starts with no
    // elements, and storing at index 0 appends, so the values keep their order.
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, 0), 0);
    for (const CalcValue& v : values) ASSERT_EQ(var_list_store_element(code, number, 0, &v), 0);
  }
  static void make(uint8_t code, uint8_t number, const Texts& texts) {
    std::vector<CalcValue> values;
    for (const char* t : texts) values.push_back(value(t));
    make(code, number, values);
  }
  // The list's elements as stored reals; {"absent"} when it does not exist.
  static std::vector<std::vector<uint8_t>> elements(uint8_t code, uint8_t number) {
    char name[9] = {};
    var_list_item_name(code, number, name);
    // An absent list gives one empty entry, while a list that exists without elements gives no
    // entry at all, so the two never compare equal.
    if (item(name).empty()) return {{}};
    std::vector<std::vector<uint8_t>> out;
    for (uint32_t i = 1; i <= var_list_dim(code, number); ++i) {
      CalcValue v;
      var_list_get(code, number, i, &v);
      // The first 12 bytes of an element are its stored real, the same length that real() yields
      // for the expected side.
      out.emplace_back(v.b, v.b + 12);
    }
    return out;
  }
  static std::vector<std::vector<uint8_t>> reals(const Texts& texts) {
    std::vector<std::vector<uint8_t>> out;
    for (const char* t : texts) out.push_back(real(t));
    return out;
  }
  static const std::vector<std::vector<uint8_t>> kAbsent;

  // A working copy with the data lists, result lists and tail of a row.
  static Work work_for(const DistListLoop& row, int32_t list1, int32_t list2, const ResultList (&rl)[3],
                       int32_t tail = 0) {
    Work w;
    std::memcpy(w.bytes + row.list1, &list1, 4);
    std::memcpy(w.bytes + row.list2, &list2, 4);
    // Rows without result lists carry a marker instead of an offset, and only the inverse normal
    // has a tail; writing through either where it does not exist would land on other fields.
    if (row.result_lists != kDistNoResultLists) std::memcpy(w.bytes + row.result_lists, rl, sizeof rl);
    if (row.shape == DistLoopShape::InverseNormal) std::memcpy(w.bytes + row.tail, &tail, 4);
    return w;
  }
  static uint16_t run(const DistListLoop& row, Work& w) {
    // One test core serves all the rows, so it has to be told the row before the loop starts
    // calling it.
    statcalc_test_core_row(&row);
    return dist_list_run(&row, statcalc_test_core, w.bytes);
  }
  // Each pair is the code and number of a list, the same two values that elements() takes: results
  // two and three go to (251, 2) and (251, 3).
  static constexpr ResultList kStatRl[3] = {{0, 0}, {251, 2}, {251, 3}};
  // The inverse normal stores the Areas in its first list, here (251, 1), while (0, 0) takes its
  // second.
  static constexpr ResultList kInverseRl[3] = {{251, 1}, {0, 0}, {251, 2}};
};
const std::vector<std::vector<uint8_t>> DistListLoops::kAbsent = {{}};

// The name must be in the table: the lookup returns null for an unknown one, and this dereferences
// it unchecked.
const DistListLoop& row(const char* name) { return *dist_list_loop_find(name); }

// Both data lists are filled for every row, whatever its shape, and the expected values follow
// from what the test core makes of 1, 2, 3 and 2, 4, 6.
TEST_F(DistListLoops, EveryRowReadsItsDataAndWritesItsResults) {
  for (const DistListLoop& r : kDistListLoops) {
    SCOPED_TRACE(r.name);
    make(0, 1, Texts{"1", "2", "3"});
    make(0, 2, Texts{"2", "4", "6"});
    // Results left by the previous row are removed, so a row that writes nothing cannot pass on
    // them.
    for (uint8_t n : {0, 1, 2, 3}) var_list_delete(251, n);
    var_list_delete(0, 0);
    const bool inverse = r.shape == DistLoopShape::InverseNormal;
    // The tail is central because that is the setting under which the inverse normal fills both of
    // its result lists.
    Work w = work_for(r, 1, 2, inverse ? kInverseRl : kStatRl, kDistTailCentral);
    ASSERT_EQ(run(r, w), 0);
    switch (r.shape) {
      case DistLoopShape::OneList:
        EXPECT_EQ(elements(0, 0), reals({"2", "4", "6"}));
        break;
      case DistLoopShape::TwoList:
        EXPECT_EQ(elements(0, 0), reals({"1", "2", "3"}));
        break;
      case DistLoopShape::ThreeResults:
        EXPECT_EQ(elements(0, 0), reals({"1", "2", "3"}));
        EXPECT_EQ(elements(251, 2), reals({"2", "4", "6"}));
        EXPECT_EQ(elements(251, 3), reals({"4", "8", "12"}));
        break;
      case DistLoopShape::InverseNormal:
        EXPECT_EQ(elements(251, 1), reals({"1", "2", "3"}));
        EXPECT_EQ(elements(251, 2), reals({"2", "4", "6"}));
        EXPECT_EQ(elements(0, 0), reals({"-2", "-4", "-6"}));
        break;
    }
  }
}

TEST_F(DistListLoops, NamedLoopsAreTheirRows) {
  // The names stand in the order of kDistListLoops, as each is matched to the row at its own
  // index. A row inserted in the table needs its name at the same place here.
  const char* names[] = {
      "dist_normpd_list",     "dist_normcd_list",       "dist_invnormcd_list",     "dist_tpd_list",
      "dist_tcd_list",        "dist_invtcd_list",       "dist_chipd_list",         "dist_chicd_list",
      "dist_invchicd_list",   "dist_fpd_list",          "dist_fcd_list",           "dist_invfcd_list",
      "dist_binomialpd_list", "dist_binomialcd_list",   "dist_invbinomialcd_list", "dist_poissonpd_list",
      "dist_poissoncd_list",  "dist_invpoissoncd_list", "dist_geopd_list",         "dist_geocd_list",
      "dist_invgeocd_list",   "dist_hypergeopd_list",   "dist_hypergeocd_list",    "dist_invhypergeocd_list"};
  for (int k = 0; k < kDistListLoopCount; ++k) EXPECT_EQ(dist_list_loop_find(names[k]), &kDistListLoops[k]) << k;
  EXPECT_EQ(dist_list_loop_find("dist_nothing_list"), nullptr);
  // mode 1 of a core hands its block to its loop, which runs the core per element
  make(0, 1, Texts{"0", "1"});
  NormWork nw{};
  nw.list1 = 1;
  // Sigma has to be set: a zeroed block would leave it 0, which the normal core refuses with 16.
  num_parse_text("1", &nw.sigma);
  EXPECT_EQ(dist_normal_pd_core(1, &nw), 0);
  EXPECT_EQ(var_list_dim(0, 0), 2u);
  ChiWork cw{};
  cw.list1 = 1;
  // What counts is that both ways return the same code, whichever it is.
  EXPECT_EQ(dist_chi2_pd_core(1, &cw), dist_chipd_list(&cw));
}

// Missing, empty and unequal data lists are found before any result is touched, so the old
// contents of (0, 0) survive. An empty list 3 gives the same 77 as the missing list 9, and lists
// of 3 and 4 elements give 9.
TEST_F(DistListLoops, NothingChangesBeforeTheFirstElement) {
  make(0, 0, Texts{"7", "7"});
  make(0, 1, Texts{"1", "2", "3"});
  make(0, 2, Texts{"1", "2", "3", "4"});
  make(0, 3, Texts{});
  struct Case {
    const char* loop;
    int32_t list1, list2;
    uint16_t code;
  } cases[] = {{"dist_normpd_list", 9, 0, 77}, {"dist_normpd_list", 3, 0, 77}, {"dist_chicd_list", 1, 2, 9},
               {"dist_normcd_list", 1, 2, 9},  {"dist_normcd_list", 9, 1, 77}, {"dist_invnormcd_list", 9, 0, 77},
               {"dist_chicd_list", 27, 1, 9}};  // 27 counts 23: the lengths differ first
  for (const Case& c : cases) {
    Work w = work_for(row(c.loop), c.list1, c.list2, kStatRl);
    EXPECT_EQ(run(row(c.loop), w), c.code) << c.loop << " " << c.list1;
    EXPECT_EQ(elements(0, 0), reals({"7", "7"})) << c.loop;
  }
}

// Once elements are being processed a failure is costlier than in the test above: the results
// written so far go, and so does the list that stood there before. The code comes from the element
// that failed, such as 25 for the complex one or 5 for the stored error, in either data list.
TEST_F(DistListLoops, AFailedRunKeepsNoResultList) {
  CalcValue err{};
  val_set_error(err.b, 5);
  make(0, 1, Texts{"1", "-1", "2"});                                // the core refuses element 2
  make(0, 2, std::vector<CalcValue>{value("1"), value("2", "1")});  // complex element 2
  make(0, 3, std::vector<CalcValue>{value("1"), err});              // an error element reaches the core
  make(0, 4, Texts{"1", "2"});
  struct Case {
    const char* loop;
    int32_t list1, list2;
    uint16_t code;
  } cases[] = {{"dist_invtcd_list", 1, 0, 16},   {"dist_chipd_list", 2, 0, 25}, {"dist_fpd_list", 3, 0, 5},
               {"dist_chipd_list", 27, 0, 23},   {"dist_normcd_list", 4, 3, 5}, {"dist_binomialcd_list", 2, 4, 25},
               {"dist_invnormcd_list", 1, 0, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    // An old result is put back for each case, so its absence afterwards shows that the run
    // removed it.
    make(0, 0, Texts{"7"});
    const bool inverse = row(c.loop).shape == DistLoopShape::InverseNormal;
    Work w = work_for(row(c.loop), c.list1, c.list2, inverse ? kInverseRl : kStatRl, kDistTailCentral);
    EXPECT_EQ(run(row(c.loop), w), c.code);
    EXPECT_EQ(elements(0, 0), kAbsent);
    for (uint8_t n : {1, 2, 3}) EXPECT_EQ(elements(251, n), kAbsent) << int{n};
  }
}

TEST_F(DistListLoops, BreakAndUnwritableResultListsEndTheRun) {
  make(0, 1, Texts{"1", "2", "3", "4", "5"});
  // Static because the poll hook is a plain function pointer, so its lambda can capture nothing.
  // The separate assignment resets the count if the test is run again in one process.
  static int polls;
  polls = 0;
  dist_list_set_poll([] { return ++polls == 3 ? 1 : 0; });
  Work w = work_for(row("dist_normpd_list"), 1, 0, kStatRl);
  EXPECT_EQ(run(row("dist_normpd_list"), w), 1);
  // The third poll asks for the break and no further one follows.
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(elements(0, 0), kAbsent);
  // the inverse normal polls before it reads: a break at once writes nothing
  polls = 2;
  // With the count at 2 the very next poll is the third, so the break comes at once.
  Work inv = work_for(row("dist_invnormcd_list"), 1, 0, kInverseRl);
  EXPECT_EQ(run(row("dist_invnormcd_list"), inv), 1);
  EXPECT_EQ(elements(251, 1), kAbsent);
  dist_list_set_poll(nullptr);
  // a result list that names no list, and no room for the results
  const ResultList bad[3] = {{0, 0}, {31, 1}, {251, 3}};
  // The second list cannot be created, and the third, though valid by itself, must not be left
  // behind either.
  Work cd = work_for(row("dist_normcd_list"), 1, 1, bad);
  EXPECT_EQ(run(row("dist_normcd_list"), cd), ERR_MEMORY);
  EXPECT_EQ(elements(0, 0), kAbsent);
  EXPECT_EQ(elements(251, 3), kAbsent);
  leave_free(40);
  // Reuses the block of the first run; this time it is the shortage of room that ends it, with the
  // same code.
  EXPECT_EQ(run(row("dist_normpd_list"), w), ERR_MEMORY);
  EXPECT_EQ(elements(0, 0), kAbsent);
}

TEST_F(DistListLoops, InverseNormalWritesByTail) {
  make(0, 1, Texts{"1", "2"});
  // The results of x1 = 2 Area and x2 = -2 Area: Right puts x1 in ResultList 2,
  // Left and Central in ResultList 3, Central puts x2 in ResultList 2; a list
  // that receives nothing keeps the zeros it was made with.
  const auto x1 = reals({"2", "4"}), x2 = reals({"-2", "-4"}), zero = reals({"0", "0"});
  // Expected contents per tail, in terms of where kInverseRl sends them: ResultList 2 is (0, 0)
  // and ResultList 3 is (251, 2).
  struct Case {
    int32_t tail;
    const std::vector<std::vector<uint8_t>>*rl2, *rl3;  // "0LIST0", APST2
  } cases[] = {{kDistTailLeft, &zero, &x1}, {kDistTailRight, &x1, &zero}, {kDistTailCentral, &x2, &x1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Work w = work_for(row("dist_invnormcd_list"), 1, 0, kInverseRl, c.tail);
    ASSERT_EQ(run(row("dist_invnormcd_list"), w), 0);
    // The Areas are stored whatever the tail.
    EXPECT_EQ(elements(251, 1), reals({"1", "2"}));
    EXPECT_EQ(elements(0, 0), *c.rl2);
    EXPECT_EQ(elements(251, 2), *c.rl3);
  }
}

}  // namespace
