// The English error names and answer texts the evaluation link reports.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/testmode/eval_lock.h"
#include "firmware/testmode/evalstatus.h"
#include "registry/error_codes.h"

char eval_last_message[kEvalLastMessageSize] = {};

namespace {
struct ErrorName {
  uint32_t code;
  uint32_t append_error;
  const char* name;
};
const ErrorName kErrorNames[] = {
#include "firmware/testmode/error_names.def"
};
static_assert(sizeof kErrorNames / sizeof kErrorNames[0] == 87);

const char kUnknownName[] = "??? ERROR";
const char kRightAlignedDone[] = "                 Done";
}  // namespace

std::mutex& eval_last_message_lock() {
  static std::mutex m;
  return m;
}

void test_error_name(uint32_t code, char* out, size_t cap) {
  if (cap == 0) return;
  out[0] = 0;
  if (code == 0) return;
  for (const ErrorName& e : kErrorNames) {
    if (e.code != code) continue;
    std::snprintf(out, cap, "%s%s", e.name, e.append_error ? "ERROR" : "");  // ascii: error names
    return;
  }
  std::snprintf(out, cap, "%s", kUnknownName);  // ascii: error names
}

void test_record_error_name(uint32_t code) {
  char name[96];
  test_error_name(code, name, sizeof name);
  std::lock_guard<std::mutex> lock(eval_last_message_lock());
  std::memcpy(eval_last_message, name, std::strlen(name) + 1);  // ascii: an error name
}

void test_record_answer_text(const char* text) {
  std::lock_guard<std::mutex> lock(eval_last_message_lock());
  if (text && str_compare(text, kRightAlignedDone) == 0) {
    std::memcpy(eval_last_message, "Done", 5);
    return;
  }
  // Cut on a character boundary so that the buffer always ends in a zero.
  str_copy_n(static_cast<int>(kEvalLastMessageSize - 1), eval_last_message, text);
  eval_last_message[kEvalLastMessageSize - 1] = 0;
}
