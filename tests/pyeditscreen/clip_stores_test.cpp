// The editor's COPY and CUT against the Search line's, on keys: PASTE gives
// the last copy made, the editor's characters without a code only while
// its own store is the clipboard's last, however equal the Search line's
// text reads (such a character is a blank in the clipboard).
#include <algorithm>
#include <random>

#include "firmware/storage/mainmem/mainmem.h"
#include "tests/pyeditscreen/editscreen_fixture.h"

namespace {
enum class Op { kNone, kCopy, kCut };

struct ClipRun {
  std::vector<std::string> cells;  // of line 1 between the quotes, as UTF-8
  bool editor_cut;
  Op search;
  std::string typed;  // in the Search line, copied or cut whole
};

std::string joined(const std::vector<std::string>& cells) {
  std::string s;
  for (const std::string& c : cells) s += c;
  return s;
}

// The script: the cells on line 1, PASTE goes to the end of line 2.
std::string script_of(const ClipRun& r) { return "s = \"" + joined(r.cells) + "\"\r\nt = 1"; }

// What is saved after PASTE: the model of the last copy made.
std::string model(const ClipRun& r) {
  const std::string cells = joined(r.cells);
  return "s = \"" + (r.editor_cut ? "" : cells) + "\"\r\nt = 1" + (r.search == Op::kNone ? cells : r.typed);
}

std::vector<std::string> keys_of(const ClipRun& r) {
  std::vector<std::string> k(5, "RIGHT");
  k.insert(k.end(), {"SHIFT", "8"});
  k.insert(k.end(), r.cells.size(), "RIGHT");
  k.push_back(r.editor_cut ? "F2" : "F1");
  if (r.search != Op::kNone) {
    k.insert(k.end(), {"F6", "F4", "t:" + r.typed, "SHIFT", "8"});
    k.insert(k.end(), r.typed.size(), "LEFT");
    k.insert(k.end(), {r.search == Op::kCut ? "F2" : "F1", "EXIT", "F6"});
  }
  k.push_back("DOWN");
  k.insert(k.end(), 5, "RIGHT");
  k.insert(k.end(), {"SHIFT", "9", "F1", "F1"});
  return k;
}

std::string describe(const ClipRun& r) {
  return joined(r.cells) + (r.editor_cut ? " cut" : " copied") +
         (r.search == Op::kNone ? "" : (r.search == Op::kCut ? ", search cut '" : ", search copied '") + r.typed + "'");
}

class ClipStores : public EditScreenTest {
 protected:
  // One run on a fresh e.py: what it saved.
  std::string saved_after(const ClipRun& r) {
    put("e.py", script_of(r));
    g_ed_script.clear();
    g_ed_after = 0;
    keys(keys_of(r));
    edit("e.py");
    return file("e.py");
  }
  // A script of the examination mode: an item of main memory holding the
  // text's length (4 bytes, high first) and the text.
  static void put_exam(const char* name, const std::string& text) {
    const uint32_t n = static_cast<uint32_t>(text.size());
    std::string item{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                     static_cast<char>(n)};
    item += text;
    item.resize((item.size() + 3) / 4 * 4);
    ASSERT_EQ(var_create_in_folder(kPyScriptFolder, name, static_cast<uint32_t>(item.size()), item.data()), 0);
  }
  static std::string get_exam(const char* name) {
    MmItemInfo info;
    if (mm_find_item(kPyScriptFolder, name, &info) != MM_OK || info.size < 4) return "<none>";
    const uint8_t* p = mm_area() + info.data;
    const uint32_t n = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    return std::string(reinterpret_cast<const char*>(p + 4), std::min(n, info.size - 4));
  }
};
}  // namespace

TEST_F(ClipStores, ThePasteIsTheLastCopyMade) {
  const std::string e = "\xe2\x82\xac", zh = "\xe4\xb8\xad", smile = "\xf0\x9f\x98\x80";
  const ClipRun kRuns[] = {
      {{e}, false, Op::kCopy, " "},          // a blank: the text the clipboard held
      {{e}, false, Op::kCut, " "},           // the same, cut
      {{e}, true, Op::kCopy, " "},           // after the editor's CUT
      {{e}, true, Op::kCut, " "},            //
      {{zh, smile}, false, Op::kCut, "  "},  // two characters, two blanks
      {{e}, false, Op::kCopy, "Q"},          // another text
      {{e}, false, Op::kNone, ""},           // the editor's copy alone
      {{e, "a", zh}, true, Op::kNone, ""},   // its CUT alone
  };
  for (const ClipRun& r : kRuns) {
    SCOPED_TRACE(describe(r));
    EXPECT_EQ(saved_after(r), model(r));
  }
}

// Seeded: 1-6 cells, each a character without a code or a plain one, COPY
// or CUT in the editor; then nothing, or the Search line's COPY or CUT of
// the clipboard's own text (a blank for each character without a code) or
// of another.
TEST_F(ClipStores, SeededRunsPasteTheLastCopy) {
  const char* const kForeign[] = {"\xe2\x82\xac", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\xc2\xbd", "\xc4\x81"};
  const char* const kPlain[] = {"a", "1", "+"};
  std::mt19937 rng(255);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int equal_runs = 0;
  for (int run = 0; run < 90; ++run) {
    ClipRun r;
    const int n = pick(1, 6);
    for (int i = 0; i < n; ++i) {
      const bool foreign = i == 0 || pick(0, 2) > 0;
      r.cells.push_back(foreign ? kForeign[pick(0, 4)] : kPlain[pick(0, 2)]);
    }
    std::shuffle(r.cells.begin(), r.cells.end(), rng);
    std::string clip_text;  // the clipboard's: a blank for each character without a code
    for (const std::string& c : r.cells) clip_text += c.size() > 1 ? " " : c;
    r.editor_cut = pick(0, 1) == 1;
    const int then = run % 3;  // nothing, the clipboard's own text, another
    r.search = then == 0 ? Op::kNone : (pick(0, 1) ? Op::kCut : Op::kCopy);
    if (then == 1) {
      r.typed = clip_text;
      ++equal_runs;
    } else if (then == 2) {
      for (int i = pick(1, 6); i > 0; --i) r.typed += static_cast<char>('A' + pick(0, 25));
    }
    SCOPED_TRACE(describe(r));
    EXPECT_EQ(saved_after(r), model(r));
  }
  EXPECT_EQ(equal_runs, 30);
}

// Two lines CUT to be moved, then a COPY or CUT that main memory has no room
// for: error 4, the text as it was, and the two lines still pasted at the
// end. Storage memory and the examination mode's main memory, where the
// script itself lives beside the clipboard.
TEST_F(ClipStores, ARefusedCopyLeavesTheLinesCutBefore) {
  std::string longs;
  for (int n = 1; n <= 3; ++n) longs += "c" + std::to_string(n) + " = '" + std::string(200, 'x') + "'\r\n";
  longs.resize(longs.size() - 2);
  const std::string script = "a = 1\r\nb = 2\r\n" + longs;
  const std::string moved = longs + "\r\na = 1\r\nb = 2\r\n";
  for (const bool exam : {false, true}) {
    for (const char* refused : {"F1", "F2"}) {
      SCOPED_TRACE(std::string(exam ? "examination mode, " : "storage, ") + (refused[1] == '1' ? "COPY" : "CUT"));
      ASSERT_EQ(var_reset_all(), 0);
      host_exam_state = exam ? EXAM_ON : EXAM_NORMAL;
      if (exam) {
        ASSERT_EQ(mm_create_folder(kPyScriptFolder, nullptr), 0);
        put_exam("e", script);
      } else {
        put("e.py", script);
      }
      // Room for the two lines' 12 bytes, none for the 400 of the next two.
      ASSERT_EQ(mm_create_folder("@FILL", nullptr), 0);
      ASSERT_EQ(var_create_in_folder("@FILL", "big", (mm_free_space() - 220) & ~3u, nullptr), 0);
      g_ed_script.clear();
      g_ed_after = 0;
      keys({"SHIFT", "8", "DOWN", "DOWN", "F2", "SHIFT", "8", "DOWN", "DOWN", refused, "EXIT"});
      keys({"F6", "F3", "F2", "EXIT"});  // JUMP to the last line
      keys(std::vector<std::string>(210, "RIGHT"));
      keys({"EXE", "SHIFT", "9", "F6", "F1", "F1"});
      // The box stands over the text at the wait that takes its EXIT.
      static size_t s_box_wait;
      static int s_depth[2];
      s_box_wait = g_ed_script.size() - 10, s_depth[0] = s_depth[1] = -9;
      g_ed_on_wait = [] {
        const size_t left = g_ed_script.size();
        if (left == s_box_wait || left == s_box_wait + 1) s_depth[left - s_box_wait] = popup_depth();
      };
      edit(exam ? "e" : "e.py");
      EXPECT_EQ(s_depth[0], s_depth[1] + 1) << "error 4 over the text";
      EXPECT_EQ(exam ? get_exam("e") : file("e.py"), moved);
    }
  }
}
