// Exceptions: raising (with a small formatter), traceback records and the
// error report written on stream 2, one line per write.
#include "pycore/runtime.h"
#include <atomic>
#include <cstdarg>
#include <cstring>

namespace pyc {

Runtime g_rt;

int write_out(int stream, const char* s, uint32_t n) {
  if (!g_rt.hooks.write) return PYCORE_OK;
  return g_rt.hooks.write(g_rt.hooks.ctx, stream, s, n);
}

bool write_checked(int stream, const char* s, uint32_t n) {
  int r = write_out(stream, s, n);
  if (r == PYCORE_NO_MEMORY) { raise_memory(); return false; }
  if (r == PYCORE_REFUSED) {
    Value e = exc_new(TYPE_V(AssertionError), 0);
    if (e) raise_exc(e);
    return false;
  }
  return true;
}

void fatal(const char* reason) {
  if (g_rt.hooks.fatal) g_rt.hooks.fatal(g_rt.hooks.ctx, reason);
  __builtin_trap();
}

// The break request (set by a poll answer or by any thread) and the
// stack clear the heap asks for.
std::atomic<uint32_t> g_vm_attention{0};
std::atomic<uint32_t> g_dispatch_floor{1};

void interrupt_request() { vm_attention_set(ATTN_BREAK); }
void interrupt_reset() { vm_attention_clear(ATTN_BREAK); }

Value raise_recursion() { return raise(TYPE_V(RuntimeError), "maximum recursion depth exceeded"); }

Value raise_interrupt() {
  interrupt_reset();
  if (g_rt.hooks.on_interrupt) g_rt.hooks.on_interrupt(g_rt.hooks.ctx);
  Value e = exc_new(TYPE_V(KeyboardInterrupt), 0);
  return e ? raise_exc(e) : 0;
}

static void put_i64(StrBuf* sb, int64_t v) {
  char buf[24];
  int n = 0;
  uint64_t u = v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v;
  do { buf[n++] = (char)('0' + u % 10); u /= 10; } while (u);
  if (v < 0) buf[n++] = '-';
  while (n) sb_add_char(sb, buf[--n]);
}

static Value vformat(const char* fmt, va_list ap) {
  StrBuf sb;
  sb_init(&sb);
  for (const char* p = fmt; *p; p++) {
    if (*p != '%') { sb_add_char(&sb, *p); continue; }
    p++;
    switch (*p) {
      case 's': sb_add_c(&sb, va_arg(ap, const char*)); break;
      case 'S': sb_add_str(&sb, va_arg(ap, Value)); break;
      case 'R': {
        Value r = obj_repr(va_arg(ap, Value));
        if (!r) { sb_drop(&sb); return 0; }
        sb_add_str(&sb, r);
        break;
      }
      case 'T': sb_add_c(&sb, type_name(va_arg(ap, Value))); break;
      case 'd': put_i64(&sb, va_arg(ap, int)); break;
      case 'D': put_i64(&sb, va_arg(ap, int64_t)); break;
      case 'c': { char b[4]; sb_add(&sb, b, utf8_encode((uint32_t)va_arg(ap, int), b)); break; }
      case '%': sb_add_char(&sb, '%'); break;
      default: break;
    }
  }
  return sb_finish(&sb);
}

Value str_fmt(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Value v = vformat(fmt, ap);
  va_end(ap);
  return v;
}

Value exc_new(Value type, Value args) {
  Value v = heap_alloc(K_EXC, sizeof(Exc));
  if (!v) return raise_memory();
  Exc* e = as<Exc>(v);
  e->type = type;
  return exc_set_args(v, args ? args : g_rt.empty_tuple) ? v : 0;
}

// OSError(errno, strerror[, filename]) keeps the parts as attributes; the
// filename is no part of args.
bool exc_set_args(Value exc, Value args) {
  as<Exc>(exc)->args = args;
  uint32_t n = tuple_len(args);
  if (n < 2 || n > 5 || !is_subtype(as<Exc>(exc)->type, TYPE_V(OSError))) return true;
  Value d = as<Exc>(exc)->dict;
  if (!d && !(d = dict_new())) return false;
  as<Exc>(exc)->dict = d;
  Value* a = tuple_items(args);
  if (!dict_set_str(d, "errno", a[0]) || !dict_set_str(d, "strerror", tuple_items(args)[1])) return false;
  if (n >= 3) {
    if (!dict_set_str(d, "filename", tuple_items(args)[2])) return false;
    Value two = tuple_from(tuple_items(args), 2);
    if (!two) return false;
    as<Exc>(exc)->args = two;
  }
  return true;
}

// What the C library would say for the errors the file hooks answer.
static const char* errno_text(int err) {
  switch (err) {
    case 1: return "Operation not permitted";
    case 2: return "No such file or directory";
    case 5: return "Input/output error";
    case 9: return "Bad file descriptor";
    case 12: return "Cannot allocate memory";
    case 13: return "Permission denied";
    case 17: return "File exists";
    case 20: return "Not a directory";
    case 21: return "Is a directory";
    case 22: return "Invalid argument";
    case 24: return "Too many open files";
    case 27: return "File too large";
    case 28: return "No space left on device";
    case 30: return "Read-only file system";
    case 36: return "File name too long";
    default: return "Unknown error";
  }
}

Value raise_os_error(int err, const char* filename) {
  Value parts[3] = {make_small(err), str_from_c(errno_text(err)), filename ? str_from_c(filename) : 0};
  if (!parts[1] || (filename && !parts[2])) return 0;
  Value args = tuple_from(parts, filename ? 3 : 2);
  Value e = args ? exc_new(TYPE_V(OSError), args) : 0;
  return e ? raise_exc(e) : 0;
}

Value raise_exc(Value exc) {
  g_rt.exc = exc;
  return 0;
}

Value raise_memory() {
  if (g_rt.reserve) {
    // the room kept back is the handler's now (the run takes it back if it ends well)
    heap_free(g_rt.reserve);
    g_rt.reserve = 0;
  }
  Exc* e = as<Exc>(g_rt.memory_error);
  e->tb = 0;
  g_rt.memory_tb_len = 0;
  g_rt.exc = g_rt.memory_error;
  return 0;
}

Value raise(Value type, const char* fmt, ...) {
  Value saved = g_rt.exc;
  g_rt.exc = 0;
  va_list ap;
  va_start(ap, fmt);
  Value msg = vformat(fmt, ap);
  va_end(ap);
  if (!msg) { if (!g_rt.exc) g_rt.exc = saved; return 0; }
  Value args = tuple_from(&msg, 1);
  if (!args) return 0;
  Value e = exc_new(type, args);
  if (!e) return 0;
  g_rt.exc = e;
  return 0;
}

bool exc_pending_is(Value type) { return g_rt.exc && isinstance(g_rt.exc, type); }
void exc_clear() { g_rt.exc = 0; }

// Records are a block of values: the number of words used (the count
// included), then (filename, line, function) triples, innermost first.
void tb_add(Value exc, Value filename, uint32_t line, Value funcname) {
  if (kind_of(exc) != K_EXC) return;
  Exc* e = as<Exc>(exc);
  if (exc == g_rt.memory_error) {
    // no heap here; once full, the outermost record replaces the last one
    constexpr uint32_t cap = sizeof g_rt.memory_tb / sizeof g_rt.memory_tb[0];
    if (g_rt.memory_tb_len == cap) g_rt.memory_tb_len -= 3;
    Value* r = g_rt.memory_tb + g_rt.memory_tb_len;
    r[0] = filename;
    r[1] = make_small((int32_t)line);
    r[2] = funcname;
    g_rt.memory_tb_len += 3;
    return;
  }
  Value saved = g_rt.exc;
  Value tb = e->tb;
  uint32_t used = tb ? (uint32_t)small_val(*(Value*)raw_data(tb)) : 1;
  if (!tb || (used + 3) * sizeof(Value) > raw_capacity(tb)) {
    // room for the raising frame and the one that catches at first
    Value grown = tb ? raw_grow(tb, (used * 2 + 3) * sizeof(Value)) : raw_new(7 * sizeof(Value), RAW_VALUES);
    g_rt.exc = saved;
    if (!grown) return;  // the records so far stay
    as<Exc>(exc)->tb = tb = grown;
  }
  Value* words = (Value*)raw_data(tb);
  words[used] = filename;
  words[used + 1] = make_small((int32_t)line);
  words[used + 2] = funcname;
  words[0] = make_small((int32_t)(used + 3));
}

Value exc_message(Value exc) {
  Exc* e = as<Exc>(exc);
  Value args = e->args;
  uint32_t n = kind_of(args) == K_TUPLE ? tuple_len(args) : 0;
  if (n == 0) return str_new("", 0);
  if (e->dict && is_subtype(e->type, TYPE_V(OSError))) {
    // "[Errno 2] No such file or directory: 'name'"
    Value no = dict_lookup_str(e->dict, "errno"), text = dict_lookup_str(e->dict, "strerror");
    Value file = dict_lookup_str(e->dict, "filename");
    Value ns = no ? obj_str(no) : 0, ts = text ? obj_str(text) : 0;
    if (ns && ts) return file ? str_fmt("[Errno %S] %S: %R", ns, ts, file) : str_fmt("[Errno %S] %S", ns, ts);
    if (g_rt.exc) return 0;
  }
  if (n == 1) {
    if (is_subtype(e->type, TYPE_V(KeyError))) return obj_repr(tuple_items(args)[0]);
    return obj_str(tuple_items(args)[0]);
  }
  return obj_repr(args);
}

// One report line built on the native stack: the report needs no heap (it
// may be about a full one). A line too long for it goes out in pieces.
struct ReportLine {
  char buf[256];
  uint32_t n = 0;
  void add(const char* s, uint32_t len) {
    while (len) {
      if (n == sizeof buf) flush();
      uint32_t k = len < sizeof buf - n ? len : (uint32_t)sizeof buf - n;
      memcpy(buf + n, s, k);
      n += k;
      s += k;
      len -= k;
    }
  }
  void add_c(const char* s) { add(s, (uint32_t)strlen(s)); }
  void add_str(Value v) { add(str_data(v), str_len_bytes(v)); }
  void add_i64(int64_t v) {
    char b[24];
    int k = 0;
    uint64_t u = v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v;
    do { b[sizeof b - 1 - k++] = (char)('0' + u % 10); u /= 10; } while (u);
    if (v < 0) b[sizeof b - 1 - k++] = '-';
    add(b + sizeof b - k, (uint32_t)k);
  }
  void flush() {
    if (n) write_out(2, buf, n);
    n = 0;
  }
};

static void report_file_line(ReportLine* out, Value filename, Value line) {
  out->add_c("  File \"");
  out->add_str(filename);
  out->add_c("\", line ");
  out->add_i64(small_val(line));
}

void report_exception(Value exc) {
  if (kind_of(exc) != K_EXC) {
    write_out(2, "SystemError: bad exception\n", 27);
    return;
  }
  Value type = as<Exc>(exc)->type;
  if (is_subtype(type, TYPE_V(SystemExit))) return;  // leaving a run is no error to report
  // records innermost first, three words each
  const Value* recs = nullptr;
  uint32_t n = 0;
  if (exc == g_rt.memory_error) {
    recs = g_rt.memory_tb;
    n = g_rt.memory_tb_len / 3;
  } else if (Value tb = as<Exc>(exc)->tb) {
    recs = (const Value*)raw_data(tb) + 1;
    n = ((uint32_t)small_val(recs[-1]) - 1) / 3;
  }
  bool syntax = is_subtype(type, TYPE_V(SyntaxError));
  ReportLine out;
  if (n || syntax) {
    out.add_c("Traceback (most recent call last):\n");
    out.flush();
  }
  // Outermost first; a run of identical lines shows three, then one fold line.
  const Value* last = nullptr;
  uint32_t count = 0;
  for (uint32_t i = 0; i <= n; i++) {
    const Value* r = i < n ? recs + (n - 1 - i) * 3 : nullptr;
    bool same = r && last && str_eq(r[0], last[0]) && r[1] == last[1] && str_eq(r[2], last[2]);
    if (!same) {
      if (count > 3) {
        out.add_c("  [Previous line repeated ");
        out.add_i64(count - 3);
        out.add_c(count - 3 == 1 ? " more time]\n" : " more times]\n");
        out.flush();
      }
      last = r;
      count = 0;
    }
    if (!r) break;
    count++;
    if (count > 3) continue;
    report_file_line(&out, r[0], r[1]);
    out.add_c(", in ");
    out.add_str(r[2]);
    out.add_c("\n");
    out.flush();
  }
  Value where = as<Exc>(exc)->value;
  if (syntax && where && kind_of(where) == K_TUPLE && tuple_len(where) == 2) {
    report_file_line(&out, tuple_items(where)[0], tuple_items(where)[1]);
    out.add_c("\n");
    out.flush();
  }
  Value saved = g_rt.exc;
  g_rt.exc = 0;
  Value msg = exc == g_rt.memory_error ? 0 : exc_message(exc);
  g_rt.exc = saved;
  out.add_c(type_cname(type));
  if (msg && str_len_bytes(msg)) {
    out.add(": ", 2);
    out.add_str(msg);
  }
  out.add_c("\n");
  out.flush();
}

}  // namespace pyc
