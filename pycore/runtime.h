// The core's internal interface: state, errors, objects and operations.
// Every function that can fail returns 0 (or -1) with g_rt.exc set.
#pragma once
#include <atomic>
#include "pycore/object.h"
#include "pycore/statics.h"
#include "pycore/heap.h"
#include "pycore/pycore.h"

namespace pyc {

struct Runtime {
  Value exc;            // pending exception
  Value builtins;       // dict name -> object
  Value main_dict;      // globals of __main__
  Value memory_error;   // preallocated, raised without allocating
  // its traceback records (filename, line as small int, function), innermost
  // first, kept here so that raising and reporting it need no heap
  Value memory_tb[3 * 32];
  uint32_t memory_tb_len;
  Value repr_stack;     // containers being repr'd (for [...])
  Value empty_tuple, empty_str;
  Value frame;          // innermost running frame
  Value frame_stack;    // raw block the frames of calls are cut from (frames.cpp)
  uint32_t depth;       // Python frames running
  uint32_t native_depth;
  Value main_module;
  Value reserve;        // room kept back for a MemoryError handler and the shell line after it
  Value modules;        // dict: modules imported from script files
  Value stop_value;     // a finished delegate's return value (yield from)
  Value core_modules;   // tuple: the builtins, math and random modules
  bool yielded;         // the frame that just left the loop yielded
  bool ran_out;         // the run ended in MemoryError
  bool exit_requested;  // the run ended in SystemExit: exit_status, exit_text (a str or 0)
  int32_t exit_status;
  Value exit_text;
  uintptr_t stack_top;  // given to init, or 0: measured at each run's entry
  uint32_t window;      // native stack bytes the core may use under stack_top
  uintptr_t stack_limit;  // native nesting stops above this address
  uint32_t poll_countdown;
  uint32_t loop_entries;
  PycoreHooks hooks;
};
extern Runtime g_rt;

// ---- errors (errors.cpp)
Value raise(Value type, const char* fmt, ...);  // %s C text, %S str value, %R repr, %T type name, %d int, %D int64, %c char
Value raise_exc(Value exc);
Value raise_memory();
Value str_fmt(const char* fmt, ...);
Value exc_new(Value type, Value args);
bool exc_set_args(Value exc, Value args);     // false + MemoryError
Value raise_os_error(int err, const char* filename);  // OSError(err, text, filename); filename may be null
bool exc_pending_is(Value type);
void exc_clear();
void tb_add(Value exc, Value filename, uint32_t line, Value funcname);
void report_exception(Value exc);
int write_out(int stream, const char* s, uint32_t n);     // the hook's answer
bool write_checked(int stream, const char* s, uint32_t n); // false + MemoryError/AssertionError
[[noreturn]] void fatal(const char* reason);
// What the dispatch loop must see before its next opcode: a break request
// (any thread may set it) or a stack clear due (heap.h). Read before every
// opcode; the opcode count itself stays in a register of the loop.
enum VmAttention : uint32_t { ATTN_BREAK = 1, ATTN_STACK_CLEAR = 2 };
extern std::atomic<uint32_t> g_vm_attention;
// The loop leaves its fast path when its opcode countdown is at most this:
// 1 (the break check is due), or all ones while something asks for
// attention; one compare before every opcode tests both.
extern std::atomic<uint32_t> g_dispatch_floor;
inline bool vm_attention_due(uint32_t bits) { return g_vm_attention.load(std::memory_order_relaxed) & bits; }
inline bool interrupt_pending() { return vm_attention_due(ATTN_BREAK); }
inline void vm_attention_set(uint32_t bits) {
  g_vm_attention.fetch_or(bits, std::memory_order_relaxed);
  g_dispatch_floor.store(0xFFFFFFFFu, std::memory_order_relaxed);
}
inline void vm_attention_clear(uint32_t bits) { g_vm_attention.fetch_and(~bits, std::memory_order_relaxed); }
void interrupt_request();
void interrupt_reset();
// Asks the port; true when a break is requested.
inline bool poll_break(const char* site) {
  if (!interrupt_pending() && g_rt.hooks.poll && g_rt.hooks.poll(g_rt.hooks.ctx, site)) interrupt_request();
  return interrupt_pending();
}
Value raise_interrupt();             // clears the request, tells the port, raises KeyboardInterrupt

// ---- types (types.cpp)
Value type_of(Value v);
const char* type_name(Value v);
const char* type_cname(Value type);
bool is_subtype(Value t, Value base);
bool isinstance(Value v, Value type);
bool is_int(Value v);     // int or bool
bool is_number(Value v);  // int, bool or float
Value lookup_method(Value type, Value name);  // static Builtin or 0 (no exception)
bool is_builtin_iterator(Value type);          // list_iterator, map, zip, ...

// ---- int (bigint.cpp)
Value int_from_i64(int64_t i);
Value int_from_u64(uint64_t u);
Value int_from_double(double d);     // truncates; d finite
bool int_to_i64_big(Value v, int64_t* out);
// false when v (an int or bool) does not fit 64 bits
inline bool int_to_i64(Value v, int64_t* out) {
  if (is_small(v)) {
    *out = small_val(v);
    return true;
  }
  return int_to_i64_big(v, out);
}
double int_to_double(Value v, bool* overflow);
int int_sign(Value v);
int int_cmp(Value a, Value b);
int int_cmp_double(Value a, double d);  // -1, 0, 1, or 2 when d is nan
Value int_add(Value a, Value b);
Value int_sub(Value a, Value b);
Value int_mul(Value a, Value b);
Value int_divmod(Value a, Value b, Value* q, Value* r);  // floor; b != 0
Value int_floordiv(Value a, Value b);
Value int_mod(Value a, Value b);
Value int_pow(Value a, Value b);     // b >= 0
Value int_neg(Value a);
Value int_abs(Value a);
Value int_invert(Value a);
Value int_lshift(Value a, Value b);
Value int_rshift(Value a, Value b);
Value int_bitop(Value a, Value b, char op);   // '&', '|', '^'
// The int that len bytes spell (big or little end first), two's complement when is_signed.
Value int_from_byte_string(const uint8_t* p, uint32_t len, bool big, bool is_signed);
Value int_truediv(Value a, Value b); // float, correctly rounded
Value int_to_str(Value v, int base);  // base 2, 8, 10, 16 without prefix
Value int_parse(const char* s, uint32_t n, int base, bool literal);  // 0 = bad text (nothing raised) unless MemoryError
int64_t int_hash(Value v);
uint32_t int_bitlen(Value v);
Value int_normalize(Value v);       // bool -> int

// ---- float (float.cpp)
// A new float; 0 + MemoryError when the heap is full.
inline Value float_new(double d) {
  Value v = heap_alloc_small<sizeof(Float)>(K_FLOAT);
  if (!v) return raise_memory();
  as<Float>(v)->v = d;
  return v;
}
inline double float_val(Value v) { return as<Float>(v)->v; }
Value float_repr(double d);
uint32_t float_repr_buf(double d, char* out);  // at most 32 bytes
bool float_parse(const char* s, uint32_t n, double* out);
int64_t float_hash(double d);
Value float_binop(int op, double a, double b);
bool to_double(Value v, double* out);  // int/bool/float; raises OverflowError for huge ints

Value complex_pow_real(double a, double b);  // a < 0, b fractional (complex.cpp)

// ---- str (str.cpp)
Value str_new(const char* s, uint32_t n);
Value str_from_c(const char* s);
inline const char* str_data(Value v) { return as<Str>(v)->data; }
inline uint32_t str_len_bytes(Value v) { return as<Str>(v)->nbytes; }
inline uint32_t str_len_chars(Value v) { return str_chars(as<Str>(v)); }
uint32_t str_hash(Value v);
bool str_eq(Value a, Value b);
bool str_eq_c(Value a, const char* c);
int str_cmp(Value a, Value b);
Value str_concat(Value a, Value b);
Value str_repeat(Value s, int64_t n);
Value str_getitem(Value s, Value index);
Value str_repr(Value s);
int str_contains(Value hay, Value needle);
Value str_char_at(Value s, uint32_t i);
bool utf8_valid(const uint8_t* s, uint32_t n);

// A growable text buffer in the heap.
struct StrBuf { Value raw; uint32_t len; bool failed; };
void sb_init(StrBuf* b);
bool sb_add(StrBuf* b, const char* s, uint32_t n);
bool sb_add_c(StrBuf* b, const char* s);
bool sb_add_str(StrBuf* b, Value str);
bool sb_add_char(StrBuf* b, char c);
Value sb_finish(StrBuf* b);   // str, or 0 (MemoryError)
void sb_drop(StrBuf* b);

// ---- tuple and list (seq.cpp)
Value tuple_new(uint32_t n);
inline Value* tuple_items(Value t) { return as<Tuple>(t)->items; }
inline uint32_t tuple_len(Value t) { return as<Tuple>(t)->len; }
Value tuple_from(const Value* items, uint32_t n);
Value list_new(uint32_t n);          // n items set to None
inline uint32_t list_len(Value l) { return as<List>(l)->len; }
// Shortens list l to n items (n <= its length); the slots left are cleared:
// the collector reads a list's whole block, and what a script removed must go.
void list_truncate(Value l, uint32_t n);
bool list_push(Value l, Value v);
Value list_from_iter(Value iterable);
Value seq_repeat(Value seq, int64_t n);
Value seq_concat(Value a, Value b);
int seq_compare(Value a, Value b, int op, Value* result);  // lists/tuples
Value seq_getitem(Value seq, Value index);
bool list_setitem(Value l, Value index, Value v);
bool list_delitem(Value l, Value index);
Value seq_repr(Value seq);
int64_t seq_index(Value seq, Value idx, uint32_t len, const char* what);  // -1 error
bool sort_values(Value* items, uint32_t n, Value key, bool reverse);

// ---- dict (dict.cpp)
Value dict_new();
bool dict_reserve(Value d, uint32_t n);  // an empty dict's first table holds n entries; false + MemoryError
uint32_t dict_table_bytes(uint32_t n);   // data bytes of a raw block that holds a table of n entries
void dict_adopt_table(Value d, Value raw, uint32_t n);  // an empty dict takes such a zero-filled block as its table
void dict_reset(Value d);                             // empties a dict or set
Value dict_lookup(Value d, Value key, bool* found);   // 0 + !found + no exc = missing
Value dict_lookup_str(Value d, const char* key);      // 0 if missing
bool dict_set(Value d, Value key, Value value);
// dict_set for an attribute name (a str) into an instance's or any plain
// dict: a hashed name is probed and appended without detours.
bool dict_set_name(Value d, Value name, Value value);
int dict_del(Value d, Value key);                     // 1 done, 0 missing, -1 error
bool dict_set_str(Value d, const char* key, Value value);
int32_t dict_entry_of(Value d, Value key);  // a str key's entry number; -1 absent, -2 not known without Python code
inline uint32_t dict_len(Value d) { return as<Dict>(d)->used; }
bool dict_next(Value d, uint32_t* pos, Value* key, Value* value);
Value dict_repr(Value d);
bool dict_update_from(Value d, Value src);   // a mapping, or an iterable of pairs
int dict_merge_mapping(Value d, Value src);  // a dict or an object with keys(): 1, 0 not one, -1 error
bool hash_of(Value v, uint32_t* h);

// ---- generic operations (ops.cpp)
enum BinOp { OP_ADD, OP_SUB, OP_MUL, OP_TRUEDIV, OP_FLOORDIV, OP_MOD, OP_POW,
             OP_LSHIFT, OP_RSHIFT, OP_AND, OP_OR, OP_XOR, OP_MATMUL, OP_DIVMOD, BINOP_COUNT };
enum CmpOp { CMP_LT, CMP_LE, CMP_EQ, CMP_NE, CMP_GT, CMP_GE, CMP_IN, CMP_NOT_IN, CMP_IS, CMP_IS_NOT };
enum UnOp { UN_NEG, UN_POS, UN_INVERT, UN_NOT };
Value binary_op(int op, Value a, Value b, bool inplace);
Value binop_unsupported(int op, Value a, Value b);  // the TypeError of an operator no operand takes
Value unary_op(int op, Value a);
Value compare_op(int op, Value a, Value b);
int obj_eq(Value a, Value b);        // 1, 0, -1 error
int obj_truth(Value v);              // 1, 0, -1 error
Value obj_repr(Value v);
Value obj_str(Value v);
int64_t obj_hash64(Value v, bool* ok);
Value get_iter(Value v);
Value iter_next(Value it);           // 0 without exception = exhausted
Value obj_getitem(Value o, Value k);
bool obj_setitem(Value o, Value k, Value v);
bool obj_delitem(Value o, Value k);
int obj_contains(Value container, Value v);
Value obj_getattr(Value o, Value name);
bool obj_setattr(Value o, Value name, Value v);
int64_t obj_len(Value o);            // -1 error
bool index_value(Value v, int64_t* out, const char* what);  // int -> ssize

// ---- calls and the VM (vm.cpp, call.cpp)
Value call_object(Value f, Value* args, int n, Value kw);
Value run_code(Value code, Value globals, Value locals, bool single);
Value get_builtin(const char* name);

constexpr uint32_t MAX_NATIVE_DEPTH = 400;
// Native nesting (parser, compiler, special methods, nested repr and ==)
// stops while this much of the window is left: the deepest stretch without
// a check (a collection's stack scan, number formatting) fits in it.
constexpr uint32_t STACK_MARGIN = 8192;
inline bool native_room() { return (uintptr_t)__builtin_frame_address(0) > g_rt.stack_limit; }
Value raise_recursion();   // RuntimeError: maximum recursion depth exceeded
bool kw_parse(Value kw, const char* fname, const char* const* names, Value* out, int count);
Value type_call(Value type, Value* args, int n, Value kw);
Value class_call(Value cls, Value* args, int n, Value kw);
Value make_class(Value name, Value bases, Value dict, Value kw);
Value more_type_call(Value type, Value* args, int n, Value kw);
Value instance_call(Value obj, Value* args, int n, Value kw);
bool load_method(Value o, Value name, Value* method, Value* self);
bool obj_delattr(Value o, Value name);
Value type_lookup(Value type, const char* name);   // attribute along the MRO, 0 if none
bool setup_cells(Value func, Value frame);
void deref_error(Code* co, uint32_t slot);
Value generator_new(Value func, Value frame);
Value gen_delegate(Value it, Value sent);          // next yielded value, or 0 (done: g_rt.stop_value)
Value with_enter(Value mgr, Value* exit_out);
Value import_name(Value name, Value fromlist, Value level);
bool import_star(Value module, Value into);
Value number_int(Value v);
Value number_float(Value v);
// A real number as a double: int, bool, float, or an instance with __float__
// or __index__. 1 done, 0 not a real number (nothing raised), -1 error.
int real_value(Value v, double* out);
// An instance's __index__, else (unless index_only) its __int__: an int, or 0
// (with the error pending when the method failed, nothing raised when it has none).
Value number_special_int(Value v, bool index_only);
Value number_abs(Value v);
bool is_iterable(Value v);
bool has_own_iter(Value v);   // a list or dict subclass written in Python with its own __iter__
Value bytes_decode_m(Value* a, int n, Value kw);   // bytes.decode(self[, encoding])
Value set_new();
bool set_add(Value set, Value v);
Value make_list(Value* args, int n, Value kw);
Value make_dict(Value* args, int n, Value kw);
Value int_from_text(Value s, int base);
Value make_set(Value* args, int n);
Value make_slice(Value* args, int n);
Value make_complex(Value* args, int n, Value kw);
Value make_bytes(Value* args, int n);
Value complex_abs(Value v);

// ---- compiler (compiler.cpp)
Value compile_text(const char* src, uint32_t n, Value filename, int mode);

}  // namespace pyc

namespace pyc {
// ---- slices and UTF-8 helpers
bool slice_indices(Value slice, int64_t len, int64_t* start, int64_t* stop, int64_t* step, int64_t* count);
Value slice_new(Value start, Value stop, Value step);
uint32_t utf8_decode(const uint8_t* s, uint32_t* cp);
uint32_t utf8_encode(uint32_t cp, char* out);
}  // namespace pyc
namespace pyc {
bool repr_enter(Value v, bool* busy);
void repr_leave();
}
namespace pyc {
// ---- range and iterators (iter.cpp)
int64_t range_len(Range* r);
Value range_new(int64_t start, int64_t stop, int64_t step);
Value range_getitem(Value r, Value k);

// ---- classes and instances (instance.cpp); V_NOTIMPL = not handled
Value instance_binop(int op, Value a, Value b, bool inplace);
Value instance_unary(int op, Value a);
Value instance_compare(int op, Value a, Value b);
Value instance_repr(Value v);
Value instance_str(Value v);
int instance_truth(Value v);
int64_t instance_hash(Value v, bool* ok);
int64_t instance_len(Value v);
Value instance_getitem(Value o, Value k);
bool instance_setitem(Value o, Value k, Value v);
bool instance_delitem(Value o, Value k);
int instance_contains(Value o, Value v);   // 2 = not handled
Value generic_getattr(Value o, Value name);
bool generic_setattr(Value o, Value name, Value v);
Value exc_message(Value exc);

// ---- complex, set, bytes (complex.cpp, set.cpp, bytes.cpp)
Value complex_binop(int op, Value a, Value b);
Value complex_unary(int op, Value a);
Value complex_compare(int op, Value a, Value b);
Value complex_repr(Value v);
int64_t complex_hash(Value v);
Value set_binop(int op, Value a, Value b, bool inplace);
Value set_compare(int op, Value a, Value b);
Value set_repr(Value v);
Value bytes_repeat(Value b, int64_t n);
Value bytes_concat(Value a, Value b);
Value bytes_repr(Value v);
Value bytes_getitem(Value b, Value k);
int bytes_contains(Value b, Value v);
int bytes_cmp(Value a, Value b);
int64_t bytes_hash(Value v);

// ---- str % formatting (formatting lands with the string builtins)
Value str_percent(Value fmt, Value args);
}  // namespace pyc
namespace pyc {
Value instance_iter(Value v);
Value getitem_iter(Value v);           // iterates an object by __getitem__
Value instance_next(Value v);
Value generator_next(Value gen);       // 0 without exception = finished
Value builtin_iter_next(Value it);     // map, filter, reversed, ...; V_NOTIMPL if not one
}
namespace pyc {
Value bytes_from_buf(const uint8_t* data, uint32_t n);
Value complex_new(double re, double im);
}
