// The fatal-error box: its four messages, and only EXIT, AC/ON, LEFT, RIGHT
// and QUIT close it.
#include <cstdint>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"
#include "tests/pyport/pyport_fixture.h"

namespace {
// Drives the fatal-error box with keys queued in advance as matrix positions. pyapp_fatal_box
// reads the queue until a closing key arrives, so a test posts a closing key last, before the
// call. What the box did is then read from the key queue, the cursor state and the texts caught by
// TextSink.
struct Pos {
  int column, row;
};
// kShift followed by kExit gives QUIT, the fifth way to close the box.
constexpr Pos kShift{7, 9}, kExit{4, 8}, kAc{1, 1}, kLeft{3, 9}, kRight{2, 8}, kUp{2, 9}, kDown{3, 8};
constexpr Pos kExe{3, 2}, kOne{7, 3}, kF1{7, 10}, kDel{4, 5};

// Collects the texts the print layer draws.
class TextSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  // A unit of 128 or more becomes a single '?', so a text keeps one char per unit. The row is
  // stored with it for the order check.
  void on_text(int, int y, const char*, const std::vector<uint32_t>& units) override {
    std::string s;
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    texts.push_back({y, s});
  }
  std::vector<std::pair<int, std::string>> texts;
};

class pyport_fatal_box : public PortTest {
 protected:
  // The base SetUp comes first because it creates the calculator memory and empties the key queue.
  // The cursor starts switched on so that a zero after the box is the box's doing, and the
  // language is fixed because the expected texts are literal.
  void SetUp() override {
    PortTest::SetUp();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    g_key_hooks = {};
    g_key_hidden_state = 0;
    fkey_reset_all();
    g_kern_menu_flag = 0;
    g_cursor.on = 1;
    msg_set_language(0);
  }
  // A test's sink lives on its stack, so the host must not keep the address after the test.
  void TearDown() override {
    host_set_sink(nullptr);
    PortTest::TearDown();
  }
};

TEST_F(pyport_fatal_box, OnlyTheFiveClosingKeysCloseIt) {
  const std::vector<Pos> closers[] = {{kExit}, {kAc}, {kLeft}, {kRight}, {kShift, kExit}};
  for (const auto& closer : closers) {
    // If kExe closed the box, the four keys after it and the closing key would still be queued,
    // and the count below would not be zero.
    for (Pos p : {kOne, kExe, kF1, kUp, kDown, kDel}) key_post_matrix(p.column, p.row, 0, 0);
    for (Pos p : closer) key_post_matrix(p.column, p.row, 0, 0);
    EXPECT_EQ(pyapp_fatal_box(MSG_PYPORT_FATAL, MSG_PYPORT_APP_WILL, MSG_PYPORT_TERMINATED, MSG_PRESS_EXIT), 0);
    EXPECT_EQ(key_queue_count(), 0u) << "every ignored key was read before the closing one";
    EXPECT_EQ(g_cursor.on.load(), 0u);
  }
}

TEST_F(pyport_fatal_box, ShowsItsFourMessagesInOrder) {
  TextSink sink;
  host_set_sink(&sink);
  key_post_matrix(kExit.column, kExit.row, 0, 0);
  pyapp_fatal_box(MSG_PYPORT_FATAL, MSG_PYPORT_APP_WILL, MSG_PYPORT_TERMINATED, MSG_PRESS_EXIT);
  host_set_sink(nullptr);
  std::vector<std::string> shown;
  // Starting at -1 lets the first message use row 0.
  int last_y = -1;
  for (const auto& [y, text] : sink.texts) {
    EXPECT_GT(y, last_y) << "one message a row, top to bottom";
    last_y = y;
    shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{" Fatal ERROR", "Python app will", "be terminated.", "   Press:[EXIT]  "}));
}
}  // namespace
