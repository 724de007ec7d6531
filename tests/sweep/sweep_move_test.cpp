// A move keeps what it moves: every road (a COPY, CUT or PASTE, a function
// memory's STORE or RECALL, a copy into a graph or equation store) times
// every text of the table (two-byte tokens of each kind, characters without
// a calculator code, a lone lead byte at the end, and lengths one below, at
// and one above the road's limit). What arrives equals what left, or whole
// characters of it where the road fills while room lasts, and nothing else
// changes. The roads are the code's own: every caller of a store or loader
// has a row in move_callers.cpp (move_callers.py holds it to the code), and
// a row's road must have run. Prints "sweep move: N roads, F faults".
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/input/input.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/notr_text_editor.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "registry/key_codes.h"
#include "tests/pyeditor/pyedit_fixture.h"
#include "tests/sweep/move_tally.h"

using namespace std::string_literals;

namespace {

// Roads no caller of a store names (the code's list cannot find them): the
// road, why none is walked.
const std::vector<std::pair<std::string, std::string>> kNotWalked = {
    {"graph memory recall", "the simulator stores graph memories only (Store In Graph Memory); nothing recalls one"},
    {"sheet copies",
     "the sheet grid has no COPY, CUT or PASTE of cells; its one text line, the conditional format's entry, takes "
     "CLIP and PASTE through the same edit keys as the list and matrix value line walked here"},
    {"a character without a calculator code in the script editor",
     "copied as a blank by design (the script editor's foreign character tests)"},
    {"the clipboard item of a memory file",
     "loaded whole with the other items, no store called (the memory import tests; the clipboard paste fuzz "
     "harness pastes such items); what one may hold that no editor writes, a lone lead byte at the end, is a "
     "text of the PASTE roads here"},
};

class SweepMove : public EditorTest {
 protected:
  MoveTally tally_;

  // The clipboard item: stored as linear text, loaded for pasting as typed.
  void clipboard_road(const std::string& what, const std::string& text, const std::string& arrives) {
    const bool stored = var_clip_store(text.data(), static_cast<uint32_t>(text.size()), kClipLinear) == 0;
    uint32_t n = 0;
    const char* got = stored ? var_clip_load_converted(&n) : nullptr;
    const std::string arrived = got ? std::string(got, n) : "";
    tally_.road("clipboard store and load: " + what, stored && arrived == arrives,
                move_hex(text) + " -> " + move_hex(arrived));
  }

  // An input line's PASTE into an empty line of `capacity` bytes.
  void input_line_road(const std::string& what, const std::string& text, const std::string& arrives, int capacity,
                       bool whole) {
    std::vector<char> buf(capacity + 2, 0);
    int cursor = 0;
    input_paste_clip(capacity, text.data(), static_cast<int>(text.size()), 0, buf.data(), &cursor);
    const std::string arrived(buf.data(), static_cast<size_t>(cursor));
    const bool ok = whole ? arrived == arrives
                          : move_whole_prefix(arrived, arrives) && arrived.size() <= static_cast<size_t>(capacity);
    tally_.road("input line PASTE into " + std::to_string(capacity) + " bytes: " + what, ok,
                move_hex(text) + " -> " + move_hex(arrived));
  }

  // A Noterra text strip: the clipboard pasted into an empty strip of a new
  // document (boxes close with EXIT).
  void noterra_road(const std::string& what, const std::string& text, const std::string& arrives) {
    const std::string name = "Noterra strip PASTE: " + what;
    var_reset_all();
    mm_create_folder("@ROVUV", nullptr);
    g_notr_state = {};
    if (notr_open_document("TEXT1") != KEY_REDISPLAY) return tally_.road(name, false, "no document");
    var_clip_store(text.data(), static_cast<uint32_t>(text.size()), kClipLinear);
    move_queue_keys({});
    static NotrTextEditor e;
    notr_text_editor_clear(&e);
    notr_store_text_strip(0, &e.line);
    uint32_t key = KEY_PASTE;
    notr_text_key(&e, &key);
    // The line's bytes up to the text's length and the end 0 after them.
    const std::string arrived(reinterpret_cast<const char*>(e.line.text), arrives.size() + 1);
    tally_.road(name, arrived == arrives + '\0', move_hex(text) + " -> " + move_hex(arrived));
  }

  // The script editor: line 1 selected, COPY (or CUT, which empties the
  // line), the text cleared, PASTE.
  void script_editor_road(const std::string& what, const std::string& text, bool cut) {
    const std::string name = std::string("script editor ") + (cut ? "CUT" : "COPY") + " then PASTE: " + what;
    pyedit_clear(st_, nullptr);
    if (!fill(text)) return tally_.road(name, false, "did not load");
    const std::vector<std::string> before = lines();
    st_.cursor.anchor_line = st_.cursor.end_line = 1;
    st_.cursor.anchor_column = 1, st_.cursor.end_column = static_cast<int>(pyedit_line_length(1)) + 1;
    EXPECT_EQ(pyedit_save_core("a.py", g_pyedit.block), 0);
    const std::string saved_before = get("a.py");
    const bool copied = pyedit_copy_selection_core(st_.cursor) == 0;
    bool emptied = true;
    if (cut) {
      pyedit_delete_selection(st_);
      emptied = pyedit_line_length(1) == 0;
    }
    pyedit_clear(st_, nullptr);
    at(1, 1);
    const bool pasted = copied && pyedit_paste(st_) == 1;
    EXPECT_EQ(pyedit_save_core("b.py", g_pyedit.block), 0);
    const std::string saved_after = get("b.py");
    tally_.road(name, pasted && emptied && saved_after == saved_before && lines() == before,
                move_hex(saved_before) + " -> " + move_hex(saved_after));
  }
};

TEST_F(SweepMove, EveryRoadKeepsWhatItMoves) {
  // Key waits on the virtual clock: hundreds of clip moves take no time.
  plat_clock_set_mode(ClockMode::Virtual);
  // Long texts: 254 to 257 bytes (past the evaluation text's and a line's
  // 255), with a two-byte token across each edge.
  std::vector<MoveText> long_texts, all = move_texts();
  for (int n : {253, 254, 255, 256, 257})
    long_texts.push_back({std::to_string(n) + " bytes ending in a token", move_long_text(n), move_long_text(n), true});
  all.insert(all.end(), long_texts.begin(), long_texts.end());
  for (const MoveText& t : move_texts()) {
    const int n = static_cast<int>(t.arrives.size());
    clipboard_road(t.what, t.bytes, t.arrives);
    noterra_road(t.what, t.bytes, t.arrives);
    input_line_road(t.what, t.bytes, t.arrives, n + 1, true);
    input_line_road(t.what, t.bytes, t.arrives, n, true);
    input_line_road(t.what, t.bytes, t.arrives, n - 1, false);
  }
  for (const MoveText& t : long_texts) clipboard_road(t.what, t.bytes, t.arrives);
  // The editors' own COPY, CUT and PASTE and the Graph application's
  // copies, on every text and on the long ones up to each one's limit: a
  // program has none below main memory, a value line and a Noterra strip
  // hold 255 bytes, a function text 254.
  for (const MoveText& t : all) {
    const size_t n = t.bytes.size();
    move_program_editor_roads(tally_, t);
    move_value_line_roads(tally_, t, 255);
    move_math_editor_roads(tally_, t);
    if (!t.typed) continue;
    if (n <= 255) move_noterra_copy_roads(tally_, t);
    if (n <= 255) move_noterra_strip_copy_road(tally_, t);
    if (n <= 254) move_function_copy_road(tally_, t);
    if (n <= 254) move_function_clip_road(tally_, t);
    if (n <= 254) move_graph_memory_road(tally_, t);
    if (n <= 254) move_function_line_fmem_road(tally_, t);
    move_fmem_dialog_roads(tally_, t);
    move_fmem_exp_to_str_road(tally_, t);
    move_program_fmem_roads(tally_, t);
  }
  move_function_copy_roads(tally_);
  move_fmem_reference_roads(tally_);
  move_equation_copy_roads(tally_);
  key_set_wait_hooks(nullptr, nullptr);
  g_key_playback = 0;
  plat_clock_set_mode(ClockMode::Real);
  // Script texts (UTF-8): characters with a calculator code, Latin-1 ones,
  // and a line at the line's limit -1, at it and +1 is left to the load.
  const std::vector<std::pair<std::string, std::string>> kScripts = {
      {"ASCII", "print(1+2)"},
      {"euro sign", "s='\xE2\x82\xAC'"},
      {"CJK", "s='\xE4\xB8\xAD'"},
      {"Latin-1", "s='\xC3\xA9\xC3\xBC'"},
      {"254 cells", std::string(kPyeditCells - 2, 'a')},
      {"255 cells", std::string(kPyeditCells - 1, 'a')},
  };
  for (const auto& [what, text] : kScripts) {
    script_editor_road(what, text, false);
    script_editor_road(what, text, true);
  }
  for (const std::string& f : tally_.faults) ADD_FAILURE() << f;
  // Every caller of a store or loader (move_callers.py holds the table to
  // the code): its road ran, or it says why it has none.
  for (const MoveCaller& c : move_callers()) {
    const std::string road = c.road;
    const bool ran = !road.empty() && std::any_of(tally_.ran.begin(), tally_.ran.end(), [&](const std::string& r) {
      return r.compare(0, road.size(), road) == 0;
    });
    if (road.empty() && *c.why)
      std::printf("not walked: %s: %s\n", c.caller, c.why);
    else if (!ran)
      ADD_FAILURE() << "caller " << c.caller << ": its road \"" << road << "\" never ran";
  }
  for (const auto& [road, why] : kNotWalked) std::printf("not walked: %s: %s\n", road.c_str(), why.c_str());
  std::printf("sweep move: %d roads, %zu faults\n", tally_.roads, tally_.faults.size());
}
}  // namespace
