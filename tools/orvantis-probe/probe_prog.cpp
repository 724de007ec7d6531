// orvantis-probe prog ...: program text files. Token and text bytes in
// upper-case hex; a name list line is "<code> <name hex>", "-" for no name.
// text2tok and tok2text answer one line per input (arguments, or the lines
// of standard input with "-").
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/expr/format/progtext/progtext_names.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

namespace {

// Takes "NAME VALUE" out of the arguments; false when given without a number.
bool take_number(ProbeArgs& args, const char* name, long* value, bool* given) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    char* end = nullptr;
    if (i + 1 >= args.size()) return false;
    *value = std::strtol(args[i + 1].c_str(), &end, 0);
    // Base 0 lets the number be decimal, 0x hex or octal with a leading 0, so "010" is 8. An empty
    // word, trailing characters such as "12k" and negative numbers are refused.
    if (args[i + 1].empty() || *end || *value < 0) return false;
    // Both words go, so that what is left in args is positional and callers can test its size. The
    // search ends here: a second use of the same option stays in args.
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    *given = true;
    return true;
  }
  // An absent option is no error; value and given keep what the caller put there, which is how the
  // defaults work.
  return true;
}

// Removes the first match, so the words that remain can be read as plain inputs.
bool take_flag(ProbeArgs& args, const char* name) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

// Prints length bytes of tokens, not the whole vector, which is sized for the cap. With no tokens
// the line ends after the mode, without a trailing space.
void print_tokens(int result, int mode, const std::vector<uint8_t>& tokens, uint32_t length) {
  std::string hex = expr_hex(tokens.data(), length);
  std::printf("%d mode=%d%s%s\n", result, mode, hex.empty() ? "" : " ", hex.c_str());
}

int names(ProbeArgs& args) {
  bool wrapped = take_flag(args, "--wrapped");
  // The flag is already taken out, so a word still here is unknown.
  if (!args.empty()) return probe_usage("prog");
  const char* const* table = wrapped ? kProgNamesWrapped : kProgNamesPlain;
  for (uint32_t i = 0; i < kProgEntries; ++i) {
    // The table is flat, 256 names to a page. Entry 300 is page 1, low byte 0x2C, and prints as
    // the lead byte of page 1 followed by 2C; page 0 codes are a single byte with no lead.
    int page = static_cast<int>(i / 256);
    const char* name = table[i];
    std::string hex = expr_hex(reinterpret_cast<const uint8_t*>(name), std::string(name).size());
    if (page == 0)
      std::printf("%02X %s\n", i % 256, hex.empty() ? "-" : hex.c_str());
    else
      std::printf("%02X%02X %s\n", prog_page_lead(page), i % 256, hex.empty() ? "-" : hex.c_str());
  }
  return 0;
}

// One answer line per TEXT.
int text2tok(ProbeArgs& args) {
  long cap = 65536;
  bool cap_given = false;
  if (!take_number(args, "--cap", &cap, &cap_given)) return probe_usage("prog");
  bool hex = take_flag(args, "--hex");
  ProbeArgs inputs = probe_inputs(args);
  if (inputs.empty()) return probe_usage("prog");
  // One byte more than the reader is told about, so the vector has storage even with --cap 0. The
  // buffer serves all inputs in turn; bytes of an earlier, longer result may remain past length
  // and are not printed.
  std::vector<uint8_t> out(static_cast<size_t>(cap) + 1);
  for (const std::string& input : inputs) {
    std::string text = input;
    // Bad hex ends the command here, after the answers to earlier inputs have already been
    // printed.
    if (hex && !probe_parse_hex(input, text)) return probe_usage("prog");
    // The source is given a pointer into text, so text must stay alive and unchanged until
    // prog_read_text returns.
    MemorySource source(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    uint32_t length = 0;
    int mode = PROG_MODE_NONE;
    int r = prog_read_text(&source, out.data(), static_cast<uint32_t>(cap), &length, &mode, nullptr);
    print_tokens(r, mode, out, length);
  }
  return 0;
}

// One answer line per HEX.
int tok2text(ProbeArgs& args) {
  long header = PROG_MODE_NONE;
  bool given = false;
  if (!take_number(args, "--header", &header, &given)) return probe_usage("prog");
  ProbeArgs inputs = probe_inputs(args);
  if (inputs.empty()) return probe_usage("prog");
  for (const std::string& input : inputs) {
    std::string program;
    if (!probe_parse_hex(input, program)) return probe_usage("prog");
    // A new sink for each input keeps the text of one program out of the next answer line.
    StringSink sink;
    uint32_t length = 0;
    int r = prog_write_text(&sink, &length, reinterpret_cast<const uint8_t*>(program.data()),
                            static_cast<uint32_t>(program.size()), static_cast<int>(header), nullptr);
    std::printf("%d %s\n", r, expr_hex(reinterpret_cast<const uint8_t*>(sink.text.data()), sink.text.size()).c_str());
  }
  return 0;
}

int export_file(ProbeArgs& args) {
  long header = PROG_MODE_NONE;
  bool given = false;
  std::string program;
  // The order of these tests matters: the options are handled first, so that just PATH and HEX may
  // be left when the size is tested, and args[1] is read after the size is known to be 2.
  if (!probe_storage_documents(args) || !take_number(args, "--header", &header, &given) || args.size() != 2 ||
      !probe_parse_hex(args[1], program))
    return probe_usage("prog");
  auto path = fls_path_from_text(args[0]);
  uint32_t length = 0;
  std::printf("%d\n", prog_text_export(path.data(), reinterpret_cast<const uint8_t*>(program.data()),
                                       static_cast<uint32_t>(program.size()), static_cast<int>(header), &length));
  // The result code is in the printed line; the exit status stays 0 even when the export reports
  // an error.
  return 0;
}

int import_file(ProbeArgs& args) {
  long cap = 65536;
  bool cap_given = false;
  // As in export_file, the options are handled before the size test, which then expects PATH
  // alone.
  if (!probe_storage_documents(args) || !take_number(args, "--cap", &cap, &cap_given) || args.size() != 1)
    return probe_usage("prog");
  auto path = fls_path_from_text(args[0]);
  std::vector<uint8_t> out(static_cast<size_t>(cap) + 1);
  uint32_t length = 0;
  int mode = PROG_MODE_NONE;
  int r = prog_text_import(path.data(), out.data(), static_cast<uint32_t>(cap), &length, &mode);
  // Same line form as text2tok, so an imported file and a text given directly can be compared.
  print_tokens(r, mode, out, length);
  return 0;
}

int prog(const ProbeArgs& in) {
  if (in.empty()) return probe_usage("prog");
  // A copy without the operation word, because the helpers erase the options they take.
  ProbeArgs args(in.begin() + 1, in.end());
  const std::string& op = in[0];
  if (op == "names") return names(args);
  if (op == "text2tok") return text2tok(args);
  if (op == "tok2text") return tok2text(args);
  if (op == "export") return export_file(args);
  if (op == "import") return import_file(args);
  return probe_usage("prog");
}

ProbeCommand reg("prog", prog,
                 "names [--wrapped] | text2tok [--cap N] [--hex] TEXT...|- | tok2text [--header M] HEX...|- | "
                 "export --documents D [--header M] PATH HEX | import --documents D [--cap N] PATH");

}  // namespace
