// The operations of `orvantis-probe fkey` and of the `keys` scene: calls of
// the function-key menus, the status area, the busy indicator and the
// timers, with a few setters of shared state.
#include "tools/orvantis-probe/probe_kernel_ops.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/timers/timers.h"
#include "firmware/screen/print/text_cursor.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/host_timer.h"
#include "platform/clock.h"

namespace {
using Words = std::vector<std::string>;

// Accepts a word only when strtoll reads all of it. Base 0 takes decimal, 0x hexadecimal and
// leading-zero octal, so "0x10" is 16 and "010" is 8. For "12x" the result is false although out
// already holds 12.
bool num(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 0);
  return *end == '\0';
}

// Reads the arguments of one operation by word position; word 0 is the operation's name, so
// arguments start at 1. ok only ever goes from true to false, which lets a handler read several
// numbers and test it once before it acts. w is a reference, so the word list must outlive this
// object.
struct Args {
  const Words& w;
  bool ok = true;
  long long n(size_t i) {
    long long v = 0;
    if (i >= w.size() || !num(w[i], v)) ok = false;
    return v;
  }
  // Ask this before n(), which rejects the word as a number. A missing word does not count as
  // null.
  bool is_null(size_t i) const { return i < w.size() && w[i] == "null"; }
};

void print_value(const std::string& name, long long v) { std::printf("%s -> %lld\n", name.c_str(), v); }

// Ids 3 and 7 at depth 2 print as "fkey_shown -> [3,7] depth=2"; with no ids the brackets are
// empty.
void print_shown() {
  int32_t ids[kFkeyShownPlaces];
  int n = fkey_shown_ids(ids);
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(ids[i]);
  std::printf("fkey_shown -> %s] depth=%d\n", s.c_str(), fkey_depth());
}

// Records that menus and timers point at live as long as the process.
std::deque<FkeyMenu>& menus() {
  // A deque keeps its elements in place when push_back adds more, so menu pointers handed out
  // earlier stay valid. A vector could move them.
  static std::deque<FkeyMenu> m;
  return m;
}

// A handler gets no argument that tells which timer fired, so each slot number has its own
// instance.
template <int Slot>
void timer_print() {
  std::printf("timer -> %d t=%u\n", Slot, plat_ticks_ms());
  // Does not wait for the flush at the end of kprobe_run.
  std::fflush(stdout);
}
// The bound 10 and the table belong together: a further slot needs both a new entry and a higher
// bound. Slots outside 0 to 10 get a null handler.
TimerHandler timer_printer(int slot) {
  static const TimerHandler kHandlers[] = {timer_print<0>, timer_print<1>, timer_print<2>, timer_print<3>,
                                           timer_print<4>, timer_print<5>, timer_print<6>, timer_print<7>,
                                           timer_print<8>, timer_print<9>, timer_print<10>};
  return slot >= 0 && slot <= 10 ? kHandlers[slot] : nullptr;
}

using Op = std::function<bool(const std::string& name, Args& a)>;

// Operations without a result that take up to N numbers.
template <typename F>
Op call0(F f) {
  // Further words after the name are ignored.
  return [f](const std::string&, Args&) { f(); return true; };
}
template <typename F>
Op call1(F f) {
  // The number is checked before f runs, so a bad argument changes nothing. f gets the full long
  // long and narrows it itself.
  return [f](const std::string&, Args& a) { long long v = a.n(1); if (!a.ok) return false; f(v); return true; };
}
template <typename F>
Op value0(F f) {
  // Widening to long long lets one format print results of different types: a signed -1 prints as
  // -1, an unsigned 0xFFFFFFFF as 4294967295.
  return [f](const std::string& name, Args&) { print_value(name, static_cast<long long>(f())); return true; };
}
template <typename F>
Op value1(F f) {
  return [f](const std::string& name, Args& a) {
    long long v = a.n(1);
    if (!a.ok) return false;
    print_value(name, static_cast<long long>(f(v)));
    return true;
  };
}

// The table is built on the first call and then shared by kprobe_known and kprobe_run. A handler
// returns false for bad arguments, and must test a.ok before it passes numbers on to the firmware.
const std::map<std::string, Op>& ops() {
  static const std::map<std::string, Op> table = {
      {"fkey_set_menu",
       [](const std::string&, Args& a) {
         // The id is followed by null or by six triples of label, action and value. Entry i starts
         // at word 2 + 3 * i, so entry 5 takes words 17, 18 and 19.
         long long id = a.n(1);
         // This test has to come before the loop, where n() would refuse the word null.
         if (a.is_null(2)) { if (a.ok) fkey_set_menu(static_cast<int32_t>(id), nullptr); return a.ok; }
         FkeyMenu m{};
         for (int i = 0; i < 6; ++i) {
           m.entry[i].label = static_cast<int16_t>(a.n(2 + i * 3));
           m.entry[i].action = static_cast<int16_t>(a.n(3 + i * 3));
           m.entry[i].value = static_cast<uint32_t>(a.n(4 + i * 3));
         }
         if (!a.ok) return false;
         // The firmware is given the address of this stored copy; the local m is gone when the
         // handler returns.
         menus().push_back(m);
         fkey_set_menu(static_cast<int32_t>(id), &menus().back());
         return true;
       }},
      {"fkey_get_menu",
       [](const std::string& name, Args& a) {
         long long id = a.n(1);
         if (!a.ok) return false;
         FkeyMenu m{};
         uint32_t r = fkey_get_menu(static_cast<int32_t>(id), &m);
         std::string s = std::to_string(r);
         // A zero result prints alone; otherwise the six entries follow as label,action,value.
         if (r)
           for (const FkeyEntry& e : m.entry)
             s += " " + std::to_string(e.label) + "," + std::to_string(e.action) + "," + std::to_string(e.value);
         std::printf("%s -> %s\n", name.c_str(), s.c_str());
         return true;
       }},
      {"fkey_open_level", call1([](long long v) { fkey_open_level(static_cast<int32_t>(v)); })},
      {"fkey_push_level_menu", call1([](long long v) { fkey_push_level_menu(static_cast<int32_t>(v)); })},
      {"fkey_close_level", call0(fkey_close_level)},
      {"fkey_push_menu", call1([](long long v) { fkey_push_menu(static_cast<int32_t>(v)); })},
      {"fkey_push_marker", call0(fkey_push_marker)},
      {"fkey_pop_menu", value0(fkey_pop_menu)},
      {"fkey_pop_sub_menu", value0(fkey_pop_sub_menu)},
      {"fkey_top_menu", value0(fkey_top_menu)},
      {"fkey_pop_range",
       [](const std::string&, Args& a) {
         // Both numbers are parsed before the call, so a bad second one pops nothing.
         long long f = a.n(1), l = a.n(2);
         if (a.ok) fkey_pop_range(static_cast<int32_t>(f), static_cast<int32_t>(l));
         return a.ok;
       }},
      {"fkey_pop_alpha", call0(fkey_pop_alpha)},
      {"fkey_level_up", call0(fkey_level_up)},
      {"fkey_level_base", value0(fkey_level_base)},
      {"fkey_replace_level", call1([](long long v) { fkey_replace_level(static_cast<int32_t>(v)); })},
      {"fkey_set_level_base",
       [](const std::string&, Args& a) {
         long long id = a.n(1), flag = a.n(2);
         if (a.ok) fkey_set_level_base(static_cast<int32_t>(id), static_cast<uint32_t>(flag));
         return a.ok;
       }},
      {"fkey_set_level_base_top", call1([](long long v) { fkey_set_level_base_top(static_cast<int32_t>(v)); })},
      {"fkey_clear_level", call0(fkey_clear_level)},
      {"fkey_show_level_base", call0(fkey_show_level_base)},
      {"fkey_reset_to_base", call0(fkey_reset_to_base)},
      {"fkey_clear_all", call0(fkey_clear_all)},
      {"fkey_reset_all", call0(fkey_reset_all)},
      {"fkey_levels_clear", call0(fkey_levels_clear)},
      {"fkey_shown_clear", call0(fkey_shown_clear)},
      {"fkey_shown", [](const std::string&, Args&) { print_shown(); return true; }},
      {"fkey_lock_set", call1([](long long v) { fkey_lock_set(static_cast<uint16_t>(v)); })},
      {"fkey_lock_clear", call1([](long long v) { fkey_lock_clear(static_cast<uint16_t>(v)); })},
      {"fkey_lock_reset", call0(fkey_lock_reset)},
      {"fkey_lock_get", value0(fkey_lock_get)},
      {"fkey_lock_any", value0(fkey_lock_any)},
      {"fkey_bar_hide", call1([](long long v) { fkey_bar_hide(static_cast<uint32_t>(v)); })},
      {"fkey_icon_colour",
       [](const std::string& name, Args& a) {
         long long op = a.n(1), c = a.n(2);
         if (!a.ok) return false;
         // The colour keeps its low byte only: 0x1FF is passed as 0xFF.
         print_value(name, fkey_icon_colour(static_cast<int>(op), static_cast<uint8_t>(c)));
         return true;
       }},
      {"fkey_draw_bar", call0(fkey_draw_bar)},
      {"fkey_family_disable", call1([](long long v) { g_fkey_family_disable = static_cast<uint16_t>(v); })},
      {"sbar_redraw", call0(sbar_redraw)},
      {"sbar_set_colours", call1([](long long v) { sbar_set_colours(static_cast<uint8_t>(v)); })},
      {"sbar_set_title_message",
       [](const std::string&, Args& a) {
         long long m = a.n(1), b = a.n(2);
         if (a.ok) sbar_set_title_message(static_cast<uint32_t>(m), static_cast<uint8_t>(b));
         return a.ok;
       }},
      {"sbar_get_title",
       [](const std::string& name, Args&) {
         char text[96];
         uint32_t words[3];
         uint32_t n = sbar_get_title(text, words);
         // Quoting turns bytes outside printable ASCII into {XX}, so the title stays on one
         // readable line.
         std::printf("%s -> %u %s 0x%x %u 0x%x\n", name.c_str(), n, kprobe_quote(text).c_str(), words[0], words[1],
                     words[2]);
         return true;
       }},
      {"sbar_clear_title", call1([](long long v) { sbar_clear_title(static_cast<uint32_t>(v)); })},
      {"sbar_title_left", value0(sbar_title_left)},
      {"sbar_draw_exam_icon", call0(sbar_draw_exam_icon)},
      {"sbar_busy_arm", call0(sbar_busy_arm)},
      {"sbar_busy_show", call0(sbar_busy_show)},
      {"sbar_busy_tick", value0(sbar_busy_tick)},
      {"sbar_busy_draw", value1([](long long v) { return sbar_busy_draw(static_cast<uint32_t>(v)); })},
      {"timer_map_find",
       [](const std::string&, Args& a) {
         // The interval may be left out and is then 1000; one that is present but malformed still
         // fails the operation.
         long long slot = a.n(1), interval = a.w.size() > 2 ? a.n(2) : 1000;
         if (!a.ok) return false;
         // The slot's record is changed in place. Starting the timer is a separate operation,
         // timer_start.
         TimerRecord* r = timer_map_find(static_cast<int32_t>(slot));
         r->handler = timer_printer(static_cast<int>(slot));
         r->interval = static_cast<uint32_t>(interval);
         return true;
       }},
      {"timer_start", value1([](long long v) { return timer_start(static_cast<int32_t>(v)); })},
      {"timer_stop", value1([](long long v) { return timer_stop(static_cast<int32_t>(v)); })},
      {"timer_delete", value1([](long long v) { return timer_delete(static_cast<int32_t>(v)); })},
      {"timer_pause_all", value0(timer_pause_all)},
      {"timer_resume_all", call0(timer_resume_all)},
      {"timer_delete_all", call0(timer_delete_all)},
      {"timer_dispatch", call1([](long long v) { timer_dispatch(static_cast<uint32_t>(v)); })},
      {"timer_automation", call1([](long long v) { timer_set_automation_limit(static_cast<uint32_t>(v)); })},
      {"host_timers",
       [](const std::string& name, Args&) {
         std::string s;
         for (uint32_t id : host_timer_ids()) s += (s.empty() ? "" : ",") + std::to_string(id);
         std::printf("%s -> [%s]\n", name.c_str(), s.c_str());
         return true;
       }},
      {"sleep",
       [](const std::string&, Args& a) {
         // A negative time is refused because the cast would turn -1 into 4294967295 ms. After the
         // wait the current tick count goes to host_timer_run_due, so timers that have come due
         // can run before the next operation.
         long long ms = a.n(1);
         if (!a.ok || ms < 0) return false;
         plat_sleep_ms(static_cast<uint32_t>(ms));
         host_timer_run_due(plat_ticks_ms());
         return true;
       }},
      {"set_status_enable", call1([](long long v) { g_sbar_enable = static_cast<uint32_t>(v); })},
      {"set_shift", call1([](long long v) { setup_set_shift_state(static_cast<uint8_t>(v)); })},
      {"set_setup", [](const std::string&, Args& a) {
         // The index is checked because the value is written straight into the record. The value
         // itself is cut to a byte, so 256 stores 0.
         long long i = a.n(1), v = a.n(2);
         if (!a.ok || i < 0 || i >= kSetupSize) return false;
         g_setup_record[i] = static_cast<uint8_t>(v);
         return true;
       }},
      {"set_exam_state", call1([](long long v) { host_exam_state = static_cast<uint32_t>(v); })},
      {"disp_set_cursor_kind",
       call1([](long long v) { disp_set_cursor_kind(static_cast<int>(v)); })},
      {"disp_status_state",
       [](const std::string& name, Args& a) {
         long long op = a.n(1), value = a.n(2);
         uint8_t c1 = 0, c2 = 0;
         // Words 3 and 4 are bytes passed by pointer, and null passes a null pointer instead.
         // Neither can be left out: a missing word is not null, so n() then fails.
         bool p1 = !a.is_null(3), p2 = !a.is_null(4);
         if (p1) c1 = static_cast<uint8_t>(a.n(3));
         if (p2) c2 = static_cast<uint8_t>(a.n(4));
         if (!a.ok) return false;
         uint32_t r = kglue_status_state(static_cast<int>(op), static_cast<uint32_t>(value), p1 ? &c1 : nullptr,
                                        p2 ? &c2 : nullptr);
         std::printf("%s -> 0x%x\n", name.c_str(), r);
         return true;
       }},
      {"disp_status_title",
       [](const std::string& name, Args& a) {
         long long op = a.n(1);
         // Without word 2 the text is empty here, but the operation still fails, since words 3 to
         // 5 are missing as well.
         std::string text = a.w.size() > 2 ? kprobe_text(a.w[2]) : "";
         uint32_t words[3] = {static_cast<uint32_t>(a.n(3)), static_cast<uint32_t>(a.n(4)),
                              static_cast<uint32_t>(a.n(5))};
         if (!a.ok) return false;
         const char* r = kglue_status_title(static_cast<int>(op), a.is_null(2) ? nullptr : text.c_str(), words);
         // A null result and an empty string both print as "".
         std::printf("%s -> %s\n", name.c_str(), kprobe_quote(r ? r : "").c_str());
         return true;
       }},
      {"font_string_width",
       [](const std::string& name, Args& a) {
         std::string text = a.w.size() > 1 ? kprobe_text(a.w[1]) : "";
         long long word = a.n(2);
         if (!a.ok) return false;
         // Only 0x200 as the second number measures the text; other values print -1.
         print_value(name, word == 0x200 ? kglue_text_width(text.c_str()) : -1);
         return true;
       }},
  };
  return table;
}
}  // namespace

// Splits at spaces and leaves the quotes on a string, so that kprobe_text can tell it from a bare
// word. The input f "a b" 1 gives the three words f, "a b" and 1. On failure the words found so
// far remain in the list.
bool kprobe_split(const std::string& op, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < op.size()) {
    if (op[i] == ' ') { ++i; continue; }
    std::string w;
    if (op[i] == '"') {
      // The next quote ends the string, as there is no backslash escape; a quote inside the text
      // is written {22}.
      size_t j = op.find('"', i + 1);
      if (j == std::string::npos) return false;
      w = op.substr(i, j - i + 1);
      i = j + 1;
    } else {
      // A quote in the middle of a bare word does not open a string: x"y z" gives x"y and z".
      size_t j = op.find(' ', i);
      if (j == std::string::npos) j = op.size();
      w = op.substr(i, j - i);
      i = j;
    }
    words.push_back(w);
  }
  return true;
}

// Undoes the notation of kprobe_quote. A word without both quotes comes back unchanged, braces
// included.
std::string kprobe_text(const std::string& word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return word;
  std::string out;
  for (size_t i = 1; i + 1 < word.size(); ++i) {
    // An escape is exactly two characters between braces; a brace that does not fit this is copied
    // as it is. In "a{41}" the brace is at index 2 and its partner at 5, so A is added and i moves
    // to 5. The loop then steps to 6, the closing quote, and ends.
    if (word[i] == '{' && i + 3 < word.size() && word[i + 3] == '}') {
      out += static_cast<char>(std::strtol(word.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += word[i];
    }
  }
  return out;
}

// Braces and the quote are escaped although they print, since kprobe_split and kprobe_text would
// take them as notation: a{ becomes "a{7B}".
std::string kprobe_quote(const std::string& bytes) {
  std::string s = "\"";
  // The unsigned type keeps bytes from 0x80 up positive, so that 0xE5 prints as {E5} and not as a
  // sign-extended int.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '{' && c != '}' && c != '"') {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "{%02X}", c);
      s += buf;
    }
  }
  return s + "\"";
}

bool kprobe_known(const std::string& name) { return ops().count(name) != 0; }

// An empty or blank operation counts as bad, like an unterminated string. An operation that fails
// here has printed its message on stderr.
bool kprobe_run(const std::string& op) {
  std::vector<std::string> words;
  if (!kprobe_split(op, words) || words.empty()) {
    std::fprintf(stderr, "bad operation: %s\n", op.c_str());
    return false;
  }
  auto it = ops().find(words[0]);
  if (it == ops().end()) {
    std::fprintf(stderr, "unknown operation: %s\n", words[0].c_str());
    return false;
  }
  Args a{words};
  // ok is tested after the handler has run, so a failed read is reported even when the handler
  // returns true.
  if (!it->second(words[0], a) || !a.ok) {
    std::fprintf(stderr, "bad arguments: %s\n", op.c_str());
    return false;
  }
  // Sends the results on before the next operation starts, also when stdout is a pipe and fully
  // buffered.
  std::fflush(stdout);
  return true;
}
