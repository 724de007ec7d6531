// orvantis-probe pyexam ...: the examination mode's script store from
// outside: the list's row text and the Python folder output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/export/pyexport.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "tools/orvantis-probe/probe.h"

namespace {
// NAME=TEXT (or NAME alone: an empty script) as a script item.
bool put_script(const std::string& arg) {
  // The first "=" splits, so A=B=C is script A with text B=C. Without one, eq is npos and substr
  // gives the whole word as the name.
  size_t eq = arg.find('=');
  std::string name = arg.substr(0, eq);
  std::string text = eq == std::string::npos ? "" : arg.substr(eq + 1);
  if (name.empty() || name.size() > 8 || text.size() > 4096) return false;
  // A 4-byte length, then the text padded with zeros to a multiple of 4: 5 characters take 4 + 8 =
  // 12 bytes.
  std::vector<uint8_t> data(4 + (text.size() + 3) / 4 * 4, 0);
  uint32_t n = static_cast<uint32_t>(text.size());
  // Length without the padding, high byte first: 300 is stored as 00 00 01 2C.
  data[0] = static_cast<uint8_t>(n >> 24), data[1] = static_cast<uint8_t>(n >> 16);
  data[2] = static_cast<uint8_t>(n >> 8), data[3] = static_cast<uint8_t>(n);
  std::memcpy(data.data() + 4, text.data(), text.size());
  return mm_write_item(kPyScriptFolder, name.c_str(), kVarTypeNamed, static_cast<uint32_t>(data.size()),
                       data.data()) == MM_OK;
}

int run(const ProbeArgs& args) {
  // Storage must exist and be formatted before either operation.
  if (args.empty() || !calc_memory_create() || mm_format() != MM_OK) return probe_usage("pyexam");
  if (args[0] == "export") {
    // The switch counts when it is the sole word after export. Beside other words it is taken as a
    // script name and refused, being longer than 8 characters.
    bool folder = !(args.size() == 2 && args[1] == "--no-folder");
    if (folder) mm_create_folder(kPyScriptFolder, nullptr);
    for (size_t i = 1; folder && i < args.size(); ++i)
      if (!put_script(args[i])) return probe_usage("pyexam");
    int written = pyapp_export_folder();
    std::printf("written %d\n", written);
    std::printf("current %s\n", reinterpret_cast<const char*>(g_var_current.name));
    return 0;
  }
  if (args[0] == "row" && args.size() == 3) {
    PyListEntry e{};
    // Longer names are cut to 8 bytes.
    std::strncpy(e.name, args[1].c_str(), 8);
    e.flag = kVarKindNamed;
    // Text that is not a number gives size 0.
    e.size = static_cast<uint32_t>(std::strtoul(args[2].c_str(), nullptr, 10));
    char text[64];
    pylist_format_row(&e, text, 0);
    // The bars make leading and trailing spaces of the row visible.
    std::printf("|%s|\n", text);
    return 0;
  }
  return probe_usage("pyexam");
}

ProbeCommand reg("pyexam", run,
                 "pyexam export [NAME[=TEXT]...|--no-folder] | pyexam row NAME SIZE");
}  // namespace
