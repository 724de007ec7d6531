// orvantis-probe mathio VERB [--hex] [--set BYTE=V]... [options] TEXT
// 2-D text operations on one text (program text, or token bytes with --hex):
//   prepare [--flags N] [--stop] TEXT -> "<consumed> <hex>" (linear input into 2-D form)
//   linear TEXT                       -> "<hex>" (2-D text into linear form)
//   brackets [--limit N] TEXT         -> "<found> <error> <hex>" (implied brackets)
//   template TEXT                     -> "kind=K group=G length=N boxes=O0,O1,O2,O3"
//   classes TEXT                      -> "<class> ..." (one per token, at its position)
//   layout [--edit [--select FROM:TO] | --scroll N] [--shot F] TEXT
//                                     -> "box w=W h=H lower=L fits=F" (drawn into the work area;
//                                        --scroll: a line not edited, scrolled N steps left)
// Bad arguments or an unreadable text print usage and exit 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/headless/driver/png_writer.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
struct MathioArgs {
  std::string verb;
  ExprOptions expr;
  long flags = 0;
  long limit = 255;
  bool stop = false;
  bool edit = false;
  long select_from = -1, select_to = -1;  // --select FROM:TO (with --edit)
  long scroll = 0;                        // --scroll N (without --edit)
  std::string shot;
  std::string text;
};

bool parse_number(const std::string& s, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && !*end && *out >= lo && *out <= hi;
}

bool parse(const ProbeArgs& args, MathioArgs* out) {
  if (args.empty()) return false;
  out->verb = args[0];
  ProbeArgs rest;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--flags" && has_value) {
      if (!parse_number(args[++i], 0, 0xFFFF, &out->flags)) return false;
    } else if (a == "--limit" && has_value) {
      if (!parse_number(args[++i], 0, 100000, &out->limit)) return false;
    } else if (a == "--stop") {
      out->stop = true;
    } else if (a == "--edit") {
      out->edit = true;
    } else if (a == "--select" && has_value) {
      const std::string& v = args[++i];
      const size_t colon = v.find(':');
      if (colon == std::string::npos || !parse_number(v.substr(0, colon), 0, 255, &out->select_from) ||
          !parse_number(v.substr(colon + 1), 0, 255, &out->select_to))
        return false;
    } else if (a == "--scroll" && has_value) {
      if (!parse_number(args[++i], 0, 255, &out->scroll)) return false;
    } else if (a == "--shot" && has_value) {
      out->shot = args[++i];
    } else {
      rest.push_back(a);
    }
  }
  if (!expr_parse_options(rest, &out->expr) || out->expr.lines.size() != 1) return false;
  out->text = out->expr.lines[0];
  return true;
}

// The text of a 2-D buffer, tokens whole (Xmin's second byte 0 is no end).
std::string hex(const uint8_t* text) {
  return expr_hex(text, static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(text), kMathBufferSize)));
}

int run(const MathioArgs& a, uint8_t* text) {
  const std::string& v = a.verb;
  if (v == "prepare") {
    uint8_t before[kMathBufferSize];
    std::memcpy(before, text, sizeof before);
    const int consumed = expr_prepare_buffer(text, a.stop, static_cast<uint32_t>(a.flags));
    std::printf("%d %s\n", consumed, hex(text).c_str());
    return 0;
  }
  if (v == "linear") {
    uint8_t out[kMathBufferSize] = {};
    if (!mathio_linear_text(out, sizeof out, text)) {
      std::printf("FAIL\n");
      return 1;
    }
    std::printf("%s\n", hex(out).c_str());
    return 0;
  }
  if (v == "brackets") {
    int last = 0, error = 0;
    static ImpliedBracketMarks marks;
    const bool found = mathio_find_implied_brackets(text, &marks, static_cast<int>(a.limit), &last, &error);
    mathio_bracket_string(text, static_cast<int>(a.limit), &last, &error);
    std::printf("%d %d %s\n", found ? 1 : 0, error, hex(text).c_str());
    return 0;
  }
  if (v == "layout") {
    static MathEditBuffer buffer;
    std::memcpy(buffer.text, text, sizeof buffer.text);
    std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
    uint16_t cursor = 0;
    MathBox box = {};
    if (a.select_from >= 0) {
      // Clip mode with the anchor at FROM and the cursor at TO.
      setup_set_shift_state(2);
      g_math_edit.anchor = static_cast<int16_t>(a.select_from);
      cursor = static_cast<uint16_t>(a.select_to);
    } else {
      g_math_edit.anchor = -1;
    }
    disp_clear_work_area(7);
    mathio_insert_token_into(&buffer, 0, a.edit, &cursor, 0, a.edit, true, a.edit, &box, 0, static_cast<int>(a.scroll));
    std::printf("box w=%d h=%d lower=%d fits=%d\n", box.width, box.height, box.lower, mathio_fits(text) ? 1 : 0);
    if (!a.shot.empty() && !write_screen_png(a.shot, g_video_memory)) return 1;
    return 0;
  }
  MathBufferScope scope(text);
  if (v == "template") {
    const uint8_t kind = mathio_position_class(text) == MC_TEMPLATE ? mathio_template_kind(text) : uint8_t{MK_NONE};
    std::printf("kind=%d group=%d length=%d boxes=%d,%d,%d,%d\n", kind == MK_NONE ? -1 : kind,
                kind == MK_NONE ? int{kMathNoGroup} : int{kMathTemplateGroup[kind]}, mathio_template_length(text),
                mathio_box_offset(0, text), mathio_box_offset(1, text), mathio_box_offset(2, text),
                mathio_box_offset(3, text));
    return 0;
  }
  if (v == "classes") {
    std::string line;
    for (const uint8_t* p = text; !mathio_at_end(p); p = mathio_next(p))
      line += (line.empty() ? "" : " ") + std::to_string(mathio_position_class(p));
    std::printf("%s\n", line.c_str());
    return 0;
  }
  return -1;
}

int mathio(const ProbeArgs& args) {
  MathioArgs a;
  if (!parse(args, &a) || !expr_prepare(a.expr)) return probe_usage("mathio");
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(a.text, a.expr.hex, &tokens) || tokens.size() > kMathBufferSize) return probe_usage("mathio");
  // Copied by the text's own length: a lead byte before its terminator is
  // no token, and the buffer's padding never becomes its second byte.
  uint8_t text[kMathBufferSize] = {};
  str_copy_text(reinterpret_cast<char*>(text), static_cast<int>(tokens.size()),
                reinterpret_cast<const char*>(tokens.data()));
  const int status = run(a, text);
  return status < 0 ? probe_usage("mathio") : status;
}

ProbeCommand reg_mathio("mathio", mathio,
                        "(prepare [--flags N] [--stop] | linear | brackets [--limit N] | template | classes | "
                        "layout [--edit [--select FROM:TO] | --scroll N] [--shot FILE.png]) "
                        "[--hex] [--set BYTE=V]... TEXT");
}  // namespace
