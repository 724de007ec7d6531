#pragma once
// The answer viewers of the table editors, which lie above the notebook:
// filled at start-up (kern_install_modules). An empty slot shows nothing
// and leaves the key word as it was, which the notebook takes for the
// viewer's failure.
#include <cstdint>

struct NotrAnswerViewers {
  // List Ans in the list viewer; *key gets the key it was left with.
  void (*list)(uint32_t* key);
  // Mat Ans (mode 1) or Vct Ans (2) in the matrix viewer.
  void (*matrix)(int mode, uint32_t* key);
};
extern NotrAnswerViewers g_notr_answer_viewers;
