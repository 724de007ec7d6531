// The partner's bytes on the evaluation link: cut into frames, and every
// command record handed to the key-log tool in the mode the first byte picks.
#include <cstring>

#include "host/core/host_message.h"
#include "host/keylog/eval_frames.h"
#include "host/keylog/keylog_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  KeyLogHost host;
  host.post = [](uint32_t, uintptr_t, intptr_t) {};
  host.partner = [](const uint8_t*, size_t) { return true; };
  host.box = [](const std::string&) {};
  host.post_key = [](int32_t, int32_t, uint16_t, uint32_t) -> uint32_t { return 1; };
  KeyLogTool tool(host);
  tool.set_mode(data[0] % 3);
  tool.keylog_on_idle();
  EvalFrameReader reader;
  // Fed in two pieces, so that frames also arrive split.
  const size_t cut = size > 1 ? data[1] % size : 0;
  auto on_frame = [&tool](uint32_t kind, const uint8_t* frame, size_t length) {
    if (kind != kEvalFrameCommand) return;
    intptr_t result;
    tool.handle_message(HM_EVAL_COMMAND, length, reinterpret_cast<intptr_t>(frame), &result);
    tool.keylog_on_idle();
  };
  reader.feed(data + 1, cut > 0 ? cut - 1 : 0, on_frame);
  if (cut > 0) reader.feed(data + cut, size - cut, on_frame);
  else reader.feed(data + 1, size - 1, on_frame);
  tool.set_mode(KEYLOG_NORMAL);
  return 0;
}
