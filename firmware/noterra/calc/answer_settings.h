#pragma once
// The SETUP bytes a result's layout and formatting borrow, put back by
// scope on every path: the record's display settings while it formats,
// the exact-mode bytes while it lays out.
#include <cstdint>

#include "firmware/noterra/state/notr_state.h"

// The record's display format, complex mode, angle unit and fraction
// setting in SETUP bytes 0x2B, 0x2A, 0x13 and 0x57 for the scope.
class AnswerSettingsScope {
 public:
  explicit AnswerSettingsScope(const AnswerDisplayRecord& record);
  ~AnswerSettingsScope();
  AnswerSettingsScope(const AnswerSettingsScope&) = delete;
  AnswerSettingsScope& operator=(const AnswerSettingsScope&) = delete;

 private:
  uint8_t saved_[4];
};

// SETUP bytes 0x60 and 0x62 kept for the scope.
class ExactModeScope {
 public:
  ExactModeScope();
  ~ExactModeScope();
  ExactModeScope(const ExactModeScope&) = delete;
  ExactModeScope& operator=(const ExactModeScope&) = delete;

 private:
  uint8_t factor_line_, exact_on_;
};

// Fields 17, 12 and 14 into the step formatter's SETUP bytes, and the
// formatter's bytes back into fields 16, 8 and 10.
void notr_answer_steps_to_setup(const AnswerDisplayRecord& record);
void notr_answer_steps_from_setup(AnswerDisplayRecord* record);
