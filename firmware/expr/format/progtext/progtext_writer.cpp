// Writing program text: the mode header and CR LF, then each token by its
// name in the table of the current state.
#include <cstring>

#include "firmware/expr/format/progtext/progtext_names.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/number/poll/num_poll.h"

namespace {
const char* const kHeaders[] = {"'ProgramMode:RUN\r\n", "'ProgramMode:BASE\r\n"};

int put(ProgByteSink* sink, const char* text, uint32_t* text_length, ProgressMeter* progress) {
  uint32_t n = static_cast<uint32_t>(std::strlen(text));  // ascii: headers and token names of the text form
  *text_length += n;
  if (!sink || n == 0) return PROG_OK;
  if (sink->write(reinterpret_cast<const uint8_t*>(text), n) != 0) return PROG_WRITE_ERROR;
  progress_advance(progress, n);
  return PROG_OK;
}
}  // namespace

int prog_write_text(ProgByteSink* sink, uint32_t* text_length, const uint8_t* program, uint32_t program_length,
                    int header_mode, ProgressMeter* progress) {
  *text_length = 0;
  g_prog_text_state = 0;
  break_arm();
  if (header_mode == PROG_MODE_RUN || header_mode == PROG_MODE_BASE)
    if (put(sink, kHeaders[header_mode], text_length, progress) != PROG_OK) return PROG_WRITE_ERROR;
  for (uint32_t i = 0; i < program_length && program[i] != 0;) {
    uint8_t first = program[i];
    int page = prog_page_of_lead(first);
    uint8_t code = first;
    if (page > 0) {
      if (i + 1 >= program_length) break;  // a lead byte with nothing after it writes nothing
      code = program[i + 1];
      i += 2;
    } else {
      page = 0;
      if (code == 0x90) code = 0x58;  // written as "X"
      ++i;
    }
    const char* const* names = g_prog_text_state ? kProgNamesWrapped : kProgNamesPlain;
    if (put(sink, names[page * 256 + code], text_length, progress) != PROG_OK) return PROG_WRITE_ERROR;
    if (page == 0) prog_track_state(first);
    if (num_poll_break()) return PROG_BREAK;
  }
  if (sink && sink->flush() != 0) return PROG_WRITE_ERROR;
  return PROG_OK;
}

int prog_write_text_file(BufferedFile* file, uint32_t* text_length, const uint8_t* program,
                         uint32_t program_length, int header_mode, ProgressMeter* progress) {
  if (!file) return prog_write_text(nullptr, text_length, program, program_length, header_mode, progress);
  BfileSink sink(file);
  return prog_write_text(&sink, text_length, program, program_length, header_mode, progress);
}
