#pragma once
// The last-message runs: for one display language, a fixed list of message
// numbers shown one after the other through the message-screen step.
#include <cstdint>

struct LastMessageRun {
  int language;  // the language index the run belongs to
  const int32_t* ids;
  int count;
};
// The run of a language index (0-5 and 7; 6 has none), or null.
const LastMessageRun* test_last_message_run(int language);
// Shows the run's numbers in order (nothing for a language without one).
void test_last_messages(int language);
