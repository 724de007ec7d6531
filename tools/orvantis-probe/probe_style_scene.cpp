// orvantis-probe scene style KIND VALUE [KIND VALUE]... <headless options>:
// runs the style settings list over the given items (keys from --keys),
// prints "popup_style_settings -> R" and "values = V...", then waits for
// keys for ever so that --shot shows the end state. Messages in English.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "tools/orvantis-probe/probe.h"

namespace {
std::vector<StyleSettingItem>& items() {
  static std::vector<StyleSettingItem> v;
  return v;
}

void style_entry() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  msg_set_language(0);
  std::vector<StyleSettingItem>& it = items();
  int r = popup_style_settings(it.data(), static_cast<int>(it.size()));
  std::printf("popup_style_settings -> %d\nvalues =", r);
  for (const StyleSettingItem& i : it) std::printf(" %u", i.value);
  std::printf("\n");
  std::fflush(stdout);
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

bool number(const std::string& s, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && *end == '\0' && out >= lo && out <= hi;
}

FirmwareEntryFn prepare_style(const ProbeArgs& own) {
  if (own.empty() || own.size() % 2 != 0) return nullptr;
  items().clear();
  for (size_t i = 0; i < own.size(); i += 2) {
    long kind, value;
    if (!number(own[i], -32768, 32767, kind) || !number(own[i + 1], 0, 255, value)) return nullptr;
    items().push_back({static_cast<int16_t>(kind), static_cast<uint32_t>(value)});
  }
  return style_entry;
}
ProbeScene reg_style("style", prepare_style, "KIND VALUE [KIND VALUE]... [headless options]");
}  // namespace
