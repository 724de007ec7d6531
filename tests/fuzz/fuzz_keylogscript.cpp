// A key-log script file, and the same bytes as a key table: read, tokenised
// and sent as an evaluation run would, calls to itself included.
#include "host/keylog/script_key_table.h"
#include "host/keylog/script_reader.h"
#include "host/keylog/script_sender.h"
#include "host/keylog/script_text_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("s.log", data, size);
  const std::u16string script = keylog_utf16(fuzz_storage_root() + "/s.log");
  ScriptKeyTable table;
  player_load_key_table(script, &table);
  keylog_fill_key_table({u"32\t[EXE]", u"11\t[AC]", u"7C\t[Cap.Ans]", u"6C\t[Cap.Screen]", u"5C\t[Cap.Other]",
                         u"3A\t#break"},
                        &table);
  ScriptCaptureState captures;
  ScriptSender sender(table, captures, [](const uint8_t*, size_t) {});
  ScriptReader reader(captures, {});
  if (!reader.open_script(script)) return 0;
  std::u16string token;
  // Every key would wait for the calculator; a bounded number stands for a run.
  for (int keys = 0; keys < 20000 && reader.player_next_token(&token); ++keys) {
    if (!sender.player_send_token(token)) break;
  }
  return 0;
}
