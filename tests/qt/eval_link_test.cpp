// The window's evaluation link: an owner-only socket in the runtime folder
// whose command records become keys.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "host/core/key_queue.h"
#include "host/keylog/eval_frames.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Plays the other end of the evaluation socket and watches its bytes turn into queued keys, then
// runs the recording and playback commands and reads back the modes they set. The key queue and
// the playback flag are shared by the whole process, so the tests put them back before they end.
int connect_to(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The zeroed address and the size less one keep the path terminated at any length.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(ViewTest, EvalLinkCommandsBecomeKeys) {
  open();
  key_flush();
  ASSERT_NE(view_->eval_link(), nullptr);
  const std::string path = view_->eval_link()->path();
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(path.substr(0, path.rfind('/')).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  int fd = connect_to(path);
  ASSERT_GE(fd, 0);
  const uint8_t command[] = {0x02, '3', '2', '9', 'B'};
  std::vector<uint8_t> frame = eval_frame(kEvalFrameCommand, command, sizeof command);
  std::vector<uint8_t> other = eval_frame(kEvalFrameOther, command, sizeof command);
  // Both frames go out in one write and carry the same bytes, so a link that took the first as a
  // command too would queue two keys, not one.
  frame.insert(frame.begin(), other.begin(), other.end());  // kind 7 does nothing
  ASSERT_EQ(write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  // Waits about a second at most (100 rounds of 10 ms); if no key comes, the size check below
  // fails.
  for (int i = 0; i < 100 && key_queue_count() == 0; ++i) {
    pump_events();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<KeyEvent> q = key_queue_snapshot();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].column, 3);
  EXPECT_EQ(q[0].row, 2);
  close(fd);
  key_flush();
}

TEST_F(ViewTest, RecordingCommandsFollowTheKeyLogTool) {
  open();
  view_->run_command(CMD_RECORDING);
  EXPECT_EQ(view_->keylog().mode(), KEYLOG_RECORD);
  EXPECT_EQ(frame_->windowTitle(), " [Save Mode]");
  // The command toggles, so the capture key below is tried in normal mode.
  view_->run_command(CMD_RECORDING);
  EXPECT_EQ(view_->keylog().mode(), KEYLOG_NORMAL);
  view_->run_command(CMD_CAPTURE_KEY);  // Ctrl+R outside record mode: nothing
  EXPECT_EQ(view_->keylog().preset_index(), -1);
  view_->run_command(CMD_PLAYBACK);
  EXPECT_EQ(g_key_playback.load(), 1u);
  view_->run_command(CMD_PLAYBACK);
  EXPECT_EQ(g_key_playback.load(), 0u);
}
}  // namespace
