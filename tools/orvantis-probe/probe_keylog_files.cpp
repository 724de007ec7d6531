// The files of an evaluation run, through `orvantis-probe keylog`:
//   cpi-count F                 `records N` (-1: an unknown mark)
//   topng F                     `png W H`, or `unchanged`
//   decode F --rgb OUT          `decoded W H` and the RGB8 bytes in OUT, or `not decoded`
//   names SCRIPT                `folder F`, `base B`, then the seven file paths
//   open-close SCRIPT           opens the script's files as a listed script and
//                               closes them: `opened` or `not opened` (exit 1)
//   span SECONDS FORMAT         the formatted span as the result text holds it
//                               (CP932, "\n" in FORMAT written as CR LF)
//   report-line FOLDER PATH     the report line's bytes in hex
//   report-name list|log EPOCH_MS   the report's file name
// Each takes `--clock virtual|real` (default real) and `--documents D`.
#include "tools/orvantis-probe/probe_keylog_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/report/error_folder.h"
#include "host/keylog/report/error_report.h"
#include "host/keylog/report/result_text.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/scriptfiles/player_open_script.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace {
constexpr char kArea[] = "keylog";

// Takes "--clock M" and "--documents D" out of the arguments; false when one is bad.
bool take_options(ProbeArgs& args) {
  for (size_t i = 0; i < args.size();) {
    if ((args[i] != "--clock" && args[i] != "--documents") || i + 1 >= args.size()) {
      ++i;
      continue;
    }
    const std::string value = args[i + 1];
    if (args[i] == "--documents") {
      plat_set_documents_dir(value);
    } else if (value == "virtual" || value == "real") {
      plat_clock_set_mode(value == "virtual" ? ClockMode::Virtual : ClockMode::Real);
    } else {
      return false;
    }
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  return true;
}

void print_bytes(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

std::u16string unescaped(const std::string& text) {
  const std::u16string in = keylog_utf16(text);
  std::u16string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const bool line_end = in[i] == u'\\' && i + 1 < in.size() && in[i + 1] == u'n';
    out += line_end ? u'\n' : in[i];
    if (line_end) ++i;
  }
  return out;
}

int cpi_count(const ProbeArgs& args) {
  std::ifstream in(args[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("records %ld\n", capture_count_records(bytes.data(), bytes.size()));
  return 0;
}

int topng(const ProbeArgs& args) {
  const CaptureConversion c = capture_to_png(args[1]);
  if (c.converted)
    std::printf("png %u %u\n", c.width, c.height);
  else
    std::printf("unchanged\n");
  return 0;
}

int decode(const ProbeArgs& args) {
  if (args.size() != 4 || args[2] != "--rgb") return probe_usage(kArea);
  CaptureImage image;
  if (!capture_decode_png(args[1], &image)) {
    std::printf("not decoded\n");
    return 0;
  }
  std::ofstream out(args[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", args[3].c_str());
    return 1;
  }
  std::printf("decoded %u %u\n", image.width, image.height);
  return 0;
}

int names(const ProbeArgs& args) {
  const ScriptFileNames n = script_file_names(keylog_utf16(args[1]));
  std::printf("folder %s\nbase %s\n", keylog_utf8(n.folder).c_str(), keylog_utf8(n.base).c_str());
  for (const std::u16string& path : n.path) std::printf("%s\n", keylog_utf8(path).c_str());
  return 0;
}

int open_close(const ProbeArgs& args) {
  ScriptCaptureState captures;
  ScriptReader reader(captures, {});
  ScriptFiles files;
  std::string why;
  const bool opened = player_open_script(reader, files, keylog_utf16(args[1]), &why);
  files.close();
  std::printf(opened ? "opened\n" : "not opened\n");
  if (!opened) std::fprintf(stderr, "%s\n", why.c_str());
  return opened ? 0 : 1;
}

int span(const ProbeArgs& args) {
  char* end = nullptr;
  const long long seconds = std::strtoll(args[1].c_str(), &end, 10);
  if (args.size() != 3 || args[1].empty() || *end != 0) return probe_usage(kArea);
  print_bytes(keylog_text_bytes(player_format_span(seconds, unescaped(args[2]))));
  return 0;
}

int report_line(const ProbeArgs& args) {
  if (args.size() != 3) return probe_usage(kArea);
  const std::string bytes = keylog_text_bytes(eval_report_line(keylog_utf16(args[1]), keylog_utf16(args[2])));
  for (size_t i = 0; i < bytes.size(); ++i) std::printf(i ? " %02X" : "%02X", static_cast<unsigned char>(bytes[i]));
  std::printf("\n");
  return 0;
}

int report_name(const ProbeArgs& args) {
  char* end = nullptr;
  const long long ms = args.size() == 3 ? std::strtoll(args[2].c_str(), &end, 10) : 0;
  if (args.size() != 3 || args[2].empty() || *end != 0 || (args[1] != "list" && args[1] != "log"))
    return probe_usage(kArea);
  const std::u16string path = args[1] == "list" ? eval_report_path_list(ms / 1000) : eval_report_path_log(ms);
  std::printf("%s\n", keylog_utf8(path.substr(path.rfind(u'/') + 1)).c_str());
  return 0;
}
}  // namespace

int probe_keylog_files(const ProbeArgs& given) {
  static const struct {
    const char* op;
    size_t min_args;
    int (*run)(const ProbeArgs&);
  } kOps[] = {{"cpi-count", 2, cpi_count},     {"topng", 2, topng},
              {"decode", 4, decode},           {"names", 2, names},
              {"open-close", 2, open_close},   {"span", 3, span},
              {"report-line", 3, report_line}, {"report-name", 3, report_name}};
  ProbeArgs args = given;
  for (const auto& op : kOps) {
    if (args.empty() || args[0] != op.op) continue;
    if (!take_options(args) || args.size() < op.min_args) return probe_usage(kArea);
    return op.run(args);
  }
  return -1;
}
