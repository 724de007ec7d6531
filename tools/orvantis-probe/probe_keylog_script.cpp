// The key table and key-log scripts as an evaluation run reads them:
//   keylog keytable FILE: `HH "name"` per named code, then the special codes;
//   keylog script KEYTABLE SCRIPT: every key a run would send (each answered
//   at once), CALL and RETURN lines, then END or STOP reason "token".
#include "tools/orvantis-probe/probe_keylog_script.h"

#include <cstdio>

#include "host/keylog/script_key_table.h"
#include "host/keylog/script_reader.h"
#include "host/keylog/script_sender.h"
#include "host/keylog/script_text_file.h"

namespace {
constexpr char kArea[] = "keylog";

void print_code(const char* label, int code) {
  // A negative code means the table has none for this label, so -1 prints "ans=none" while 10
  // prints "ans=0A".
  if (code < 0) std::printf(" %s=none", label);
  else std::printf(" %s=%02X", label, static_cast<unsigned>(code));
}

const char* flag_text(const ScriptCaptureState& c, int kind) {
  // Sticky is tested first, so a kind with both marks set shows "**".
  return c.sticky[kind] ? "**" : c.single[kind] ? "*" : "-";
}
}  // namespace

int probe_keylog_keytable(const ProbeArgs& args) {
  if (args.size() != 2) return probe_usage(kArea);
  ScriptKeyTable table;
  player_load_key_table(keylog_utf16(args[1]), &table);
  // The index is the key code itself, so codes without a name leave gaps in the listing.
  for (size_t code = 0; code < table.names.size(); ++code)
    if (!table.names[code].empty())
      std::printf("%02X \"%s\"\n", static_cast<unsigned>(code), keylog_utf8(table.names[code]).c_str());
  std::printf("special");
  print_code("ans", table.answer_capture);
  print_code("screen", table.screen_capture);
  print_code("other", table.other_capture);
  print_code("ac", table.ac);
  std::printf("\n");
  return 0;
}

int probe_keylog_script(const ProbeArgs& args) {
  if (args.size() != 3) return probe_usage(kArea);
  ScriptKeyTable table;
  player_load_key_table(keylog_utf16(args[1]), &table);
  // Sender, reader and the callback below all refer to this one object, so it has to outlive them.
  ScriptCaptureState captures;
  ScriptSender sender(table, captures, [&](const uint8_t* command, size_t length) {
    // Needs a command of at least three bytes: bytes 1 and 2 print as characters, then the whole
    // command as hex. Bytes 01 30 31 give "SEND 01 013031".
    std::printf("SEND %c%c ", command[1], command[2]);
    for (size_t i = 0; i < length; ++i) std::printf("%02X", command[i]);
    if (captures.request) {
      static const char* const kKinds[CAPTURE_KINDS] = {"ans", "screen", "other"};
      const int k = captures.last_kind;
      std::printf(" cap=%s n=%lld flag=%s", kKinds[k], static_cast<long long>(captures.number[k]),
                  flag_text(captures, k));
      if (k == CAPTURE_SCREEN) std::printf(" area=\"%s\"", keylog_utf8(captures.area).c_str());
    }
    std::printf("\n");
  });
  // Filled in before the reader is built, because the constructor takes them.
  ScriptReader::Hooks hooks;
  hooks.on_call = [](const std::u16string& path) { std::printf("CALL %s\n", keylog_utf8(path).c_str()); };
  hooks.on_return = [](const std::u16string& path) { std::printf("RETURN %s\n", keylog_utf8(path).c_str()); };
  ScriptReader reader(captures, hooks);
  if (!reader.open_script(keylog_utf16(args[2]))) {
    std::fprintf(stderr, "cannot read %s\n", args[2].c_str());
    return 1;
  }
  std::u16string token;
  // False covers both the script's end and a stop by the reader; reader.stop() tells them apart
  // after the loop.
  while (reader.player_next_token(&token)) {
    if (sender.player_send_token(token)) continue;
    // Every refusal other than kBadCapture is reported as unknown-key.
    const bool bad = sender.refusal() == ScriptSender::Refusal::kBadCapture;
    std::printf("STOP %s \"%s\"\n", bad ? "bad-capture" : "unknown-key", keylog_utf8(token).c_str());
    // A refused token is a result of the run, not a failure of the probe, so the exit status stays
    // 0, as for a reader stop.
    return 0;
  }
  if (reader.stop() == ScriptStop::kNone) std::printf("END\n");
  else std::printf("STOP %s \"%s\"\n", keylog_stop_name(reader.stop()), keylog_utf8(reader.stop_token()).c_str());
  return 0;
}
