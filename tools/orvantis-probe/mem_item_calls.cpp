// `mem` calls of list, matrix and statistics-result items. Values are
// written in the probe's value syntax: `R num`, `C re im` (the complex mark
// set for a nonzero imaginary part), a quoted 24-byte text for any raw
// value, `L n num...` and `Lc n re,im...` for a list value in a new work
// block. Values that come out print as value=<48 hex digits>.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/calc/list_sort.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "tools/orvantis-probe/mem_call_args.h"
#include "tools/orvantis-probe/mem_calls.h"
#include "tools/orvantis-probe/real_text.h"

namespace {
// Runs storage calls on list, matrix and statistics-result items from parsed text arguments and
// turns each outcome into one result text. The table in mem_item_calls maps a call name to its
// argument count and a lambda, which narrows the arguments, makes the firmware call and formats
// the code and outputs. Values go in through mem_calc_value, mostly by way of with_value, and list
// values through mem_list_value, which puts the elements in a new work block. The calls act on
// main memory that is shared between them, so what one call stores is what a later one reads.
uint8_t u8(const Arg& a) { return static_cast<uint8_t>(a.number); }
// Keeps the sign for parameters that take an int: -1 stays -1 here, while u8 would turn it into
// 255.
int i32(const Arg& a) { return static_cast<int>(a.number); }

// Tests the 12 bytes of one real, so a 24-byte value needs its two halves tested apart; the
// parsers below pass the imaginary half to decide on the complex mark.
bool is_zero(const uint8_t* r) {
  for (int k = 0; k < 12; ++k)
    if (r[k]) return false;
  return true;
}

std::string hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  // Each byte gives two digits and a terminator, which fit the four bytes of b; the comma keeps
  // the append inside the loop body.
  for (size_t k = 0; k < n; ++k) std::snprintf(b, sizeof b, "%02x", p[k]), s += b;
  return s;
}
std::string value_text(const CalcValue& v) { return " value=" + hex(v.b, 24); }
// The name is read up to its first zero byte, so the buffer must hold a terminator.
std::string name_text(const char* name) { return " name=" + mem_quote(name); }

// A stored real as a short decimal text.
std::string real_text(const uint8_t* r) {
  // An error value holds its code in the second byte and has no digits to decode, so it leaves
  // before the number is taken apart.
  if (r[0] == 0xF0) return "E" + std::to_string(r[1]);
  // Twelve zero bytes would otherwise decode as exponent -100 and print as 0e-100.
  if (is_zero(r)) return "0";
  // The mask drops the top bit, which is the complex mark, and leaves the sign and the hundreds of
  // the exponent in one digit: 5 and up means negative.
  int s = (r[0] >> 4) & 7;
  bool negative = s >= 5;
  // The exponent is three decimal digits with a bias of 100. First bytes 10 01 give 1*100 + 0 + 0
  // - 100 = 0, and 61 21 give a negative number with (6-5)*100 + 10 + 2 - 100 = 12.
  int exponent = (negative ? s - 5 : s) * 100 + (r[0] & 0x0F) * 10 + (r[1] >> 4) - 100;
  // The leading digit shares its byte with the last exponent digit; the other fourteen follow two
  // to a byte, which makes fifteen in all.
  std::string digits(1, static_cast<char>('0' + (r[1] & 0x0F)));
  for (int k = 2; k <= 8; ++k) digits += static_cast<char>('0' + (r[k] >> 4)), digits += static_cast<char>('0' + (r[k] & 0x0F));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  // Plain notation covers exponents -5 to 14; at 14 the fifteen digits are all whole-number
  // digits.
  if (exponent >= 0 && exponent < 15) {
    // Takes the digits before the point and pads with zeros that the trimming removed: digits 15
    // with exponent 2 become 150, while 12345 with exponent 2 splits into 123 and .45.
    std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
    whole.resize(exponent + 1, '0');
    out += whole;
    if (digits.size() > static_cast<size_t>(exponent + 1)) out += "." + digits.substr(exponent + 1);
  } else if (exponent < 0 && exponent >= -5) {
    // The first digit stands at place -exponent after the point, so one zero fewer is needed:
    // digit 5 with exponent -2 gives 0.05.
    out += "0." + std::string(-exponent - 1, '0') + digits;
  } else {
    // One digit goes before the point, and the point is left out when no digit follows: digits 12
    // with exponent 15 give 1.2e15.
    out += digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" + std::to_string(exponent);
  }
  return out;
}

// A list value in the value syntax, or `E code` for an error value.
std::string list_text(const ListRef& v) {
  // An error value is not a list, so its handle and count must not be read.
  if (val_is_error(v.b)) return "E " + std::to_string(v.b[1]);
  const auto* block = static_cast<const uint8_t*>(var_work_block_ptr(listref_handle(v)));
  uint32_t n = listref_count(v);
  bool complex = listref_complex(v);
  std::string out = (complex ? "Lc " : "L ") + std::to_string(n);
  // Without a block the loop is skipped and only the kind and the count are printed.
  for (uint32_t k = 0; block && k < n; ++k) {
    out += " " + real_text(block + 12 * k);
    // Imaginary parts lie after all the real parts, not beside them: with n = 3, element 0 has its
    // real part at byte 0 and its imaginary part at byte 36.
    if (complex) out += "," + real_text(block + 12 * (n + k));
  }
  return out;
}

// Returned in place of a code text when an argument cannot be read; the firmware function is then
// not called.
constexpr const char* kBadValue = "bad value";

// Parses one value argument and hands f a pointer to it, or a null pointer for `null`. The value
// lives in this frame, so f must be done with the pointer when it returns.
template <typename F>
std::string with_value(Arg& a, F f) {
  CalcValue v;
  const CalcValue* p = nullptr;
  if (!mem_calc_value(a, v, p)) return kBadValue;
  return f(p);
}

// Clears the nine bytes and returns the same buffer, so it can stand directly in a call's argument
// list; up to eight characters written over it still end in a zero byte.
char* fresh_name(char name[9]) {
  std::memset(name, 0, 9);
  return name;
}

std::string list_calls_sort(Args& a) {
  ListRef values[2];
  // Arguments come in pairs after the order, so the list numbers are at 1 and 3 and their values
  // at 2 and 4.
  uint8_t numbers[2] = {u8(a[1]), u8(a[3])};
  // Only the last argument decides between one list and two; with `null` there, the second number
  // is passed on in the array but count is 1.
  uint32_t count = a[4].null ? 1 : 2;
  if (!mem_list_value(a[2], values[0]) || (count == 2 && !mem_list_value(a[4], values[1]))) return kBadValue;
  int c = var_list_sort(values, count, i32(a[0]), numbers);
  std::string out = code(c);
  for (uint32_t k = 0; k < count; ++k) {
    // The text is made before the block is freed, because list_text reads the elements through the
    // handle.
    out += " list" + std::to_string(k + 1) + "=\"" + list_text(values[k]) + "\"";
    var_free(listref_handle(values[k]));
  }
  return out;
}
}  // namespace

// A CalcValue argument; null when `null`. False when it cannot be read.
bool mem_calc_value(const Arg& a, CalcValue& out, const CalcValue*& p) {
  // Clearing all 24 bytes first gives `R num` a zero imaginary half, as only the first half is
  // parsed into.
  out = {};
  p = &out;
  if (a.null) {
    p = nullptr;
    return true;
  }
  if (a.text) {
    // Raw bytes are taken as they are, without a check of digits or kind, so a test can pass a
    // value that the value syntax cannot express; only the length must be right.
    if (a.bytes.size() != 24) return false;
    std::memcpy(out.b, a.bytes.data(), 24);
    return true;
  }
  if (a.value.empty()) return false;
  if (a.value[0] == "R") return call_real_text(a.value[1], out.b);
  if (a.value[0] != "C" || !call_real_text(a.value[1], out.b) || !call_real_text(a.value[2], out.b + 12)) return false;
  // The mark goes on only for a nonzero imaginary part, so `C 2 0` gives the same bytes as `R 2`.
  if (!is_zero(out.b + 12)) out.b[0] |= 0x80;
  return true;
}

// A list value in a new work block.
bool mem_list_value(const Arg& a, ListRef& out) {
  out = {};
  // The kind and the count word are the least a list needs; `L 0` passes and makes an empty list.
  if (a.value.size() < 2 || (a.value[0] != "L" && a.value[0] != "Lc")) return false;
  bool complex = a.value[0] == "Lc";
  // The length comes from the number of words, not from the count word: `L 2 5 7` has four words,
  // so n is 2.
  uint32_t n = static_cast<uint32_t>(a.value.size() - 2);
  // Elements are parsed here first, so a bad word returns before a work block has been taken. A
  // complex list needs twice the room: two elements take 48 bytes, real parts at 0 and 12,
  // imaginary parts at 24 and 36.
  std::vector<uint8_t> slots((complex ? 24 : 12) * n, 0);
  for (uint32_t k = 0; k < n; ++k) {
    const std::string& w = a.value[2 + k];
    if (!complex) {
      if (!call_real_text(w, &slots[12 * k])) return false;
      continue;
    }
    size_t comma = w.find(',');
    if (comma == std::string::npos || !call_real_text(w.substr(0, comma), &slots[12 * k]) ||
        !call_real_text(w.substr(comma + 1), &slots[12 * (n + k)]))
      return false;
    // The mark sits on the real part of each element by itself, so a complex list may hold
    // unmarked elements.
    if (!is_zero(&slots[12 * (n + k)])) slots[12 * k] |= 0x80;
  }
  uint32_t handle = var_alloc(static_cast<uint32_t>(slots.size()));
  // Handle 0 means that no block was given.
  if (!handle) return false;
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!slots.empty()) std::memcpy(var_work_block_ptr(handle), slots.data(), slots.size());
  // 0xA0 includes the 0x80 complex mark, here for the list as a whole.
  out.b[0] = complex ? 0xA0 : kValListKind;
  // The count is stored in 16 bits, low byte first: 300 becomes 2C 01.
  out.b[2] = static_cast<uint8_t>(n), out.b[3] = static_cast<uint8_t>(n >> 8);
  // From here the block is reached only through the value, and whoever receives the value has to
  // see to its release, as list_calls_sort does.
  listref_set_handle(out, handle);
  return true;
}

// The table is built on the first call and kept for the rest of the run. The number in an entry
// must cover the highest argument index its lambda reads.
const std::map<std::string, MemCall>& mem_item_calls() {
  static const std::map<std::string, MemCall> table = {
      // set_item_byte "NAME" OFFSET VALUE: one byte of an item of "main"
      // changed in place, as an imported memory file may hold it.
      {"set_item_byte",
       {3, [](Args& a) {
          MmItemInfo info;
          int c = mm_find_item("main", str(a[0]), &info);
          // The offset counts from the start of the item's data and must be below its size: a
          // 16-byte item takes 0 to 15. Without the test the write would land in whatever follows
          // the item.
          if (c == 0 && num(a[1]) < info.size) mm_area()[info.data + num(a[1])] = u8(a[2]);
          // A missing item and an offset past the end give the same code, VAR_NO_ITEM.
          return code(c ? VAR_NO_ITEM : num(a[1]) < info.size ? 0 : VAR_NO_ITEM);
        }}},
      // names
      {"var_list_item_name",
       {2, [](Args& a) {
          char name[9];
          var_list_item_name(u8(a[0]), u8(a[1]), fresh_name(name));
          return code(0) + name_text(name);
        }}},
      {"var_companion_name",
       {1, [](Args& a) {
          char name[9] = {};
          // The name is printed only for code 0.
          int c = var_companion_name(str(a[0]), name);
          return code(c) + (c ? "" : name_text(name));
        }}},
      {"var_mat_item_name",
       {1, [](Args& a) { char n[9]; return code(0) + name_text(var_mat_item_name(u8(a[0]), fresh_name(n))); }}},
      {"var_vct_item_name",
       {1, [](Args& a) { char n[9]; return code(0) + name_text(var_vct_item_name(u8(a[0]), fresh_name(n))); }}},
      {"var_matvct_item_name",
       {2, [](Args& a) {
          char n[9];
          return code(0) + name_text(var_matvct_item_name(u8(a[0]), i32(a[1]), fresh_name(n)));
        }}},
      // list reading
      {"var_list_dim", {2, [](Args& a) { return code(static_cast<int>(var_list_dim(u8(a[0]), u8(a[1])))); }}},
      {"var_list_is_real", {2, [](Args& a) { return code(var_list_is_real(u8(a[0]), u8(a[1]))); }}},
      {"var_list_get",
       {3, [](Args& a) {
          CalcValue v;
          // The fill makes bytes that the call leaves alone visible: if only the real half were
          // written, the output would end in 24 f digits.
          std::memset(v.b, 0xFF, sizeof v.b);
          int c = var_list_get(u8(a[0]), u8(a[1]), num(a[2]), &v);
          return code(c) + (c ? "" : value_text(v));
        }}},
      {"var_list_read_range",
       {4, [](Args& a) {
          // Caps the buffers whatever count is asked for; the capped number is also what the call
          // gets, so 5000 asks for 1000.
          uint32_t m = std::min<uint32_t>(num(a[3]), 1000);
          // The spare element keeps the buffers non-empty, and their pointers usable, when the
          // count is 0.
          std::vector<CalcValue> out(m + 1);
          std::vector<uint8_t> re(12 * m + 12), im(12 * m + 12);
          int n = var_list_read_range(u8(a[0]), u8(a[1]), num(a[2]), m, out.data(), re.data(), im.data());
          std::string s = code(n);
          // The result is used as the number of values read, so zero or a negative result prints
          // no value; the separate real and imaginary buffers are not printed.
          for (int k = 0; k < n; ++k) s += value_text(out[k]);
          return s;
        }}},
      {"var_list_read_header",
       {1, [](Args& a) {
          char name[9];
          uint32_t n = var_list_read_header(u8(a[0]), name);
          return code(static_cast<int>(n)) + name_text(name);
        }}},
      {"var_list_find_by_name", {1, [](Args& a) { return code(var_list_find_by_name(str(a[0]))); }}},
      {"var_list_sole_complex", {1, [](Args& a) { return code(static_cast<int>(var_list_sole_complex(num(a[0])))); }}},
      // companions and DCLIST items
      {"var_list_companion_find",
       {2, [](Args& a) {
          int found = 0;
          int c = var_list_companion_find(u8(a[0]), u8(a[1]), &found);
          return code(c) + (c ? "" : kv("found", found));
        }}},
      {"var_list_companion_get",
       {3, [](Args& a) {
          uint8_t v = 0;
          int c = var_list_companion_get(u8(a[0]), u8(a[1]), num(a[2]), &v);
          return code(c) + (c ? "" : kv("code", v));
        }}},
      {"var_list_companion_size",
       {1, [](Args& a) { return code(static_cast<int>(var_list_companion_size(u8(a[0])))); }}},
      {"var_dclist_find",
       {1, [](Args& a) {
          int found = 0;
          int c = var_dclist_find(u8(a[0]), &found);
          return code(c) + (c ? "" : kv("found", found));
        }}},
      {"var_dclist_get",
       {2, [](Args& a) {
          uint8_t v = 0;
          int c = var_dclist_get(u8(a[0]), num(a[1]), &v);
          return code(c) + (c ? "" : kv("code", v));
        }}},
      {"var_list_companion_create",
       {3, [](Args& a) { return code(var_list_companion_create(u8(a[0]), u8(a[1]), num(a[2]))); }}},
      {"var_dclist_create", {2, [](Args& a) { return code(var_dclist_create(u8(a[0]), num(a[1]))); }}},
      {"var_list_companion_set",
       {4, [](Args& a) { return code(var_list_companion_set(u8(a[0]), u8(a[1]), num(a[2]), u8(a[3]))); }}},
      {"var_dclist_set", {3, [](Args& a) { return code(var_dclist_set(u8(a[0]), num(a[1]), u8(a[2]))); }}},
      {"var_list_companion_fill", {2, [](Args& a) { return code(var_list_companion_fill(u8(a[0]), u8(a[1]))); }}},
      {"var_list_companion_set_flag",
       {2, [](Args& a) { return code(var_list_companion_set_flag(u8(a[0]), u8(a[1]))); }}},
      {"var_list_companion_delete", {2, [](Args& a) { return code(var_list_companion_delete(u8(a[0]), u8(a[1]))); }}},
      {"var_companion_delete_by_name", {1, [](Args& a) { return code(var_companion_delete_by_name(str(a[0]))); }}},
      {"var_dclist_delete_all", {0, [](Args&) { return code(var_dclist_delete_all()); }}},
      {"var_list_companion_growth",
       {3, [](Args& a) {
          uint32_t bytes = 0;
          int c = var_list_companion_growth(u8(a[0]), u8(a[1]), num(a[2]), &bytes);
          return code(c) + (c ? "" : kv("bytes", bytes));
        }}},
      // whole lists
      {"var_list_create", {3, [](Args& a) { return code(var_list_create(u8(a[0]), u8(a[1]), num(a[2]))); }}},
      {"var_list_ensure", {3, [](Args& a) { return code(var_list_ensure(u8(a[0]), u8(a[1]), num(a[2]))); }}},
      {"var_list_fill_create",
       {4, [](Args& a) {
          // The lambda runs before with_value returns, so capturing the arguments by reference is
          // enough.
          return with_value(a[0], [&](const CalcValue* v) {
            return code(var_list_fill_create(v, u8(a[1]), u8(a[2]), num(a[3])));
          });
        }}},
      {"var_list_store_value",
       {3, [](Args& a) {
          ListRef v;
          // The explicit string is needed because both returns of the lambda must have the same
          // type.
          if (!mem_list_value(a[0], v)) return std::string(kBadValue);
          int c = var_list_store_value(&v, u8(a[1]), u8(a[2]));
          return code(c);
        }}},
      {"var_list_delete", {2, [](Args& a) { return code(var_list_delete(u8(a[0]), u8(a[1]))); }}},
      {"var_list_copy",
       {4, [](Args& a) { return code(var_list_copy(u8(a[0]), u8(a[1]), u8(a[2]), i32(a[3]))); }}},
      {"var_list_companion_copy",
       {4, [](Args& a) { return code(var_list_companion_copy(u8(a[0]), u8(a[1]), u8(a[2]), u8(a[3]))); }}},
      {"var_list_copy_unnamed_to_statv", {0, [](Args&) { return code(var_list_copy_unnamed_to_statv()); }}},
      {"var_list_write_header", {2, [](Args& a) { return code(var_list_write_header(u8(a[0]), str(a[1]))); }}},
      {"var_list_clear_name", {1, [](Args& a) { return code(var_list_clear_name(u8(a[0]))); }}},
      // elements
      {"var_list_store_element",
       {4, [](Args& a) {
          // The value is the last argument here and the first in var_list_insert_element; each
          // entry follows the parameter order of the function it calls.
          return with_value(a[3], [&](const CalcValue* v) {
            return code(var_list_store_element(u8(a[0]), u8(a[1]), num(a[2]), v));
          });
        }}},
      {"var_list_insert_element",
       {4, [](Args& a) {
          return with_value(a[0], [&](const CalcValue* v) {
            return code(var_list_insert_element(v, u8(a[1]), u8(a[2]), num(a[3])));
          });
        }}},
      {"var_list_delete_element", {2, [](Args& a) { return code(var_list_delete_element(u8(a[0]), num(a[1]))); }}},
      // sorting: ORDER NUMBER1 LIST1 NUMBER2 LIST2 (the second pair may be null null)
      {"var_list_sort", {5, list_calls_sort}},
      // matrices
      {"var_mat_dims",
       {2, [](Args& a) {
          // Both dimensions are printed whatever the code is, so they start at 0 to give a defined
          // line if the call does not set them.
          uint32_t r = 0, c = 0;
          int rc = var_mat_dims(u8(a[0]), &r, &c, i32(a[1]));
          return code(rc) + kv("rows", r) + kv("columns", c);
        }}},
      {"var_mat_get",
       {4, [](Args& a) {
          CalcValue v;
          std::memset(v.b, 0xFF, sizeof v.b);
          int c = var_mat_get(u8(a[0]), &v, num(a[1]), num(a[2]), i32(a[3]));
          return code(c) + (c ? "" : value_text(v));
        }}},
      {"var_mat_store_element",
       {5, [](Args& a) {
          return with_value(a[3], [&](const CalcValue* v) {
            return code(var_mat_store_element(u8(a[0]), num(a[1]), num(a[2]), v, i32(a[4])));
          });
        }}},
      {"var_mat_create",
       {4, [](Args& a) { return code(var_mat_create(u8(a[0]), num(a[1]), num(a[2]), i32(a[3]))); }}},
      {"var_mat_create_vector",
       {3, [](Args& a) { return code(var_mat_create_vector(u8(a[0]), num(a[1]), num(a[2]))); }}},
      {"var_mat_ensure",
       {4, [](Args& a) { return code(var_mat_ensure(u8(a[0]), num(a[1]), num(a[2]), i32(a[3]))); }}},
      {"var_mat_copy",
       {4, [](Args& a) { return code(var_mat_copy(u8(a[0]), i32(a[1]), u8(a[2]), i32(a[3]))); }}},
      {"var_mat_ans_to_vector", {0, [](Args&) { return code(var_mat_ans_to_vector()); }}},
      {"var_mat_ans_size", {1, [](Args& a) { return code(static_cast<int>(var_mat_ans_size(i32(a[0])))); }}},
      {"var_mat_store_ans_dims", {2, [](Args& a) { return code(var_mat_store_ans_dims(num(a[0]), num(a[1]))); }}},
      {"var_mat_delete_ans", {0, [](Args&) { return code(var_mat_delete_ans()); }}},
      {"var_vct_delete", {1, [](Args& a) { return code(var_vct_delete(u8(a[0]))); }}},
      {"var_mat_insert_row", {3, [](Args& a) { return code(var_mat_insert_row(u8(a[0]), num(a[1]), i32(a[2]))); }}},
      {"var_mat_insert_column",
       {3, [](Args& a) { return code(var_mat_insert_column(u8(a[0]), num(a[1]), i32(a[2]))); }}},
      {"var_mat_delete_row", {3, [](Args& a) { return code(var_mat_delete_row(u8(a[0]), num(a[1]), i32(a[2]))); }}},
      {"var_mat_delete_column",
       {3, [](Args& a) { return code(var_mat_delete_column(u8(a[0]), num(a[1]), i32(a[2]))); }}},
      {"var_mat_set_dims", {2, [](Args& a) { return code(var_mat_set_dims(num(a[0]), num(a[1]))); }}},
      {"var_mat_sole_complex",
       {2, [](Args& a) {
          uint32_t r = 0, c = 0;
          int one = var_mat_sole_complex(num(a[0]), num(a[1]), &r, &c);
          // Nonzero means found here, the reverse of the calls where 0 is success, so the position
          // is printed for a nonzero result.
          return code(one) + (one ? kv("row", r) + kv("column", c) : "");
        }}},
      {"var_mat_siml_backup", {1, [](Args& a) { return code(var_mat_siml_backup(i32(a[0]))); }}},
      {"stat_delete_matrix", {1, [](Args& a) { return code(stat_delete_matrix(u8(a[0]))); }}},
      // statistics results
      {"var_stat_result_ref",
       {0, [](Args&) {
          int command = 0, o1 = 0, o2 = 0;
          int n = var_stat_result_ref(&command, &o1, &o2);
          return code(n) + " command=" + code(command) + " option1=" + code(o1) + " option2=" + code(o2);
        }}},
      {"var_stat_result_index",
       {4, [](Args& a) { return code(var_stat_result_index(i32(a[0]), i32(a[1]), i32(a[2]), i32(a[3]))); }}},
      {"var_stat_result_value",
       {1, [](Args& a) {
          // Unlike var_mat_get, the value is printed even with an error code, so it starts as
          // zeros.
          CalcValue v = {};
          int c = var_stat_result_value(i32(a[0]), &v);
          return code(c) + value_text(v);
        }}},
      {"var_stat_result_store",
       {5, [](Args& a) {
          return code(var_stat_result_store(u8(a[0]), i32(a[1]), i32(a[2]), i32(a[3]), num(a[4])));
        }}},
      {"var_statv_store",
       {2, [](Args& a) {
          return with_value(a[0], [&](const CalcValue* v) { return code(var_statv_store(v, num(a[1]))); });
        }}},
      {"var_statv_delete", {0, [](Args&) { var_statv_delete(); return code(0); }}},
      {"var_statv0_delete", {0, [](Args&) { var_statv0_delete(); return code(0); }}},
      {"var_statv1_delete", {0, [](Args&) { var_statv1_delete(); return code(0); }}},
      {"var_statv_keep_answer", {0, [](Args&) { return code(var_statv_keep_answer()); }}},
      {"var_stat_list_recreate",
       {3, [](Args& a) { return code(var_stat_list_recreate(u8(a[0]), u8(a[1]), num(a[2]))); }}},
  };
  return table;
}
