// Each writer that replaces a file (script save and SAVE-AS, capture over a
// picture, picture file, work file, storage copy, Noterra document, a
// replayed capture file turned into a PNG) is stopped at every step of its
// write: killed (a forked child ends there) or failed with EIO. The target
// must then hold exactly the old or exactly the new bytes, a kill must leave
// no visible file besides it, and a failure no temporary file at all.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "firmware/capture/capture.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/workfile/work_file.h"
#include "host/keylog/capturefile/capture_png.h"
#include "platform/fault.h"
#include "tests/pyeditor/pyedit_fixture.h"

namespace {
int g_step = 0;       // steps seen so far
int g_stop_at = 0;    // the step to stop at (1-based); 0 never
bool g_kill = false;  // end the process there, or fail the step with EIO
std::string g_stop_name;

int stop_hook(const char* step) {
  if (++g_step != g_stop_at) return 0;
  g_stop_name = step;
  if (g_kill) _exit(0);
  return EIO;
}

std::vector<StorageUnit> P(const std::string& text) { return fls_path_from_text(text); }

int write_body(StorageHandle h, void* ctx) {
  auto* bytes = static_cast<std::string*>(ctx);
  // Two writes, so that a stop between them is tried too.
  size_t half = bytes->size() / 2;
  if (fls_write(h, bytes->data(), static_cast<int32_t>(half)) != static_cast<int>(half)) return 42;
  int32_t rest = static_cast<int32_t>(bytes->size() - half);
  return fls_write(h, bytes->data() + half, rest) == rest ? 0 : 42;
}
}  // namespace

class Replace : public EditorTest {
 protected:
  struct Case {
    const char* what;
    std::string target;           // below the storage root
    std::function<void()> setup;  // makes the old target
    std::function<int()> save;    // the writer; 0 when it succeeded
  };

  void TearDown() override {
    plat_fault_hook = nullptr;
    EditorTest::TearDown();
  }

  // Files of the storage root other than the expected ones and the
  // attribute table: leftovers of a replacement.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root_)) {
      std::string name = e.path().filename().string();
      if (name.rfind(kPlatReplacePrefix, 0) == 0 || name.find('~') != std::string::npos) out.push_back(name);
    }
    return out;
  }

  // The names of the storage root a user sees (hidden ones left out).
  std::vector<std::string> visible() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root_)) {
      std::string name = e.path().filename().string();
      if (name[0] != '.') out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Runs the writer with the hook counting; the number of steps.
  int count_steps(const Case& c) {
    c.setup();
    g_step = 0, g_stop_at = 0;
    plat_fault_hook = stop_hook;
    int r = c.save();
    plat_fault_hook = nullptr;
    EXPECT_EQ(r, 0) << c.what;
    return g_step;
  }

  void check_every_step(const Case& c) {
    const int steps = count_steps(c);
    const std::string fresh = get(c.target);
    c.setup();
    const std::string old = get(c.target);
    ASSERT_NE(old, fresh) << c.what;
    ASSERT_GE(steps, 5) << c.what << ": create, write, sync, close, rename, sync of the folder";

    for (int k = 1; k <= steps; ++k) {
      // Killed before step k.
      c.setup();
      const std::vector<std::string> names = visible();
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        g_step = 0, g_stop_at = k, g_kill = true;
        plat_fault_hook = stop_hook;
        c.save();
        _exit(0);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      std::string now = get(c.target);
      EXPECT_TRUE(now == old || now == fresh) << c.what << ": killed before step " << k;
      EXPECT_EQ(visible(), names) << c.what << ": killed before step " << k;

      // Step k fails.
      c.setup();
      g_step = 0, g_stop_at = k, g_kill = false, g_stop_name.clear();
      plat_fault_hook = stop_hook;
      int r = c.save();
      plat_fault_hook = nullptr;
      now = get(c.target);
      // A failed step of a side write (the attribute table) leaves the save
      // itself done and is reported; otherwise the failure is reported and
      // nothing changed. A folder sync fails after the rename: new bytes,
      // error.
      if (g_stop_name == "syncdir") {
        EXPECT_EQ(now, fresh) << c.what << ": renamed before the folder sync failed";
      } else if (r == 0) {
        EXPECT_EQ(now, fresh) << c.what << ": step " << k << " (" << g_stop_name << ") failed unreported";
      } else {
        EXPECT_TRUE(now == old || now == fresh) << c.what << ": step " << k << " (" << g_stop_name << ") failed";
      }
      EXPECT_EQ(temporaries(), std::vector<std::string>{}) << c.what << ": step " << k << " (" << g_stop_name << ")";
    }
    // What a killed run left behind goes with the next replacement.
    c.setup();
    pid_t pid = fork();
    if (pid == 0) {
      g_step = 0, g_stop_at = steps - 2, g_kill = true;
      plat_fault_hook = stop_hook;
      c.save();
      _exit(0);
    }
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(c.save(), 0) << c.what;
    EXPECT_EQ(get(c.target), fresh) << c.what;
    EXPECT_TRUE(temporaries().empty()) << c.what;
  }
};

TEST_F(Replace, ScriptSaveIsOldOrNewAtEveryStep) {
  Case c{"script save", "s.py", [&] { put("s.py", "old text\r\nline two"); },
         [&] { return pyedit_save_core("s.py", g_pyedit.block); }};
  ASSERT_TRUE(fill("new text\nsecond line\nthird"));
  check_every_step(c);
  // The script is still listed by the storage memory.
  StorageFileInfo info;
  EXPECT_EQ(fls_stat(P("\\\\fls0\\s.py").data(), &info), 0);
}

TEST_F(Replace, SaveAsOverAnExistingScriptIsOldOrNew) {
  Case c{"save as", "other.py", [&] { put("other.py", "print('other')"); },
         [&] { return pyedit_save_core("other.py", g_pyedit.block); }};
  ASSERT_TRUE(fill("print('mine')"));
  check_every_step(c);
}

TEST_F(Replace, CaptureOverAPictureIsOldOrNew) {
  std::string body(5000, 'n');
  Case c{"capture", "c.g3p", [&] { put("c.g3p", std::string(3000, 'o')); },
         [&] {
           auto p = P("\\\\fls0\\c.g3p");
           return capture_write_file(p.data(), static_cast<uint32_t>(body.size()), write_body, &body);
         }};
  check_every_step(c);
}

TEST_F(Replace, PictureFileIsOldOrNew) {
  std::vector<uint8_t> image(pict_raw_size(16, 8, 16), 0x5A);
  Case c{"picture", "p.g3p", [&] { put("p.g3p", "old picture"); },
         [&] {
           auto p = P("\\\\fls0\\p.g3p");
           return pict_write_image_file(p.data(), 16, 8, 16, 0, 1, image.data());
         }};
  check_every_step(c);
}

TEST_F(Replace, WorkFileIsOldOrNew) {
  Case c{"work file", "NOTRWORK.tmp", [&] { put("NOTRWORK.tmp", "NormalMode" + std::string(200, '\0')); },
         [&] { return static_cast<int>(sfile_save_work_state()); }};
  check_every_step(c);
  char marker[11] = {};
  ASSERT_EQ(fls_work_file_read(marker, 11, 0), 11);
  EXPECT_EQ(std::memcmp(marker, "InNotrMode", 11), 0);
}

TEST_F(Replace, StorageCopyOverAFileIsOldOrNew) {
  put("src.txt", "the copied bytes");
  Case c{"copy", "dst.txt", [&] { put("dst.txt", "old target"); },
         [&] { return fls_copy_file(P("\\\\fls0\\src.txt").data(), P("\\\\fls0\\dst.txt").data()); }};
  check_every_step(c);
}

TEST_F(Replace, NoterraDocumentIsOldOrNew) {
  g_notr_state = {};  // no document open
  g_notr_work_slot = mm_reserve_top_block();
  ASSERT_NE(g_notr_work_slot, 0u);
  ASSERT_EQ(var_create_in_folder("main", "A", 8, "ABCDEFGH"), 0);
  Case c{"Noterra document", "DOC.g3e", [&] { put("DOC.g3e", "old document"); },
         [&] {
           return static_cast<int>(
               sfile_save_notr_document(P("\\\\fls0\\DOC.g3e").data(), kPackModeFile, P("").data(), 0));
         }};
  check_every_step(c);
  g_notr_work_slot = 0;
}

TEST_F(Replace, ReplayedCaptureBecomesItsPngOrStays) {
  const std::vector<uint8_t> head = capture_header(kCaptureModelCode);
  const std::string raw = std::string(head.begin(), head.end()) + "03" + std::string(kCapture4BitBytes, '\x17');
  Case c{"PNG conversion", "s_replay.cpi", [&] { put("s_replay.cpi", raw); },
         [&] { return capture_to_png(host("s_replay.cpi").string()).converted ? 0 : 1; }};
  check_every_step(c);
  EXPECT_EQ(get("s_replay.cpi").substr(1, 3), "PNG");
}

TEST_F(Replace, AFailedRenameKeepsTheScriptAndSaysWhy) {
  static int err = 0;
  const struct {
    int err;
    int code;
  } kCases[] = {{EIO, FLS_SAVE_DEVICE}, {EACCES, FLS_SAVE_PROTECTED}, {ENOSPC, FLS_SAVE_FULL}};
  ASSERT_TRUE(fill("new"));
  for (const auto& c : kCases) {
    put("s.py", "old");
    err = c.err;
    plat_fault_hook = [](const char* step) { return std::strcmp(step, "rename") == 0 ? err : 0; };
    EXPECT_EQ(pyedit_save_core("s.py", g_pyedit.block), c.code) << c.err;
    plat_fault_hook = nullptr;
    EXPECT_EQ(get("s.py"), "old");
    EXPECT_TRUE(temporaries().empty());
  }
}

TEST_F(Replace, ProtectionAsForADelete) {
  put("ro.py", "old");
  std::filesystem::permissions(host("ro.py"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  StorageReplace r;
  EXPECT_EQ(fls_replace_open(P("\\\\fls0\\ro.py").data(), &r), FLS_ACCESS_DENIED);
  fls_protect_read_only = 0;
  EXPECT_EQ(fls_replace_file(P("\\\\fls0\\ro.py").data(), "new", 3), 0);
  fls_protect_read_only = 1;
  EXPECT_EQ(get("ro.py"), "new");
  std::filesystem::create_directory(host("dir"));
  EXPECT_EQ(fls_replace_open(P("\\\\fls0\\dir").data(), &r), FLS_ACCESS_DENIED);
  EXPECT_LT(fls_replace_open(P("\\\\fls0").data(), &r), 0);
  EXPECT_TRUE(temporaries().empty());
}
