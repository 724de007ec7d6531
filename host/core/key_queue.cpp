#include "host/core/key_queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "host/core/host_message.h"
#include "platform/clock.h"

std::atomic<int32_t> g_held_column{0};
std::atomic<int32_t> g_held_row{0};
std::atomic<int32_t> g_key_state_word{0};
std::atomic<uint8_t> g_break_request{0};
std::atomic<uint8_t> g_key_number{0};
std::atomic<uint8_t> g_breaks_armed{0};
std::atomic<uint32_t> g_key_playback{0};
std::atomic<uint32_t> g_key_wait_count{0};
std::atomic<uint32_t> g_key_poll_count{0};
std::atomic<uint32_t> g_key_typing_refused{0};

namespace {
// The queue's busy word is this lock: every writer and the reader hold it
// from the first read of the count to the last store.
struct Queue {
  std::mutex busy;
  std::condition_variable changed;
  int32_t column[kKeyQueueSize] = {};
  int32_t row[kKeyQueueSize] = {};
  uint16_t code[kKeyQueueSize] = {};
  uint32_t count = 0;
  bool waiting = false;  // the firmware blocks in its key wait (count is then 0)
  // PC keys that found the queue full (or earlier ones waiting), oldest first.
  struct Typed {
    int32_t column, row;
    uint16_t code;
    uint32_t held;
  };
  std::deque<Typed> backlog;
};

Queue& queue() {
  static Queue* q = new Queue;  // lives as long as the process, like the firmware thread
  return *q;
}

// Set whenever a key goes in, cleared by key_flush: a flush with nothing
// queued since the last one takes no lock (a running script flushes at every poll).
std::atomic<bool> g_maybe_queued{false};

std::atomic<KeyResumeHook> g_resume_hook{nullptr};
std::atomic<KeyIdleTask> g_idle_task{nullptr};
std::atomic<KeyFilterHook> g_filter_hook{nullptr};
std::atomic<KeyPollHook> g_poll_hook{nullptr};

bool is_special_position(int32_t column, int32_t row) {
  return (column == 7 || column == 6) && (row == 11 || row == 12);
}

// Appends under the lock; false when full.
bool append_locked(Queue& q, int32_t column, int32_t row, uint16_t code) {
  if (q.count >= kKeyQueueSize) return false;
  q.column[q.count] = column;
  q.row[q.count] = row;
  q.code[q.count] = code;
  ++q.count;
  g_maybe_queued.store(true, std::memory_order_relaxed);
  return true;
}

// What a host post records beside the event: the KeyNumber of a special
// key and the break request of AC/ON while breaks are armed.
void note_key_number(int32_t column, int32_t row) {
  if (g_key_playback == 0 && (g_breaks_armed & 1) && column == 1 && row == 1) {
    g_break_request = 1;
    g_key_number = 16;
  } else if (uint8_t n = key_number_of(column, row)) {
    g_key_number = n;
  }
}

// The same for a PC key, which is never a special position, and its held key.
void note_host_post_locked(int32_t column, int32_t row, uint32_t held) {
  note_key_number(column, row);
  g_key_state_word = 0;
  if (held) {
    g_held_column = column;
    g_held_row = row;
  }
}

// The firmware took events: waiting PC keys move up into the free slots.
void refill_locked(Queue& q) {
  while (!q.backlog.empty() && q.count < kKeyQueueSize) {
    const Queue::Typed t = q.backlog.front();
    q.backlog.pop_front();
    append_locked(q, t.column, t.row, t.code);
    note_host_post_locked(t.column, t.row, t.held);
  }
}

bool append(int32_t column, int32_t row, uint16_t code) {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> lock(q.busy);
    if (!append_locked(q, column, row, code)) return false;
  }
  q.changed.notify_all();
  return true;
}

// The poll pause between looks at the queue. On the virtual clock nothing
// else moves time, so the reader only waits for the writer's signal.
void poll_pause() {
  if (plat_clock_mode() == ClockMode::Real) plat_host_wait_ms(10);
}
}  // namespace

uint8_t key_number_of(int32_t column, int32_t row) {
  struct Entry { int32_t column, row; uint8_t number; };
  static const Entry table[] = {
      {4, 9, 2},  {7, 10, 3}, {6, 10, 4}, {5, 10, 5}, {4, 10, 6}, {3, 10, 7}, {2, 10, 8},
      {2, 9, 9},  {3, 8, 10}, {3, 9, 11}, {2, 8, 12}, {4, 8, 13}, {3, 2, 14}, {7, 9, 15},
      {1, 1, 16}, {6, 9, 17}, {7, 5, 18}, {7, 6, 19},
  };
  for (const auto& e : table)
    if (e.column == column && e.row == row) return e.number;
  return 0;
}

uint32_t key_post_matrix(int32_t column, int32_t row, uint16_t code, uint32_t held) {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> lock(q.busy);
    if (!append_locked(q, column, row, code)) return 0;
    note_key_number(column, row);
  }
  if (is_special_position(column, row)) {
    if (held) {
      g_held_column = column;
      g_held_row = row;
    }
    if (g_key_state_word == 2) {
      // The firmware has seen such an event: take this one back.
      {
        std::lock_guard<std::mutex> lock(q.busy);
        if (q.count > 0) --q.count;
      }
      g_key_state_word = 0;
      return column == 7 ? 3 : 2;
    }
    g_key_state_word = 1;
    q.changed.notify_all();
    return 0;
  }
  g_key_state_word = 0;
  if (held) {
    g_held_column = column;
    g_held_row = row;
  }
  q.changed.notify_all();
  return 1;
}

uint32_t key_push_code(uint16_t code, uint32_t mode) {
  return append(mode == 1 ? -1 : -2, mode == 1 ? -1 : -2, code) ? 1 : 0;
}

uint32_t key_push_direct(uint16_t code) { return append(-4, -4, code) ? 1 : 0; }

uint32_t key_push_typed(uint16_t code) {
  if (!append(-1, -1, code)) return 0;
  g_held_column = -1;
  g_held_row = -1;
  return 1;
}

uint32_t key_post_typed(int32_t column, int32_t row, uint16_t code, uint32_t held) {
  if (is_special_position(column, row)) return key_post_matrix(column, row, code, held);
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> lock(q.busy);
    if (q.backlog.size() >= kKeyTypedBacklogSize) return 0;
    // Behind earlier typed keys or a full queue the key waits its turn.
    const bool waits = !q.backlog.empty() || q.count >= kKeyQueueSize;
    q.backlog.push_back({column, row, code, held});
    if (waits) {
      g_maybe_queued.store(true, std::memory_order_relaxed);
      return 1;
    }
    refill_locked(q);
  }
  q.changed.notify_all();
  return 1;
}

uint32_t key_typed_backlog() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.busy);
  return static_cast<uint32_t>(q.backlog.size());
}

void key_set_poll_hook(KeyPollHook hook) { g_poll_hook.store(hook); }

void key_flush() {
  // only the firmware thread counts its polls: no locked add needed
  g_key_poll_count.store(g_key_poll_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  // A key the hook posts goes in before the emptying, as a key pressed
  // between two polls does: dropped here, an AC/ON counting only through
  // the break request it raised.
  if (KeyPollHook hook = g_poll_hook.load(std::memory_order_relaxed)) hook();
  if (!g_key_playback && g_maybe_queued.load(std::memory_order_relaxed)) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.busy);
    q.count = 0;
    q.backlog.clear();  // keys the calculator drops are dropped whether or not they found a slot
    g_maybe_queued.store(false, std::memory_order_relaxed);
  }
}

bool key_wait_idle() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.busy);
  return q.waiting && q.count == 0 && q.backlog.empty() && !g_idle_task.load();
}

uint32_t key_queue_count() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.busy);
  return q.count;
}

bool key_take_newest(int32_t* column, int32_t* row) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.busy);
  if (!q.backlog.empty()) {
    *column = q.backlog.back().column;
    *row = q.backlog.back().row;
  } else if (q.count != 0) {
    *column = q.column[q.count - 1];
    *row = q.row[q.count - 1];
  } else {
    return false;
  }
  q.count = 0;
  q.backlog.clear();
  return true;
}

std::vector<KeyEvent> key_queue_snapshot() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.busy);
  std::vector<KeyEvent> out;
  for (uint32_t i = 0; i < q.count; ++i) out.push_back({q.column[i], q.row[i], q.code[i]});
  return out;
}

void key_set_wait_hooks(KeyResumeHook resume, KeyFilterHook filter) {
  g_resume_hook = resume;
  g_filter_hook = filter;
}

namespace {
std::atomic<KeyIdleTask> g_export_task{nullptr};
}  // namespace

void key_set_export_task(KeyIdleTask task) { g_export_task = task; }
KeyIdleTask key_export_task() { return g_export_task; }

void key_post_idle_task(KeyIdleTask task) {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> lock(q.busy);
    g_idle_task = task;
  }
  q.changed.notify_all();
}

int key_bridge_wait(int32_t* column, int32_t* row, uint16_t* code) {
  if (KeyResumeHook resume = g_resume_hook) resume();
  Queue& q = queue();
  for (;;) {
    ++g_key_wait_count;
    poll_pause();
    bool empty;
    {
      std::lock_guard<std::mutex> lock(q.busy);
      empty = q.count == 0;
    }
    if (empty) {
      host_send_message(HM_IDLE);
      int32_t hc = g_held_column, hr = g_held_row;
      if (hc != 0 || hr != 0) host_send_message(HM_HELD_KEY, static_cast<uintptr_t>(hc), hr);
    }
    for (;;) {
      int32_t c, r;
      uint16_t k;
      {
        std::unique_lock<std::mutex> lock(q.busy);
        while (q.count == 0) {
          // Work handed over by the window thread runs here, outside the lock.
          if (KeyIdleTask task = g_idle_task.exchange(nullptr)) {
            q.waiting = false;
            lock.unlock();
            task();
            lock.lock();
            continue;
          }
          q.waiting = true;
          q.changed.wait(lock);
        }
        q.waiting = false;
        c = q.column[0];
        r = q.row[0];
        k = q.code[0];
        for (uint32_t i = 1; i < q.count; ++i) {
          q.column[i - 1] = q.column[i];
          q.row[i - 1] = q.row[i];
          q.code[i - 1] = q.code[i];
        }
        --q.count;
        refill_locked(q);
      }
      if (is_special_position(c, r)) {
        g_key_state_word = 2;
        *column = 0;
        *row = 0;
        *code = 0;
        poll_pause();
        continue;
      }
      KeyFilterHook filter = g_filter_hook;
      if (filter && filter(&c, &r) == 0) break;  // consumed: wait again from the start
      *column = c;
      *row = r;
      *code = k;
      return 0;
    }
  }
}
