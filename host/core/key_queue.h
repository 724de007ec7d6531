#pragma once
// The 20-entry queue of key events from the host (window, typing, key-log
// playback) to the firmware thread, and the firmware's key wait on it.
#include <atomic>
#include <cstdint>
#include <vector>

constexpr uint32_t kKeyQueueSize = 20;

// Shared words beside the queue (plain words in the original, atomics here).
extern std::atomic<int32_t> g_held_column;   // last held key; 0,0 none; -1,-1 after a typed char
extern std::atomic<int32_t> g_held_row;
extern std::atomic<int32_t> g_key_state_word; // special positions of rows 11/12: 0, 1 or 2
extern std::atomic<uint8_t> g_break_request;
extern std::atomic<uint8_t> g_key_number;     // KeyNumber of the last special key posted
extern std::atomic<uint8_t> g_breaks_armed;   // bit 0
extern std::atomic<uint32_t> g_key_playback;  // nonzero while key-log playback owns the queue
// Counts the firmware's key waits, so a host can tell that the firmware lives.
extern std::atomic<uint32_t> g_key_wait_count;
// Counts the flushes of a running firmware's keyboard polls: a host that
// presses a key during a run waits for the next one, as a user's finger would.
extern std::atomic<uint32_t> g_key_poll_count;
// Counts the typed characters and new lines an editor could not take (its
// line or its text full): a host typing a file reads it once a character's
// keys are taken, to tell that character went in or not.
extern std::atomic<uint32_t> g_key_typing_refused;

// Host side: 1 queued; 0 not queued (full, or a special position waiting);
// 3 or 2 a special position of column 7 or 6 acknowledged.
uint32_t key_post_matrix(int32_t column, int32_t row, uint16_t code, uint32_t held);
// Firmware side: appends a character (mode 1, mark -1) or control code (mark -2).
uint32_t key_push_code(uint16_t code, uint32_t mode);
// Appends a control code with mark -4.
uint32_t key_push_direct(uint16_t code);
// Appends a typed character {-1,-1,code} and marks the held key -1,-1.
uint32_t key_push_typed(uint16_t code);

// Keys of the PC keyboard wait in the host instead of being dropped: a user
// types faster than the firmware reads. This many wait at most.
constexpr uint32_t kKeyTypedBacklogSize = 4096;
// Host side: a key of the PC keyboard (a typed character, or a PC key that
// presses a calculator key). It goes into the queue at once when there is
// room and no earlier one waits; otherwise it waits, in order, in the
// typing backlog, which fills the queue's slots as the firmware takes
// events. held: the event becomes the held key (-1,-1 for a code-only
// event). 1 queued or waiting; 0 when the backlog is full as well.
uint32_t key_post_typed(int32_t column, int32_t row, uint16_t code, uint32_t held);
// Events waiting in the typing backlog.
uint32_t key_typed_backlog();

// Empties the queue and the typing backlog unless key-log playback holds it.
// Every flush is a poll of the keyboard by a running firmware: it counts in
// g_key_poll_count, runs the poll hook and then empties the queue.
void key_flush();
// A host that presses keys while the firmware runs may hand them over here:
// the hook runs on the firmware thread at each poll, before the emptying, so
// a key it posts is one pressed between two polls: dropped with the others,
// AC/ON counting through the break request it raised. Null: none.
using KeyPollHook = void (*)();
void key_set_poll_hook(KeyPollHook hook);
uint32_t key_queue_count();
// Firmware side: the newest event (the typing backlog's last when it holds
// any) into column and row, the queue and the backlog emptied, under the
// queue's lock; false when both are empty.
bool key_take_newest(int32_t* column, int32_t* row);
// True while the firmware blocks in its key wait with an empty queue, an
// empty typing backlog and no idle task pending: everything posted so far
// has been handled.
bool key_wait_idle();

struct KeyEvent {
  int32_t column;
  int32_t row;
  uint16_t code;
};
// A copy of the queued events, oldest first (for tools and tests).
std::vector<KeyEvent> key_queue_snapshot();

// The kernel's parts of the key wait: recording the resume point before
// waiting, and the filter that may consume MENU and the strip keys.
using KeyResumeHook = void (*)();
using KeyFilterHook = int (*)(int32_t* column, int32_t* row);
void key_set_wait_hooks(KeyResumeHook resume, KeyFilterHook filter);

// Work the window thread hands to the firmware thread, so that it never
// touches the firmware's memory itself: the task runs on the firmware
// thread at its next key wait while no key is queued. One task waits at a
// time; posting again replaces it.
using KeyIdleTask = void (*)();
void key_post_idle_task(KeyIdleTask task);
// The firmware's task behind the window's Python export command, put in
// place at start-up so that the window never names firmware code; null
// until then.
void key_set_export_task(KeyIdleTask task);
KeyIdleTask key_export_task();

// Blocks until an event passes the kernel's filter; returns 0. While the
// queue is empty the firmware thread sleeps until an event or an idle task
// is posted: both wake it, nothing else does.
int key_bridge_wait(int32_t* column, int32_t* row, uint16_t* code);

// The KeyNumber the host-side post records for a matrix position (0: none).
uint8_t key_number_of(int32_t column, int32_t row);
