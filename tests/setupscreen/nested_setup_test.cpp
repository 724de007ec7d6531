// The SETUP screen opened again while an application's call waits for a key
// (the test menu's SETUP): the waiting call's option keys stay its item's,
// so its F1-F4 store what its bar shows, and it gives its menus back.
#include <cstring>
#include <vector>

#include "tests/setupscreen/setup_fixture.h"

namespace {
constexpr uint16_t kTest = KEY_TEST;
constexpr int kPages = 3;

int row_in(const char* folder, uint8_t item) {
  const SetupItemList& l = *setup_list_for(folder);
  for (int i = 0; i < l.count; ++i)
    if (l.items[i] == item) return i;
  return -1;
}

// The test-mode hook: one inner call of the test menu's SETUP per TEST key,
// checking that the waiting call's menu records come back as they were.
int g_inner_calls = 0;
int g_records_changed = 0;

void inner_setup() {
  ++g_inner_calls;
  const FkeyMenu* records[kPages];
  FkeyMenu contents[kPages] = {};
  for (int i = 0; i < kPages; ++i) {
    records[i] = fkey_menu_record(i);
    if (records[i]) contents[i] = *records[i];
  }
  app_setup_screen("All", nullptr);
  for (int i = 0; i < kPages; ++i)
    if (fkey_menu_record(i) != records[i] || (records[i] && std::memcmp(records[i], &contents[i], sizeof contents[i])))
      ++g_records_changed;
}

class NestedSetupTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    g_key_hooks.test_mode_run = inner_setup;
  }
  void TearDown() override {
    g_key_hooks = {};
    SetupTest::TearDown();
  }
  static void push(const std::vector<Key>& keys) {
    for (const Key& k : keys) key_push_code(k.code, k.is_char ? 1 : 2);
  }
  static std::vector<uint8_t> record() { return {g_setup_record, g_setup_record + kSetupSize}; }
};

// Rows 0-4 of the equation solver's SETUP, F1-F4 on each, with the test
// menu's SETUP run in between in several ways: the record equals the one
// the same keys give one screen after the other.
TEST_F(NestedSetupTest, TheWaitingCallStoresWhatItsBarShows) {
  const int func_type = row_in("All", SETUP_GRAPH_TYPE);
  ASSERT_GE(func_type, 0);
  std::vector<Key> to_func_type(static_cast<size_t>(func_type), ctrl(KEY_DOWN));
  std::vector<Key> paged = to_func_type;
  for (Key k : {fkey(6), fkey(6), fkey(2), ctrl(KEY_EXIT)}) paged.push_back(k);
  struct Inner {
    const char* name;
    std::vector<Key> keys;  // the inner call's, with a third level's after its TEST
    // The keys of the inner screens one after the other, in the order they store.
    std::vector<std::vector<Key>> alone;
    int calls;
  };
  const std::vector<Key> quit = {ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(KEY_DOWN), fkey(1), ctrl(KEY_QUIT)};
  const Inner inners[] = {
      {"left at once", {ctrl(KEY_EXIT)}, {{ctrl(KEY_EXIT)}}, 1},
      {"F2 on its first row, EXE", {fkey(2), ctrl(KEY_EXE)}, {{fkey(2), ctrl(KEY_EXE)}}, 1},
      {"Func Type's third page", paged, {paged}, 1},
      {"QUIT after moving", quit, {quit}, 1},
      {"a third level",
       {ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(kTest), fkey(1), ctrl(KEY_EXIT), fkey(3), ctrl(KEY_EXIT)},
       {{fkey(1), ctrl(KEY_EXIT)}, {ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(KEY_DOWN), fkey(3), ctrl(KEY_EXIT)}},
       2},
  };
  for (const Inner& inner : inners) {
    for (int row = 0; row <= 4; ++row) {
      for (int k = 1; k <= 4; ++k) {
        std::vector<Key> moves(static_cast<size_t>(row), ctrl(KEY_DOWN));
        // One screen after the other.
        setup_reset();
        for (const std::vector<Key>& keys : inner.alone) {
          push(keys);
          app_setup_screen("All", nullptr);
        }
        push(moves);
        push({fkey(k), ctrl(KEY_EXIT)});
        app_setup_screen("@EQUA", nullptr);
        const std::vector<uint8_t> want = record();
        // The test menu's SETUP inside the waiting one.
        setup_reset();
        g_inner_calls = g_records_changed = 0;
        push(moves);
        push({ctrl(kTest)});
        push(inner.keys);
        push({fkey(k), ctrl(KEY_EXIT)});
        fkey_reset_all();
        app_setup_screen("@EQUA", nullptr);
        EXPECT_EQ(record(), want) << inner.name << ", row " << row << ", F" << k;
        EXPECT_EQ(g_inner_calls, inner.calls) << inner.name;
        EXPECT_EQ(g_records_changed, 0) << inner.name << ", row " << row << ", F" << k;
        EXPECT_EQ(key_queue_count(), 0u) << inner.name;
        key_flush();
      }
    }
  }
}
}  // namespace
