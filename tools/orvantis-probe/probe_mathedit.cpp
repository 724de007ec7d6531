// orvantis-probe scene mathedit [--y Y] [--text HEX] <headless options>:
// edits one 2-D expression with the keys read by key_read. Characters and
// template keys (X,θ,T as the token 0x90) are inserted, the other keys
// edited; the line is redrawn after each key and reported as
// `key <code> -> <status> text=<hex> cursor=<n>`. EXIT ends the scene. F1
// and F2 give the colour commands (background, character colour); the
// colour's menu then applies it with F1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"

namespace {
constexpr uint32_t kExitKey = 30002;
constexpr uint32_t kVariableKey = 30001;  // X,θ,T
constexpr uint16_t kVariableToken = 0x90;
constexpr int16_t kMarkerLabel = 1109, kCharLabel = 673;
const FkeyMenu kColourCommands = {{{kMarkerLabel, FKEY_CTRL, MATH_CMD_BACKGROUND},
                                   {kCharLabel, FKEY_CTRL, MATH_CMD_INK},
                                   {0, 0, 0},
                                   {0, 0, 0},
                                   {0, 0, 0},
                                   {0, 0, 0}}};

struct MathEditScene {
  int y = 0;
  std::vector<uint8_t> text;
};
MathEditScene& scene() {
  static MathEditScene s;
  return s;
}

void mathedit_entry() {
  static MathEditBuffer buffer;
  std::memset(&buffer, 0, sizeof buffer);
  if (!scene().text.empty()) std::memcpy(buffer.text, scene().text.data(), scene().text.size());
  std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
  uint16_t cursor = static_cast<uint16_t>(std::strlen(reinterpret_cast<char*>(buffer.text)));
  uint8_t colour = kMathNoColour, colour_mode = 0;
  msg_set_language(0);  // the function-key labels
  msg_init_label_set();
  fkey_set_menu(0, &kColourCommands);
  fkey_open_level(0);
  disp_clear_work_area(7);
  MathBox box = {};
  mathio_insert_token_into(&buffer, 0, true, &cursor, scene().y, true, true, true, &box);
  fkey_draw_bar();
  for (bool done = false;;) {
    uint32_t code = 0;
    const uint32_t r = key_read(&code, 0, nullptr);
    // After EXIT the keys are read and dropped until the driver ends the run.
    if (done || (r == 0 && code == kExitKey)) {
      done = true;
      continue;
    }
    if (r == 0 && code == 0) continue;  // taken by the function-key menus
    int status = MATH_EDIT_REDRAW;
    if (r == 1 || code == kVariableKey) {
      static uint8_t scratch[kMathBufferSize];
      mathio_load_buffer(&buffer, cursor, 0);
      mathio_insert_key(static_cast<uint16_t>(code == kVariableKey ? kVariableToken : code), true, scratch, nullptr);
      cursor = g_math_edit.cursor;
    } else {
      uint16_t key = static_cast<uint16_t>(code);
      status = mathio_edit_key(&buffer, &cursor, &key, &colour, &colour_mode);
    }
    mathio_insert_token_into(&buffer, 0, true, &cursor, scene().y, true, true, true, &box);
    fkey_draw_bar();
    const size_t length = std::strlen(reinterpret_cast<char*>(buffer.text));
    std::printf("key %u -> %d text=%s cursor=%u", code, status, expr_hex(buffer.text, length).c_str(), cursor);
    if (buffer.uses_attributes) std::printf(" colours=%s", expr_hex(buffer.attributes, length).c_str());
    std::printf("\n");
    std::fflush(stdout);
  }
}

FirmwareEntryFn prepare_mathedit(const ProbeArgs& own) {
  MathEditScene& s = scene();
  for (size_t i = 0; i + 1 < own.size(); i += 2) {
    char* end = nullptr;
    if (own[i] == "--y") {
      s.y = static_cast<int>(std::strtol(own[i + 1].c_str(), &end, 0));
      if (*end || s.y < -360 || s.y > 168) return nullptr;
    } else if (own[i] == "--text") {
      if (!expr_line_tokens(own[i + 1], true, &s.text) || s.text.size() >= kMathBufferSize) return nullptr;
    } else {
      return nullptr;
    }
  }
  if (own.size() % 2) return nullptr;
  return mathedit_entry;
}
ProbeScene reg_mathedit("mathedit", prepare_mathedit, "[--y Y] [--text HEX] [headless options]");
ProbeSceneOptions opts_mathedit("mathedit", {"--y", "--text"});
}  // namespace
