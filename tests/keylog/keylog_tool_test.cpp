// The key hand-over of the key-log tool in its three modes, with a fake key
// queue, partner and message box.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/key_name_table.h"
#include "host/keylog/keylog_tool.h"

namespace {
// One key as the tool handed it to the fake queue. The tests find remember at 1 in record mode and
// 0 in normal mode.
struct Queued {
  int32_t column, row;
  uint16_t code;
  uint32_t remember;
};

// The tool runs against recording fakes: posts wait in posted until deliver_posts() feeds them
// back, records for the partner go to records, accepted keys to queued and box texts to boxes. A
// test drives it through command(), idle() and key_read(), which go in as messages.
class KeyLogToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyLogSources s;
    s.ans_texts = [](const char** re, const char** im) {
      *re = "+1.00000000000000E+000";
      *im = "+0.00000000000000E+000";
      return 'C';
    };
    s.status_data = [](const uint8_t** data) {
      // Static, because the tool reads the bytes through the pointer after this function has
      // returned. The 49 bytes not listed are zero.
      static const uint8_t bytes[53] = {0x11, 0xFF, 0x00, 0x30};
      *data = bytes;
      return 53;
    };
    keylog_set_sources(s);
    KeyLogHost h;
    h.post = [this](uint32_t code, uintptr_t w, intptr_t l) {
      const auto* p = reinterpret_cast<const uint8_t*>(l);
      // The payload is copied, w bytes from the address in l, so that it can be delivered after
      // the post has returned.
      posted.push_back({code, std::vector<uint8_t>(p, p + w)});
    };
    h.send = [this](uint32_t code, uintptr_t, intptr_t) { ++sent; return intptr_t{code == HM_EVAL_SELF}; };
    h.partner = [this](const uint8_t* r, size_t n) {
      if (!partner_present) return false;
      records.emplace_back(r, r + n);
      return true;
    };
    h.box = [this](const std::string& t) { boxes.push_back(t); };
    h.post_key = [this](int32_t c, int32_t r, uint16_t code, uint32_t remember) -> uint32_t {
      // A full queue answers 0 and keeps nothing; an accepted key answers 1.
      if (queue_full) return 0;
      queued.push_back({c, r, code, remember});
      return 1;
    };
    tool = std::make_unique<KeyLogTool>(h);
  }
  // The playback flag and the record sources outlive the tool, so they are put back here or the
  // next test would start with this one's.
  void TearDown() override {
    tool.reset();
    g_key_playback = 0;
    keylog_set_sources({});
  }
  // The view handles the posted 0x8077 messages.
  void deliver_posts() {
    while (!posted.empty()) {
      // This is a copy, since the entry is popped before its bytes are handed over by address.
      // Popping first also lets a post made during handling join the end of the queue and be
      // delivered by this same loop.
      auto [code, bytes] = posted.front();
      posted.pop_front();
      intptr_t r;
      ASSERT_TRUE(tool->handle_message(code, bytes.size(), reinterpret_cast<intptr_t>(bytes.data()), &r));
    }
  }
  void command(const char* text) {
    intptr_t r;
    tool->handle_message(HM_EVAL_COMMAND, std::strlen(text), reinterpret_cast<intptr_t>(text), &r);
  }
  void idle() {
    intptr_t r;
    tool->handle_message(HM_IDLE, 0, 0, &r);
  }
  // The column travels in the first message argument and the row in the second.
  void key_read(int32_t c, int32_t row) {
    intptr_t r;
    tool->handle_message(HM_HELD_KEY, static_cast<uintptr_t>(c), row, &r);
  }

  std::unique_ptr<KeyLogTool> tool;
  std::deque<std::pair<uint32_t, std::vector<uint8_t>>> posted;
  std::vector<std::vector<uint8_t>> records;
  std::vector<Queued> queued;
  std::vector<std::string> boxes;
  int sent = 0;
  // The fakes look at these two flags on each call, so a test can switch them halfway through.
  bool partner_present = true;
  bool queue_full = false;
};

TEST_F(KeyLogToolTest, RecordModeReportsKeysAndCaptures) {
  tool->set_mode(KEYLOG_RECORD);
  command("\x03" "32");  // before the firmware is idle: dropped
  EXPECT_TRUE(queued.empty());
  idle();
  // The two hex digits are column and row: 32 is column 3, row 2, and 7C is column 7, row 12. The
  // literal is split because a hex escape would otherwise take the digits after it as well.
  command("\x03" "32");
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].column, 3);
  EXPECT_EQ(queued[0].remember, 1u);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], eval_key_record(2, 3, 2));
  // A queued key uses up the idle report, so another idle() has to come before the next key.
  EXPECT_FALSE(tool->firmware_idle());

  // A capture key: its key record, then the answer record once posted.
  idle();
  command("\x03" "7C");
  EXPECT_EQ(queued.size(), 1u);  // nothing queued for a capture key
  // A capture key leaves the idle state alone, which is why 5C below goes in without another
  // idle().
  EXPECT_TRUE(tool->firmware_idle());
  deliver_posts();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], eval_key_record(2, 7, 12));
  EXPECT_EQ(records[2].size(), 52u);
  EXPECT_TRUE(eval_record_checksum_ok(records[2]));

  command("\x03" "5C");
  deliver_posts();
  ASSERT_EQ(records.size(), 5u);
  // The 53 status bytes of the fixture plus the 7 that a status record has without any data.
  EXPECT_EQ(records[4].size(), 60u);
  EXPECT_EQ(records[4][0], EVAL_STATUS);
}

TEST_F(KeyLogToolTest, StatusRecordWithoutASourceIsEmpty) {
  keylog_set_sources({});
  tool->set_mode(KEYLOG_RECORD);
  idle();
  // An octal escape ends after three digits, so this literal needs no split to give the byte 3 and
  // then 5C.
  command("\0035C");  // the status capture key
  deliver_posts();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], eval_status_record(nullptr, 0));
  EXPECT_EQ(records[1].size(), 7u);
  EXPECT_TRUE(eval_record_checksum_ok(records[1]));
}

TEST_F(KeyLogToolTest, CaptureWaitEndsOnlyWithFF) {
  tool->set_mode(KEYLOG_RECORD);
  idle();
  command("\x03" "6C");
  deliver_posts();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].size(), 165897u);
  EXPECT_TRUE(tool->capture_wait());

  // While it waits no key goes in and nothing is sent.
  for (const char* end : {"\x03" "32", "\x03" "F0"}) {
    command(end);
    EXPECT_TRUE(tool->capture_wait());
  }
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(records.size(), 2u);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], kCaptureEndDiffers);
  EXPECT_EQ(tool->keylog_play_key(3, 2, 0, 0), 0);

  // Each round takes a new screen capture to get back into the wait, so both spellings of FF are
  // tried as its end.
  for (const char* end : {"\x03" "FF", "\x03" "ff"}) {
    idle();
    command("\x03" "6C");
    deliver_posts();
    EXPECT_TRUE(tool->capture_wait());
    command(end);
    EXPECT_FALSE(tool->capture_wait()) << end;
  }
  idle();
  command("\x03" "32");
  EXPECT_EQ(queued.size(), 1u);
}

TEST_F(KeyLogToolTest, RecordModeFullQueueSendsNothingAndStaysIdle) {
  tool->set_mode(KEYLOG_RECORD);
  idle();
  queue_full = true;
  command("\x03" "32");
  EXPECT_TRUE(records.empty());
  // The refused key did not use up the idle state, so the retry below succeeds without a new
  // idle().
  EXPECT_TRUE(tool->firmware_idle());
  queue_full = false;
  command("\x03" "32");
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(KeyLogToolTest, PresetSequenceFollowsKeyReadReports) {
  tool->keylog_preset_start();  // normal mode: nothing
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(tool->preset_index(), -1);
  tool->set_mode(KEYLOG_RECORD);
  idle();
  tool->keylog_preset_start();
  EXPECT_EQ(tool->preset_index(), 0);
  // Each key read of the last key presses the next one.
  for (int step = 0; step < 8; ++step) {
    // At step 0 one key is queued, the one keylog_preset_start() pressed, and each read report
    // adds one more. The report after the eighth key adds none and sets the index back to -1.
    ASSERT_EQ(queued.size(), static_cast<size_t>(step + 1));
    int32_t c, r;
    ASSERT_TRUE(keylog_key_by_number(PresetKeySequence[step].key_number, &c, &r));
    EXPECT_EQ(queued[step].column, c);
    EXPECT_EQ(queued[step].row, r);
    EXPECT_EQ(queued[step].code, PresetKeySequence[step].code);
    // The idle report must come before the read report, because the read presses the next key at
    // once and record mode takes a key only when idle.
    idle();
    key_read(c, r);
  }
  EXPECT_EQ(queued.size(), 8u);
  EXPECT_EQ(tool->preset_index(), -1);
  EXPECT_EQ(records.size(), 8u);  // a key record for each
}

TEST_F(KeyLogToolTest, PresetStepOfAnotherPositionPostsNothingButAdvances) {
  tool->set_mode(KEYLOG_RECORD);
  idle();
  tool->keylog_preset_start();
  idle();
  key_read(3, 2);
  // The report for column 3, row 2 moves the index from 0 to 1 but presses no key, so the queue
  // still holds just the first.
  EXPECT_EQ(queued.size(), 1u);
  EXPECT_EQ(tool->preset_index(), 1);
}

TEST_F(KeyLogToolTest, PlayModePacesKeysAndCaptures) {
  tool->set_mode(KEYLOG_PLAY);
  EXPECT_EQ(g_key_playback.load(), 1u);
  idle();
  command("\x03" "32");
  command("\x03" "7A");
  ASSERT_EQ(queued.size(), 1u);  // the second key is dropped
  EXPECT_TRUE(records.empty());  // play mode reports reads, not presses
  key_read(3, 2);
  ASSERT_EQ(records.size(), 1u);
  // A read in play mode is reported with 6 where a press in record mode has 2.
  EXPECT_EQ(records[0], eval_key_record(6, 3, 2));

  idle();
  command("\x03" "7C");
  EXPECT_EQ(queued.size(), 1u);
  EXPECT_TRUE(tool->firmware_idle());
  deliver_posts();
  // Only the answer is added here: unlike record mode, play mode sends no key record for the
  // capture key itself.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].size(), 52u);
  command("\x03" "6C");
  command("\x03" "5C");
  deliver_posts();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2][0], EVAL_SCREEN);
  EXPECT_EQ(records[3][0], EVAL_STATUS);
  EXPECT_FALSE(tool->capture_wait());  // only record mode waits
  tool->keylog_preset_start();
  EXPECT_EQ(tool->preset_index(), -1);
  tool->set_mode(KEYLOG_NORMAL);
  EXPECT_EQ(g_key_playback.load(), 0u);
}

TEST_F(KeyLogToolTest, NormalModeQueuesCommandsAndMissingPartnerShowsBox) {
  command("\x03" "32");
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].remember, 0u);
  command("\x03");  // too short to hold a position
  EXPECT_EQ(queued.size(), 1u);
  partner_present = false;
  // The partner is already absent here, so a report sent for this read would add a third box to
  // the two expected below.
  key_read(3, 2);  // normal mode: nothing
  tool->keylog_report(0x0302, EVAL_KEY_PRESSED);
  tool->keylog_report(0, EVAL_ANSWER);
  deliver_posts();
  EXPECT_EQ(boxes, (std::vector<std::string>{kPartnerNotFound, kPartnerNotFound}));
  EXPECT_EQ(tool->keylog_report(0, 99), 0);
}

TEST_F(KeyLogToolTest, LoopbackSendsToTheViewNotThePartner) {
  tool->set_loopback(true);
  tool->keylog_report(0x0302, EVAL_KEY_PRESSED);
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyLogToolTest, CaptureMarkInRecordMode) {
  // Outside record mode the mark returns 0 and posts nothing.
  EXPECT_EQ(tool->view_capture_mark(), 0);
  EXPECT_TRUE(posted.empty());
  tool->set_mode(KEYLOG_RECORD);
  idle();
  tool->view_capture_mark();
  deliver_posts();
  EXPECT_TRUE(queued.empty());
  EXPECT_TRUE(tool->capture_wait());  // the screen capture waits for FF
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()[0], EVAL_SCREEN);
}

TEST(KeyLogTitles, ModeTitles) {
  // Normal mode has no title at all, a null pointer and not an empty text, so a caller must check
  // before using it.
  EXPECT_EQ(keylog_mode_title(KEYLOG_NORMAL), nullptr);
  EXPECT_STREQ(keylog_mode_title(KEYLOG_PLAY), " [Play Mode]");
  EXPECT_STREQ(keylog_mode_title(KEYLOG_RECORD), " [Save Mode]");
}
}  // namespace
