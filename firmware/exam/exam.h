#pragma once
// Examination mode: the confirmation sequence run at start-up while the host
// says "entering", the examination-mode notice, the elapsed-time popup and the
// list of applications the mode bars. The state word itself is the host's
// (host_exam_state): 0 normal, 3 entering, 1 examination mode.
#include <cstdint>

// Bits of the popup flag word: the popups never run inside each other.
enum ExamPopupFlags : uint32_t {
  EXAM_FLAG_CHANGE = 1u << 0,     // the confirmation sequence runs
  EXAM_FLAG_NOTICE = 1u << 2,     // the notice with a reserved buffer runs
  EXAM_FLAG_POPUP = 1u << 3,      // any examination popup runs
  EXAM_FLAG_STEP_SHIFT = 16,      // bits 16-19: step of the sequence
  EXAM_FLAG_STEP_MASK = 0xFu << 16,
};
extern uint32_t g_exam_popup_flags;
enum ExamStep : uint32_t { EXAM_STEP_PROMPT = 1, EXAM_STEP_CONFIRM = 2, EXAM_STEP_ENTERED = 3 };

// Save buffers reserved for the popups: the saved area in full colour or
// packed, with the small margin the frames that hold them keep.
constexpr int32_t kExamNoticeFull = 122368, kExamNoticePacked = 30600;
constexpr int32_t kExamChangeFull = 122372, kExamChangePacked = 30604;
// Free stack the popups need before they reserve a buffer.
constexpr int32_t kExamNeedFull = 122356, kExamNeedPacked = 30589;
constexpr int32_t kExamStartFull = 171508, kExamStartPacked = 79741, kExamStartPush = 40960;

// Free stack of the current context. Tests replace it; the kernel's measure
// otherwise.
extern int32_t (*g_exam_stack_free)();
// Clears the examination list of the CATALOG history; filled in by the
// CATALOG (nothing happens while it is not).
extern void (*g_exam_catalog_clear_exam_list)();

// Boot entry while the state is 3: runs exam_change with the save chosen by
// exam_save_choice. With the state 1 (the cold defaults) it only records the
// examination start time.
void exam_start();
// How exam_start saves the screen under the sequence.
struct ExamSaveChoice {
  uint32_t mode;    // 1 the popup area, 0 the whole screen
  uint8_t full;     // 1 full colour, 0 packed
  int32_t buffer;   // bytes of the reserved buffer; 0 none (the popup save stack)
  uint32_t force;   // 1: the restart goes out whatever the answer
  bool kernel_screen;  // the kernel's screen buffer holds the save
};
ExamSaveChoice exam_save_choice(int32_t stack_free, uint8_t full_colour, uint16_t fkey_lock);
// The confirmation sequence. Returns 1 when the restart into the
// examination mode was requested.
uint32_t exam_change(uint8_t full, uint32_t mode, uint8_t* buffer, uint32_t force);
// The two prompts: 1 yes (F1, F2), 0 no (EXIT, F6, QUIT); other keys are
// ignored.
uint32_t exam_enter_prompt();
uint32_t exam_enter_confirm();
// "Entering Examination Mode" for ten changes of the seconds or until EXIT
// is the last queued event; every queued event is discarded.
void exam_done_popup();

// The notice for applications and the key reader (argument 1: the screen is
// saved in a reserved buffer even outside the main menu).
void popup_stack_guard(uint32_t with_buffer);
void popup_stack_guard_large();
void popup_stack_guard_small();
// The notice itself; save 1 pushes the popup area and saves the cursor.
void popup_exam_mode(uint32_t save);
// The barred-record answer of the main menu.
void exam_popup_barred();

// The elapsed-time popup from ALPHA+(-) (the key reader has checked the
// stack); the twins reserve its buffer.
void exam_elapsed_popup_hook();
void exam_elapsed_popup(uint8_t* buffer);
// "h:mm:ss" of t seconds (h unpadded); "11:59:59" from 12 hours on, with
// `more` set. Negative t counts as 0.
void exam_elapsed_text(int64_t t, char* out, bool* more);

// 1 when the main-menu entry `index` is barred in the examination mode
// (defined in exam_barred.cpp; the kernel asks through its services table).
uint32_t kern_app_barred_in_exam(uint16_t index);
