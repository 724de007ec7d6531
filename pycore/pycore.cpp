// Entry points: set the core up in a block, run a text, the continuation test.
#include "pycore/lexer.h"
#include "pycore/frame.h"
#include "pycore/names.h"
#include "pycore/core_modules.h"
#include <cstring>

namespace pyc {

// Built-in types reachable by name.
static const uint32_t named_types[] = {
  SID_T_object, SID_T_type, SID_T_int, SID_T_bool, SID_T_float, SID_T_complex, SID_T_str, SID_T_bytes,
  SID_T_tuple, SID_T_list, SID_T_dict, SID_T_set, SID_T_range, SID_T_slice, SID_T_enumerate, SID_T_zip,
  SID_T_property, SID_T_classmethod, SID_T_staticmethod, SID_T_super,
};

static bool hidden_exception(uint32_t sid) {
  // raised by the language itself but not builtins names yet
  return sid == SID_T_GeneratorExit || sid == SID_T_IndentationError || sid == SID_T_UnicodeError ||
         sid == SID_T_UnboundLocalError;
}

static bool setup_builtins() {
  Value b = dict_new();
  if (!b) return false;
  g_rt.builtins = b;
  // NotImplemented is no builtins name: operator methods still decline with
  // it internally (object.__eq__ answers it), scripts cannot spell it.
  for (uint32_t sid : named_types)
    if (!dict_set_str(b, as<TypeObj>(make_static(sid))->cname, make_static(sid))) return false;
  for (uint32_t sid = SID_T_BaseException; sid <= SID_T_UnicodeError; sid++) {
    if (hidden_exception(sid)) continue;
    if (!dict_set_str(b, as<TypeObj>(make_static(sid))->cname, make_static(sid))) return false;
  }
  for (uint32_t sid = SID_F_print; sid < SID_COUNT; sid++) {
    const Builtin* f = (const Builtin*)g_statics[sid];
    if (f->owner != 0xFFFF || f->name[0] == '$') continue;
    if (!dict_set_str(b, f->name, make_static(sid))) return false;
  }
  return true;
}

}  // namespace pyc

using namespace pyc;

static int run_text(const char* text, uint32_t n, const char* name, PycoreMode mode);

// The reserve is given up when MemoryError is raised, so that a handler can
// still print and the next line (l = None) can run; a run that ends well
// takes it back.
static constexpr uint32_t RESERVE_BYTES = 16384;

bool pycore_init(void* block, uint32_t size, const PycoreHooks* hooks) {
  return pycore_init(block, size, nullptr, 1u << 20, hooks);
}

bool pycore_init(void* block, uint32_t size, const void* stack_top, uint32_t window, const PycoreHooks* hooks) {
  memset(&g_rt, 0, sizeof g_rt);
  g_rt.stack_top = (uintptr_t)stack_top;
  g_rt.window = window;
  interrupt_reset();
  if (hooks) g_rt.hooks = *hooks;
  if (!heap_init(block, size)) return false;
  // first, so that it takes the end of the heap
  g_rt.reserve = raw_new_at_end(RESERVE_BYTES);
  if (!g_rt.reserve) return false;
  Value me = heap_alloc(K_EXC, sizeof(Exc));
  Value et = heap_alloc(K_TUPLE, sizeof(Tuple));
  if (!me || !et) return false;
  as<Tuple>(et)->len = 0;
  g_rt.empty_tuple = et;
  as<Exc>(me)->type = TYPE_V(MemoryError);
  as<Exc>(me)->args = et;
  g_rt.memory_error = me;
  g_rt.empty_str = str_new("", 0);
  g_rt.repr_stack = list_new(0);
  if (!g_rt.empty_str || !g_rt.repr_stack || !names_init() || !setup_builtins() ||
      !core_modules_init())
    return false;
  g_rt.main_dict = dict_new();
  if (!g_rt.main_dict) return false;
  hdr(g_rt.main_dict)->flags |= HF_GLOBALS;
  Value mod = heap_alloc(K_MODULE, sizeof(Module));
  if (!mod) return false;
  Value name = str_from_c("__main__");
  if (!name || !dict_set_str(g_rt.main_dict, "__name__", name)) return false;
  as<Module>(mod)->name = name;
  as<Module>(mod)->dict = g_rt.main_dict;
  g_rt.main_module = mod;
  g_rt.exc = 0;
  // what init made is shared by every run: never given back one by one
  heap_share_all();
  heap_free_after_init();
  return true;
}


// The native stack the run may use: from the given top, or from here.
static void enter_stack(const void* here) {
  uintptr_t top = g_rt.stack_top ? g_rt.stack_top : (uintptr_t)here;
  heap_set_stack_top((const void*)top);
  uint32_t room = g_rt.window > STACK_MARGIN ? g_rt.window - STACK_MARGIN : 0;
  g_rt.stack_limit = top - room;
}

void pycore_request_break() { interrupt_request(); }

void pycore_collect() {
  int top_marker = 0;
  enter_stack(&top_marker + 1);
  heap_collect();
  heap_set_stack_top(nullptr);
}

int pycore_run(const char* text, uint32_t n, const char* name, PycoreMode mode) {
  int top_marker = 0;
  enter_stack(&top_marker + 1);
  g_rt.ran_out = false;
  int rc = run_text(text, n, name, mode);
  if (g_rt.ran_out) {
    heap_free(g_rt.reserve);
    g_rt.reserve = 0;
  } else if (!g_rt.reserve) {
    // taken back only where it was: anywhere else it would cut the room of
    // the large tables (while that room is in use, a later run takes it)
    g_rt.reserve = raw_new_at_end(RESERVE_BYTES);
  }
  heap_set_stack_top(nullptr);
  return rc;
}

void pycore_mem_report(uint32_t* size, uint32_t* free_after_init, uint32_t* collections) {
  *size = heap_size();
  *free_after_init = heap_free_after_init();
  *collections = heap_collections();
}

// SystemExit's code: none or None exits with 0, an int with its value, anything
// else with 1 after its text.
static void note_exit(Value e) {
  Value args = as<Exc>(e)->args;
  uint32_t n = args ? tuple_len(args) : 0;
  Value code = n == 0 ? V_NONE : n == 1 ? tuple_items(args)[0] : args;
  g_rt.exit_requested = true;
  g_rt.exit_status = 1;
  g_rt.exit_text = 0;
  int64_t i;
  if (code == V_NONE)
    g_rt.exit_status = 0;
  else if (is_int(code))
    g_rt.exit_status = int_to_i64(int_normalize(code), &i) ? (int32_t)i : -1;
  else
    g_rt.exit_text = obj_str(code);
  g_rt.exc = 0;
}

bool pycore_exit_request(int* status, const char** text, uint32_t* n) {
  if (!g_rt.exit_requested) return false;
  *status = g_rt.exit_status;
  *text = g_rt.exit_text ? str_data(g_rt.exit_text) : nullptr;
  *n = g_rt.exit_text ? str_len_bytes(g_rt.exit_text) : 0;
  return true;
}

static int run_text(const char* text, uint32_t n, const char* name, PycoreMode mode) {
  g_rt.exc = 0;
  g_rt.exit_requested = false;
  g_rt.exit_text = 0;
  g_rt.frame = 0;
  frame_stack_clear();
  g_rt.depth = 0;
  g_rt.native_depth = 0;
  g_rt.poll_countdown = 12;
  vm_attention_clear(ATTN_STACK_CLEAR);
  if (g_rt.repr_stack) list_truncate(g_rt.repr_stack, 0);
  Value filename = str_from_c(name);
  Value code = filename ? compile_text(text, n, filename, mode == PYCORE_SINGLE ? 1 : 0) : 0;
  Value r = code ? run_code(code, g_rt.main_dict, 0, mode == PYCORE_SINGLE) : 0;
  if (r) return 0;
  Value e = g_rt.exc;
  g_rt.exc = 0;
  if (!e) return 0;
  if (e == g_rt.memory_error) g_rt.ran_out = true;
  if (kind_of(e) == K_EXC && is_subtype(as<Exc>(e)->type, TYPE_V(SystemExit))) note_exit(e);
  report_exception(e);
  g_rt.exc = 0;
  return 1;
}

bool pycore_needs_more(const char* text, uint32_t n) {
  g_rt.exc = 0;
  int top_marker = 0;
  enter_stack(&top_marker + 1);
  heap_set_stack_top(nullptr);  // nothing to collect here: a failed allocation is "complete"
  bool bad;
  uint32_t bad_line;
  Value src = source_prepare(text, n, &bad, &bad_line);
  if (!src) { g_rt.exc = 0; return false; }
  const char* s = (const char*)raw_data(src);
  Lexer lx;
  memset(&lx, 0, sizeof lx);
  bool ok = lex(&lx, s, (uint32_t)strlen(s));
  bool more = lx.open_triple || lx.trailing_backslash || lx.depth > 0;
  if (ok && !more) {
    // the last logical line ends in ':'
    for (uint32_t i = lx.ntok; i-- > 0;) {
      Token* t = tok_at(&lx, i);
      if (t->type == T_NEWLINE || t->type == T_DEDENT || t->type == T_END || t->type == T_INDENT) continue;
      more = t->type == T_OP && t->op == P_COLON;
      break;
    }
  }
  if (lx.toks) heap_free(lx.toks);
  heap_free(src);
  g_rt.exc = 0;
  return more;
}
