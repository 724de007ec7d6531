// The script editor's text block from the command line:
//   editor --documents D roundtrip IN OUT [IN OUT]...
//                                           load storage script IN, save it as
//                                           OUT: `lines=N widest=W` or `error C`
//   editor colour TEXT                      the attributes of TEXT's cells, one
//                                           row per line (0-9, `a` for 10)
#include <cstdio>
#include <string>

#include "firmware/python/editor/pyedit.h"
#include "firmware/python/syntax/pyedit_colour.h"
#include "host/core/heap.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

namespace {
struct TextSource {
  const std::string* text;
  size_t at;
};
int next_byte(void* ctx) {
  auto* s = static_cast<TextSource*>(ctx);
  return s->at < s->text->size() ? static_cast<uint8_t>((*s->text)[s->at++]) : -1;
}

bool open_block() {
  g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
  if (!g_pyedit.block) return false;
  pyedit_clear_from_line(1);
  return true;
}

// One answer line per IN OUT pair; status 1 when any failed.
int roundtrip(ProbeArgs& args) {
  if (!probe_storage_documents(args) || args.size() < 3 || args.size() % 2 == 0) return probe_usage("editor");
  if (!open_block()) return 1;
  int status = 0;
  for (size_t i = 1; i < args.size(); i += 2) {
    pyedit_clear_from_line(1);
    int lines = 0, widest = 0;
    int r = pyedit_load_core(args[i].c_str(), &lines, &widest);
    int s = r > 0 ? pyedit_save_core(args[i + 1].c_str(), g_pyedit.block) : 0;
    if (r == 0)
      std::printf("error open\n");
    else if (r < 0)
      std::printf("error %d\n", -r);
    else if (s != 0)
      std::printf("error %d\n", s);
    else
      std::printf("lines=%d widest=%d\n", lines, widest);
    if (r <= 0 || s != 0) status = 1;
  }
  return status;
}

int colour(const ProbeArgs& args) {
  if (args.size() != 2) return probe_usage("editor");
  if (!open_block()) return 1;
  TextSource src{&args[1], 0};
  int lines = 0;
  if (!pyedit_fill(next_byte, &src, &lines, nullptr)) {
    std::printf("error 50\n");
    return 1;
  }
  for (int l = 1; l <= lines; ++l) {
    const PyeditLine& line = g_pyedit.block->lines[l - 1];
    std::string row;
    for (int c = 0; c < line.length; ++c) {
      const uint16_t a = line.attrs[c];
      row += a < 10 ? static_cast<char>('0' + a) : 'a';
    }
    std::printf("%s\n", row.c_str());
  }
  return 0;
}

int editor_probe(const ProbeArgs& in) {
  ProbeArgs args = in;
  for (const auto& a : args) {
    if (a == "roundtrip") return roundtrip(args);
    if (a == "colour") break;
  }
  if (!args.empty() && args[0] == "colour") return colour(args);
  return probe_usage("editor");
}

ProbeCommand reg_editor("editor", editor_probe, "--documents D roundtrip IN OUT [IN OUT]... | colour TEXT");
}  // namespace
