// The deletion walk on the test's thread: AC/ON pressed while the Add-In
// walk runs, and Initialize All with a language file selected. Keys come
// from a script at each key wait.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/support/temp_storage.h"
#include "tests/support/text_sink.h"

namespace fs = std::filesystem;

namespace {
// Key names still to be pressed, front first. A test that finds it empty afterwards knows the
// screens took the whole script.
std::deque<std::string> g_keys;
TextSink g_sink;  // every text drawn
fs::path g_root;
// "F1+AC": F1, then AC pressed at once while breaks are armed, as when the
// key comes during the walk that F1 starts.
void post(const char* name) {
  int32_t c = 0, r = 0;
  // A failed ASSERT leaves only this function: the key is not posted, the test is marked failed,
  // and the caller carries on.
  ASSERT_TRUE(key_name_position(name, &c, &r)) << name;
  key_post_matrix(c, r, 0, 0);
}

// Looks at the root folder alone, so an add-in inside a subfolder is not counted.
int count_addins() {
  int n = 0;
  for (const auto& e : fs::directory_iterator(g_root)) n += e.path().extension() == ".g3a";
  return n;
}

void feed_key() {
  // A screen that waits more often than the script foresees ends in an exception instead of
  // waiting without end.
  if (g_keys.empty()) throw std::runtime_error("the screen waits for more keys");
  const std::string name = g_keys.front();
  g_keys.pop_front();
  if (name == "F1+AC") {
    post("F1");
    // Set between the two posts, so that breaks are armed by the time AC arrives, whatever the
    // screen had armed before.
    g_breaks_armed |= 1;
    post("AC");
    return;
  }
  post(name.c_str());
}

class SysappWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    host_set_sink(&g_sink);
    g_key_hooks = {};
    key_set_wait_hooks(feed_key, nullptr);
    g_key_playback = 0;
    // The queue and the break flags are globals, so keys or a request left by an earlier test
    // would otherwise reach this one's screens.
    key_flush();
    g_breaks_armed = 0;
    g_break_request = 0;
    g_keys.clear();
    g_sink.clear();
    msg_set_language(0);
    fs::path docs;
    make_temp_storage("sysapp", &docs, &g_root);
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    key_flush();
    // Undoes the 0 that some tests set, so that the next test does not start with a language file
    // selected.
    g_msg_language_file.file_index = 0xFFFF;
  }
  // Names are relative to the storage root and must not be empty. One ending in '/' makes a
  // folder, any other a one-byte file, with its parent folders made first.
  static void make(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      const fs::path p = g_root / n;
      if (n.back() == '/') {
        fs::create_directories(p);
        continue;
      }
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "x";
    }
  }
  // Lists folders as well as files, as paths relative to the root, so an emptied folder that stays
  // still shows. Entries whose own name starts with a dot are left out.
  static std::set<std::string> tree() {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(g_root))
      if (e.path().filename().string()[0] != '.') out.insert(fs::relative(e.path(), g_root).string());
    return out;
  }
  // Searches what was drawn since SetUp cleared the sink, not just what shows at the end.
  static bool drawn(const std::string& text) {
    return g_sink.saw_part(text);
  }
};

TEST_F(SysappWalk, AcDuringTheAddinWalkShowsBreakAndNoResetPopup) {
  make({"a.g3a", "b.g3a", "c.g3a", "d.txt"});
  g_keys = {"F1+AC", "EXIT"};  // yes and AC; then the Break box
  sysapp_reset_addin();
  EXPECT_EQ(count_addins(), 3) << "the add-ins not yet reached stay";
  EXPECT_TRUE(drawn("Break"));
  EXPECT_FALSE(drawn("Reset!"));
  EXPECT_TRUE(g_keys.empty());
  EXPECT_EQ(g_break_request.load(), 0) << "the break is taken";
}

TEST_F(SysappWalk, DeleteFilesReturnsTheBreakCodeOrTheSearchEnd) {
  make({"a.g3a", "b.g3a", "c.g3a"});
  g_breaks_armed = 1;
  // Armed and requested by hand, so the break is already pending when the walk starts and no key
  // is needed. The first call deletes nothing and uses the request up; the second, with nothing
  // set again, runs to the end of the search.
  g_break_request = 1;
  EXPECT_EQ(sysapp_delete_files(SYSAPP_DELETE_ADDINS), kSysappBreak);
  EXPECT_EQ(count_addins(), 3);
  EXPECT_EQ(fls_protect_read_only, 1) << "protection is back on after a break";
  EXPECT_EQ(sysapp_delete_files(SYSAPP_DELETE_ADDINS), FLS_NO_MORE);
  EXPECT_EQ(count_addins(), 0);
}

TEST_F(SysappWalk, InitializeAllWithALanguageFileDeletesFoldersAndAllButLanguageFiles) {
  make({"a.g3a", "c.g3l", "d.txt", "sub/e.g3a", "empty/", "_chkFdr/1Pict/q.g3p", "_tmpFdr/1Pict/p.g3p"});
  g_msg_language_file.file_index = 0;  // a language file is the message source
  g_keys = {"F1", "F1", "EXIT"};
  sysapp_initialize_all();
  // Only c.g3l is left of the root's files, and the folders sub and empty are gone. p.g3p was made
  // under _tmpFdr but is expected beside q.g3p under _chkFdr, with _tmpFdr itself gone.
  EXPECT_EQ(tree(), (std::set<std::string>{"c.g3l", "_chkFdr", "_chkFdr/1Pict", "_chkFdr/1Pict/q.g3p",
                                           "_chkFdr/1Pict/p.g3p"}));
  EXPECT_TRUE(drawn("Reset!"));
}

TEST_F(SysappWalk, InitializeAllRemovesALinkButNotWhatItLeadsTo) {
  const fs::path outside = g_root.parent_path().parent_path() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "x";
  // A deletion that descended through the link as if it were a folder would reach keep.txt.
  fs::create_directory_symlink(outside, g_root / "link");
  g_msg_language_file.file_index = 0;
  g_keys = {"F1", "F1", "EXIT"};
  sysapp_initialize_all();
  EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "nothing outside the storage root is deleted";
}

TEST_F(SysappWalk, InitializeAllWithTheBuiltInLanguageDeletesOnlyRootFiles) {
  make({"a.g3a", "c.g3l", "sub/e.g3a", "_tmpFdr/1Pict/p.g3p"});
  g_keys = {"F1", "F1", "EXIT"};
  sysapp_initialize_all();
  // The reverse of the language file case: here c.g3l goes with the other root files, while the
  // folders and what they hold stay, _tmpFdr included.
  EXPECT_EQ(tree(), (std::set<std::string>{"sub", "sub/e.g3a", "_tmpFdr", "_tmpFdr/1Pict", "_tmpFdr/1Pict/p.g3p"}));
}

TEST_F(SysappWalk, NoToDeleteAddinsCancelsInitializeAll) {
  make({"a.g3a", "d.txt"});
  // F1 accepts the first question and the second key refuses the next. The files are made once for
  // all three rounds, so a deletion in one round would also show in the later ones.
  for (const char* no : {"F6", "EXIT", "F6"}) {
    g_keys = {"F1", no};
    sysapp_initialize_all();
    EXPECT_EQ(tree(), (std::set<std::string>{"a.g3a", "d.txt"})) << no;
    EXPECT_FALSE(drawn("Reset!"));
  }
}
}  // namespace
