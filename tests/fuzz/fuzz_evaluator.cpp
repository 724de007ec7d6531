// Expected captures and script lists from outside, as an evaluation run
// reads them: the bytes are the expected screen captures, answers and status
// lines of a script whose records are compared with them, and a script list.
#include <cstdio>
#include <vector>

#include "host/keylog/eval_record.h"
#include "host/keylog/evaluator/compare_screen.h"
#include "host/keylog/evaluator/compare_text.h"
#include "host/keylog/evaluator/loopback_receive.h"
#include "host/keylog/player/keylog_player.h"
#include "host/keylog/player/player_list.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
// The records the simulator sends back are the same for every input: made
// once, only the files the evaluator compares them with come from outside.
struct Records {
  std::vector<uint8_t> full_screen, colour_screen, answer, status;
};
const Records g_records = [] {
  const std::vector<uint8_t> video(kCapture16BitBytes, 0xFF);
  const uint8_t status[] = {0x11, 0xFF, 0x00, 0x30};
  return Records{eval_screen_record(video.data(), 1), eval_screen_record(video.data(), 0),
                 eval_answer_record('C', "+1", "+0"), eval_status_record(status, sizeof status)};
}();

void take(KeyLogPlayer& player, const std::vector<uint8_t>& r) {
  size_t data = 0;
  loopback_record_length(r.data(), r.size(), &data);
  player.receive.data_length = player.receive.answer_length = data;
  if (r[0] == EVAL_ANSWER) compare_answer(r.data(), player);
  if (r[0] == EVAL_STATUS) compare_other(r.data(), player);
  if (r[0] == EVAL_SCREEN) compare_screen(r.data(), player);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_root_in_memory();
  plat_clock_set_mode(ClockMode::Virtual);
  const std::string base = fuzz_storage_root() + "/e";
  for (const char* name : {"e.cpi", "e.ans", "e.other", "e.lst"}) fuzz_put(name, data, size);
  fuzz_put("e.log", nullptr, 0);
  std::vector<std::u16string> scripts, too_long;
  player_read_list(keylog_utf16(base + ".lst"), &scripts, &too_long);

  KeyLogPlayer player{KeyLogPlayerHost{}};
  keylog_fill_key_table({u"7C\t[Cap.Ans]", u"6C\t[Cap.Screen]", u"5C\t[Cap.Other]"}, &player.keys);
  if (!player.files.open(keylog_utf16(base + ".log"), ScriptOpenKind::kListed)) return 0;
  for (const char16_t* token :
       {u"[Cap.Screen.0002]", u"[Cap.Screen.0001]", u"[Cap.Ans.0002]", u"[Cap.Ans.0001]", u"[Cap.Other.0001]"}) {
    player.sender.player_send_token(token);
    take(player, token[5] == u'S' && token[15] == u'1' ? g_records.full_screen : g_records.colour_screen);
    take(player, g_records.answer);
    take(player, g_records.status);
  }
  player.files.close();
  // Every file of the run goes, so that the next input makes its files
  // anew rather than cutting back what this one wrote (a file system may
  // start writing a cut-back file out to its disk).
  for (const char* suffix :
       {".cpi", ".ans", ".other", ".lst", ".log", "_replay.ans", "_replay.other", "_replay.cpi", ".txt"})
    std::remove((base + suffix).c_str());
  return 0;
}
