// A script file of the storage memory loaded into the editor's text block
// and saved again: whatever the bytes, a text that loads saves as its
// normalised self (CR LF line ends, a tab as two blanks, other control
// bytes as blanks, no byte-order mark, every byte from 0x80 up as it was).
#include <string>

#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "host/core/host_settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::string normalised(const uint8_t* data, size_t size) {
  std::string out;
  size_t i = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
  int breaks = 0;
  bool open = true;  // a line waits for its text (the file's last line has no end)
  while (i < size) {
    const uint8_t b = data[i++];
    if (b == '\r' || b == '\n') {
      if (i < size && (data[i] == '\r' || data[i] == '\n') && data[i] != b) ++i;
      ++breaks;
      // The 300th line's end becomes the end of text.
      open = breaks < kPyeditLines;
      if (open) out += "\r\n";
      continue;
    }
    if (b == '\t')
      out += "  ";
    else if (b < 0x20 || b == 0x7F)
      out += ' ';
    else
      out += static_cast<char>(b);
  }
  return out;
}

std::string saved_text() {
  std::string out;
  static char line[kPyeditLineTextSize];
  for (int l = 1; l <= kPyeditLines; ++l) {
    const int r = pyedit_line_text(line, l, 1);
    out += line;
    if (r != 1) break;
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    fuzz_storage_root();
    var_reset_all();
    pyfiles_reset();
    host_exam_state = 0;
    g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
    return g_pyedit.block != nullptr;
  }();
  if (!ready) return 0;
  fuzz_put("f.py", data, size);
  int lines = 0, widest = 0;
  if (pyedit_load_core("f.py", &lines, &widest) != 1) return 0;
  const std::string saved = saved_text();
  if (saved != normalised(data, size)) __builtin_trap();
  if (pyedit_saved_size(g_pyedit.block) != saved.size()) __builtin_trap();
  return 0;
}
