// Start and end lines of the result texts, and the time-taken format.
#include "host/keylog/report/result_text.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "platform/clock.h"

namespace {
// Builds the framing lines of a result text from times in whole seconds. Dates go through
// eval_local_time_text and durations through player_format_span; both widen their char output
// here, one unit for each byte, which fits ASCII only.
std::u16string ascii(const char* text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}
}  // namespace

std::u16string eval_local_time_text(int64_t t, const char* format) {
  const std::tm tm = plat_local_time(t);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, format, &tm);
  // strftime returns 0 and leaves the buffer undefined when the text does not fit; the zero
  // written here makes that an empty text.
  text[n] = 0;
  return ascii(text);
}

std::u16string player_format_span(int64_t seconds, const std::u16string& format) {
  // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
  const int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no letter after it and is copied.
    if (format[i] != u'%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    if (format[i + 1] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    const bool plain = format[i + 1] == u'#';
    const size_t letter = i + (plain ? 2 : 1);
    const char16_t c = letter < format.size() ? format[letter] : 0;
    const int which = c == u'D' ? 0 : c == u'H' ? 1 : c == u'M' ? 2 : c == u'S' ? 3 : -1;
    // Only the percent sign is copied here; the characters after it go through the loop
    // themselves, so an unknown "%x" comes out unchanged.
    if (which < 0) {
      out += format[i];
      continue;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, plain || which == 0 ? "%" PRId64 : "%02" PRId64, parts[which]);
    out += ascii(digits);
    // Moves to the letter, and the loop's own step then passes it.
    i = letter;
  }
  return out;
}

std::u16string result_start_listed(const std::u16string& script, int64_t start) {
  return script + u"\n" + u"再生開始日時：" + eval_local_time_text(start, "%Y/%m/%d  %H:%M:%S") + u"\n\n";
}

std::u16string result_start_called(const std::u16string& script, int64_t now) {
  return script + u"\n" + eval_local_time_text(now, "%Y/%m/%d    %H:%M:%S") + u"\n\n";
}

std::u16string result_end_lines(int64_t now, int64_t start) {
  return u"\n" + (u"再生終了日時：" + eval_local_time_text(now, "%Y/%m/%d  %H:%M:%S") + u"\n") +
         player_format_span(now - start, u"実行に要した時間：%H時間%M分%S秒\n");
}
