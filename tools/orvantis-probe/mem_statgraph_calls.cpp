// `mem` calls of the statistics work lists and of the clean-up every
// application start runs. Reals that come out print as 24 hex digits.
#include <cstdio>
#include <map>
#include <string>

#include "firmware/kernel/boot/app_start_cleanup.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "tools/orvantis-probe/mem_call_args.h"

namespace {
// Gives the probe named calls that delete the statistics work lists, run the application-start
// clean-up and read slot sizes and elements back. Each table entry holds an argument count and a
// function that returns the result text. The table is handed to mem_register_calls during static
// initialization, so no other code has to name it.
int i32(const Arg& a) { return static_cast<int>(a.number); }

// Prints the 12 stored bytes undecoded, so two encodings of the same number stay distinguishable.
std::string real_hex(const char* key, const uint8_t* r) {
  std::string s = std::string(" ") + key + "=";
  char b[4];
  for (int k = 0; k < 12; ++k) std::snprintf(b, sizeof b, "%02x", r[k]), s += b;
  return s;
}

using Deleter = void (*)();
// Wraps a function without arguments or result; the code is 0 whenever it returns.
MemCall deleter(Deleter run) {
  return {0, [run](Args&) {
            run();
            return code(0);
          }};
}

const std::map<std::string, MemCall>& statgraph_calls() {
  // Built when the registration below first asks for it, and static so that the reference stays
  // valid.
  static const std::map<std::string, MemCall> table = {
      {"sgraph_delete_slot_lists",
       {1,
        [](Args& a) {
          sgraph_delete_slot_lists(i32(a[0]));
          return code(0);
        }}},
      {"sgraph_delete_slot_extra_lists", deleter(sgraph_delete_slot_extra_lists)},
      {"sgraph_delete_stat_lists", deleter(sgraph_delete_stat_lists)},
      {"sgraph_delete_apst_lists", deleter(sgraph_delete_apst_lists)},
      {"sgraph_delete_sheet_work_lists", deleter(sgraph_delete_sheet_work_lists)},
      {"sgraph_delete_all_work_lists", deleter(sgraph_delete_all_work_lists)},
      {"kern_app_start_cleanup", deleter(kern_app_start_cleanup)},
      {"sgraph_slot_dim0", {1, [](Args& a) { return code(static_cast<int>(sgraph_slot_dim0(i32(a[0])))); }}},
      {"sgraph_slot_dim1", {1, [](Args& a) { return code(static_cast<int>(sgraph_slot_dim1(i32(a[0])))); }}},
      {"sgraph_slot_dim2", {1, [](Args& a) { return code(static_cast<int>(sgraph_slot_dim2(i32(a[0])))); }}},
      {"sgraph_read_slot_pair",
       {1,
        [](Args& a) {
          // Zeroed so that the buffers are defined before the call; they are printed only for code
          // 0.
          uint8_t first[12] = {}, second[12] = {};
          int c = sgraph_read_slot_pair(i32(a[0]), first, second);
          return code(c) + (c ? "" : real_hex("first", first) + real_hex("second", second));
        }}},
      {"sgraph_read_slot_list1_element",
       {2,
        [](Args& a) {
          uint8_t out[12] = {};
          int c = sgraph_read_slot_list1_element(i32(a[0]), num(a[1]), out);
          return code(c) + (c ? "" : real_hex("real", out));
        }}},
      {"sgraph_is_fatal_error", {1, [](Args& a) { return code(sgraph_is_fatal_error(num(a[0]))); }}},
  };
  return table;
}

// Exists for the side effect of its initializer; nothing reads the flag.
[[maybe_unused]] const bool registered = mem_register_calls(statgraph_calls());
}  // namespace
