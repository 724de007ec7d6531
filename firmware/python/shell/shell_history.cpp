// The shell's 200 history records: texts in firmware-heap blocks owned by
// the records, the oldest dropped when a new one needs its place.
#include <cstring>

#include "firmware/python/port/pyport.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/heap.h"
#include "platform/clock.h"
#include "pycore/pycore.h"

ShellHistory g_shell{};
ShellEdit g_shell_edit{};

namespace {
// The longest text a record grows to by appending.
constexpr uint32_t kAppendLimit = 510;

char* copy_block(const char* text, uint32_t n) {
  char* block = static_cast<char*>(host_heap_alloc(n + 1));
  if (!block) pyport_fatal_error();
  if (n) std::memcpy(block, text, n);
  block[n] = 0;
  return block;
}
}  // namespace

// The records are cleared, not freed: at the application's start the kernel
// has already emptied the firmware heap.
void pyapp_shell_reset() {
  g_shell.count = 0;
  g_shell.top = 1;
  g_shell.row = 1;
  g_shell.pending_length = 0;
  g_shell.pending_position = 0;
  std::memset(g_shell.pending, 0, sizeof g_shell.pending);
  std::memset(g_shell.records, 0, sizeof g_shell.records);
  g_shell_edit = ShellEdit{};
  pycore_random_set_pad(plat_ticks_ms() & 0xFFFF);
}

void pyapp_shell_free_history() {
  for (ShellRecord& r : g_shell.records) {
    if (!r.text) break;
    host_heap_free(r.text);
    r = ShellRecord{};
  }
  g_shell.count = 0;
}

void pyapp_shell_add_line(const char* text, uint32_t kind, uint32_t flag) {
  if (g_shell.count >= kShellRecords) {
    host_heap_free(g_shell.records[0].text);
    std::memmove(&g_shell.records[0], &g_shell.records[1], sizeof(ShellRecord) * (kShellRecords - 1));
    g_shell.records[kShellRecords - 1] = ShellRecord{};
    g_shell.count = kShellRecords - 1;
  }
  const uint32_t n = static_cast<uint32_t>(str_length(text));
  ShellRecord& r = g_shell.records[g_shell.count];
  r.text = copy_block(text, n);
  r.length = n;
  r.kind = kind;
  r.flag = flag;
  ++g_shell.count;
}

void pyapp_shell_append(const char* text, uint32_t number) {
  if (number < 1 || number > g_shell.count) return;
  ShellRecord& r = g_shell.records[number - 1];
  char joined[kAppendLimit + 1];
  uint32_t n = r.length < kAppendLimit ? r.length : kAppendLimit;
  if (r.text) std::memcpy(joined, r.text, n);
  const uint32_t add = static_cast<uint32_t>(str_length(text));
  const uint32_t room = kAppendLimit - n;
  std::memcpy(joined + n, text, add < room ? add : room);
  n += add < room ? add : room;
  joined[n] = 0;
  if (r.text) host_heap_free(r.text);
  r.text = nullptr;
  r.text = copy_block(joined, n);
  r.length = n;
}
