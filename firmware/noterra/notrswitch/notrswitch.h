#pragma once
// The kernel's side of Noterra: main memory prepared for it and released
// after it, and the switches between Noterra (system context) and the
// application of one of its strips (application context). Firmware thread.
// The kernel's launches, jump codes and strip keys call them through its
// table g_kern_noterra (kern_noterra_switches.h), filled by the start-up list.
#include <cstdint>

struct StripDescriptor;

// Below this much free stack a strip switch is refused.
constexpr int32_t kStripStackNeed = 15360;

// 1 ready, 0 refused (reported).
uint32_t kern_notr_enter();
// Before any other launch while Noterra runs: offers to save the document,
// then releases the top block and restores the work state.
void kern_notr_leave();
// 0 ok, 1 folder failure, 6 unknown strip kind.
uint32_t kern_select_strip(StripDescriptor* strip);
// 0 when control came back to Noterra, 1 folder failure, 6 unknown kind or
// refused preparation. Mode 1 prepares the strip first (Noterra launching).
uint32_t kern_launch_strip(StripDescriptor* strip, uint32_t mode);
// Jump code 8 (SHIFT and , in a strip application): opens the strip at
// Noterra's cursor. 0 when one was launched and control came back, else the
// refusal (7: not an application strip).
uint32_t kern_strip_toggle();
// Jump code 6: from the strip application back to Noterra. 1 done, 0 ended
// by a failed load. `full_colour` 1 when Noterra itself is being left.
uint32_t kern_strip_leave(uint32_t full_colour = 0);
// SHIFT and -> in Noterra: back into the suspended strip application.
// 1 done, 0 refused.
uint32_t kern_strip_resume();
// Noterra before a strip application starts: 1 done, 0 refused.
uint32_t kern_strip_prepare();
// Reports `code`; 23 hands control back to Noterra's strip return point.
void kern_report_or_strip_return(uint32_t code);

// 1 when the strip leave found firmware timers installed.
extern uint32_t g_strip_timers_paused;
// The free-stack measure of the switches (kern_stack_free; tests replace it).
extern int32_t (*g_strip_stack_free)();
// Continues Noterra where it launched the strip (notr_strip_return; tests
// replace it, having no launcher to go back to).
extern void (*g_strip_return)(uint32_t code);
