// What each writer that replaces a file answers when the disk fails under
// it: a write that fails with EIO keeps the old file and is a device error
// (96), one that finds no room keeps it and is "full" (42), and a folder
// that cannot be synced once the new file took its name leaves the new file
// and says so (97: saved, but not yet safe). One code for each outcome,
// whichever writer it is.
#include <cstring>
#include <functional>

#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/sheet/csv/csv.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workfile/work_file.h"
#include "host/core/calc_ram.h"
#include "platform/fault.h"
#include "tests/pyeditor/pyedit_fixture.h"
#include "tests/support/save_outcomes.h"

namespace {
const char* g_fault_step = "";
int g_fault_errno = 0;
int fault_hook(const char* step) { return std::strcmp(step, g_fault_step) == 0 ? g_fault_errno : 0; }

std::vector<StorageUnit> P(const std::string& text) { return fls_path_from_text(text); }

class SaveOutcome : public EditorTest {
 protected:
  struct Writer {
    const char* what;
    std::string target;         // below the storage root
    std::function<int()> save;  // the writer: 0, or the code it gives
  };

  void TearDown() override {
    plat_fault_hook = nullptr;
    g_notr_work_slot = 0;
    EditorTest::TearDown();
  }

  // Each outcome of kSaveOutcomeCases over an older file of the writer's.
  void check(const Writer& w) {
    const std::string old = "older bytes of " + std::string(w.what);
    for (const auto& c : kSaveOutcomeCases) {
      SCOPED_TRACE(std::string(w.what) + ": " + c.step + " " + std::strerror(c.err));
      put(w.target, old);
      g_fault_step = c.step, g_fault_errno = c.err;
      plat_fault_hook = fault_hook;
      const int r = w.save();
      plat_fault_hook = nullptr;
      EXPECT_EQ(r, c.code);
      const std::string now = get(w.target);
      if (c.saved) {
        EXPECT_NE(now, old) << "the new file is in place";
        EXPECT_FALSE(now.empty());
      } else {
        EXPECT_EQ(now, old) << "the old file stays";
      }
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    // And without a fault, saved.
    put(w.target, old);
    EXPECT_EQ(w.save(), 0) << w.what;
    EXPECT_NE(get(w.target), old) << w.what;
  }
};

TEST_F(SaveOutcome, EveryWriterTellsTheSameOutcomesApart) {
  ASSERT_TRUE(calc_memory_create());
  g_notr_state = {};  // no document open
  g_notr_work_slot = mm_reserve_top_block();
  ASSERT_NE(g_notr_work_slot, 0u);
  ASSERT_EQ(var_create_in_folder("main", "A", 8, "ABCDEFGH"), 0);
  ASSERT_EQ(var_list_create(1, 1, 3), 0);
  put("src.txt", "the copied bytes");
  const uint8_t program[] = {0x31, 0x89, 0x32};
  const Writer writers[] = {
      {"Noterra document", "DOC.g3e",
       [] {
         return static_cast<int>(
             sfile_save_notr_document(P("\\\\fls0\\DOC.g3e").data(), kPackModeFile, P("").data(), 0));
       }},
      {"work file", "NOTRWORK.tmp", [] { return static_cast<int>(sfile_save_work_state()); }},
      {"list CSV", "L.csv", [] { return csv_export_lists(1, P("\\\\fls0\\L.csv").data()); }},
      {"program text", "P.txt",
       [&] {
         uint32_t length = 0;
         return prog_text_export(P("\\\\fls0\\P.txt").data(), program, sizeof program, 0, &length);
       }},
      {"graph picture", "G.g3p",
       [] {
         int declined = 0;
         return graph_pict_save_file(nullptr, P("\\\\fls0\\G.g3p").data(), &declined, 3);
       }},
      {"copy", "dst.txt",
       [] {
         int saved = -1;
         const int r = fls_copy_file_told(P("\\\\fls0\\src.txt").data(), P("\\\\fls0\\dst.txt").data(), &saved);
         EXPECT_EQ(r == 0, saved == 0) << "a copy is told failed exactly when it failed";
         return saved;
       }},
  };
  for (const Writer& w : writers) check(w);
}

// The shared ending itself: the writer's own code only when the host gave
// no reason, and a commit that failed before the rename keeps the target.
TEST_F(SaveOutcome, TheHostsReasonWinsOverTheWritersCode) {
  const struct {
    const char* step;
    int err;
    int failed;  // the writer's code for its write (0: all written)
    int code;
  } kCases[] = {
      {"", 0, 0, 0},                        // saved
      {"", 0, 4, 4},                        // the writer's own refusal
      {"write", EIO, 4, FLS_SAVE_DEVICE},   // its write failed on the disk
      {"write", EDQUOT, 4, FLS_SAVE_FULL},  // or found no room
      {"rename", EIO, 0, FLS_SAVE_DEVICE},  // not renamed: old file
      {"rename", EACCES, 0, FLS_SAVE_PROTECTED},
      {"syncdir", EIO, 0, FLS_SAVE_NOT_SYNCED},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.err) + " " + std::to_string(c.failed));
    put("f.bin", "old");
    g_fault_step = c.step, g_fault_errno = c.err;
    plat_fault_hook = fault_hook;
    StorageReplace r;
    ASSERT_EQ(fls_replace_open(P("\\\\fls0\\f.bin").data(), &r), 0);
    const bool wrote = fls_write(r.handle, "new", 3) == 3;
    const int failed = c.failed ? c.failed : (wrote ? 0 : 4);
    EXPECT_EQ(fls_replace_finish(&r, failed, 4), c.code);
    plat_fault_hook = nullptr;
    EXPECT_EQ(get("f.bin"), fls_save_in_place(c.code) && c.failed == 0 ? "new" : "old");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}
}  // namespace
