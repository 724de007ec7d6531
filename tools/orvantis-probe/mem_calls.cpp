/*
 * Runs one storage call written as text, such as `mm_find_folder "A"`, and gives back one printed
 * line. The text is split into a name and typed arguments, the name is looked up through a list of
 * tables, and the argument count is checked before the entry's function runs. That function
 * converts the arguments, calls the storage layer and formats its code and out-values. Further
 * tables can join the list and are searched after the built-in ones. Once a call has run, the
 * memory image is reported as written, whatever code the call returned.
 */
#include "tools/orvantis-probe/mem_calls.h"
#include "tools/orvantis-probe/mem_call_args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"

// No zero padding: 255 gives `0xff`. The longest result is ten characters and a terminator, which
// fits the buffer.
std::string hex32(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%x", v);
  return b;
}

namespace {
// Reads the name up to the first space, then one argument per pass: a quoted text, a value with
// its kind word, `null` or an integer. For example `mm_rename_folder "A" "B{43}"` gives the name
// and two texts, `A` and `BC`. On false, name and args may be partly filled and must not be used.
bool parse_call(const std::string& s, std::string& name, Args& args) {
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && s[i] == ' ') ++i;
  };
  skip();
  while (i < s.size() && s[i] != ' ') name += s[i++];
  // Spaces are skipped before each end test, so trailing spaces end the loop instead of starting
  // an empty argument. No space is needed after a closing quote: `"a""b"` is two arguments.
  for (skip(); i < s.size(); skip()) {
    Arg a;
    if (s[i] == '"') {
      a.text = true;
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // A byte is written as `{`, two hex digits and `}`, so the closing brace must be three
        // places on; the range test comes first because the text may end inside the escape.
        if (s[i] == '{') {
          if (i + 3 >= s.size() || s[i + 3] != '}') return false;
          char* end = nullptr;
          std::string hex = s.substr(i + 1, 2);
          long v = std::strtol(hex.c_str(), &end, 16);
          // A character strtol could not use is left at end, so `{G1}` or `{1G}` rejects the whole
          // call.
          if (*end) return false;
          // `{00}` stores a real zero byte. An argument passed with src() keeps what follows it,
          // while a name passed with str() ends there for the callee.
          a.bytes += static_cast<char>(v);
          // Moves onto the closing brace; the loop's own step then passes it.
          i += 3;
        } else {
          a.bytes += s[i];
        }
      }
      // The text ran out before a closing quote. Without this test the step below would move past
      // the end.
      if (i >= s.size()) return false;
      ++i;
    } else {
      std::string word;
      while (i < s.size() && s[i] != ' ') word += s[i++];
      // Tested before `null` and the numbers, since a kind word decides how many of the following
      // words belong to this argument.
      if (mem_value_kind(word)) {
        // A value in the probe's value syntax takes its following words.
        a.value.push_back(word);
        // Gives an empty word at the end of the call, which the check after the reads turns into a
        // failure.
        auto next = [&] {
          std::string w;
          skip();
          while (i < s.size() && s[i] != ' ') w += s[i++];
          return w;
        };
        if (word == "R") a.value.push_back(next());
        if (word == "C") a.value.push_back(next()), a.value.push_back(next());
        // The count says how many words follow: `L 3 1 2 3` is kept as five words, kind and count
        // included. For `Lc` each `re,im` pair is a single word, so `Lc 2 1,0 0,1` is kept as
        // four.
        if (word == "L" || word == "Lc") {
          std::string count = next();
          char* end = nullptr;
          long n = std::strtol(count.c_str(), &end, 10);
          // The count is bounded to 0 to 999 before the loop uses it; `L 0` is accepted and takes
          // no further words.
          if (count.empty() || *end || n < 0 || n > 999) return false;
          a.value.push_back(count);
          for (long k = 0; k < n; ++k) a.value.push_back(next());
        }
        // Catches values cut short, such as `C 1` with no imaginary part.
        for (const auto& w : a.value)
          if (w.empty()) return false;
      } else if (word == "null") {
        a.null = true;
      } else {
        char* end = nullptr;
        // Base 0 lets the prefix choose: `16`, `0x10` and `020` are all sixteen. A negative number
        // is kept here, but num() wraps it to 32 bits, so -1 arrives as 0xffffffff.
        a.number = std::strtoll(word.c_str(), &end, 0);
        if (word.empty() || *end) return false;
      }
    }
    args.push_back(a);
  }
  // A blank call gets this far with no name and is refused here.
  return !name.empty();
}

// The first member of an entry is its argument count, which mem_call compares before running it,
// so the functions index their arguments unchecked; keep the two in step when changing an entry.
// Argument kinds are not compared: a text where a number is wanted counts as 0, and a number where
// a name is wanted gives an empty name. Results usually start with the returned code.
const std::map<std::string, MemCall>& calls() {
  static const std::map<std::string, MemCall> table = {
      {"set32", {2, [](Args& a) { mm_write32(num(a[0]), num(a[1])); return code(0); }}},
      {"set8", {2, [](Args& a) { mm_area()[num(a[0])] = static_cast<uint8_t>(num(a[1])); return code(0); }}},
      {"set_item_flags",
       {3, [](Args& a) {
          MmItemInfo info;
          int c = mm_find_item(str(a[0]), str(a[1]), &info);
          // The entry offset is used only after a successful find. The flag byte is written
          // straight into the area at offset 17 of the item's entry, bypassing the item functions.
          if (c == 0) mm_area()[info.entry + 17] = static_cast<uint8_t>(num(a[2]));
          return code(c);
        }}},
      {"set_folder_flags",
       {2, [](Args& a) {
          uint32_t i = 0;
          int c = mm_find_folder(str(a[0]), &i);
          // As for items, but the folder's flag byte is at offset 14 of its entry, located from
          // the folder index.
          if (c == 0) mm_area()[mm_folder_entry_offset(i) + 14] = static_cast<uint8_t>(num(a[1]));
          return code(c);
        }}},
      {"mm_format", {0, [](Args&) { return code(mm_format()); }}},
      {"mm_free_space", {0, [](Args&) { return code(0) + kv("free", mm_free_space()); }}},
      {"mm_find_folder",
       {1, [](Args& a) {
          uint32_t i = 0;
          int c = mm_find_folder(str(a[0]), &i);
          return code(c) + (c ? "" : kv("index", i));
        }}},
      {"mm_folder_by_index",
       {1, [](Args& a) {
          uint32_t e = 0;
          int c = mm_folder_by_index(num(a[0]), &e);
          return code(c) + (c ? "" : kv("entry", e));
        }}},
      {"mm_create_folder",
       {1, [](Args& a) {
          uint32_t i = 0;
          int c = mm_create_folder(str(a[0]), &i);
          return code(c) + (c ? "" : kv("index", i));
        }}},
      {"mm_delete_folder", {1, [](Args& a) { return code(mm_delete_folder(str(a[0]))); }}},
      {"mm_rename_folder", {2, [](Args& a) { return code(mm_rename_folder(str(a[0]), str(a[1]))); }}},
      {"mm_find_item",
       {2, [](Args& a) {
          MmItemInfo info;
          int c = mm_find_item(str(a[0]), str(a[1]), &info);
          // The details are printed only for code 0; otherwise the line carries the code alone.
          if (c) return code(c);
          return code(c) + kv("folder", info.folder_index) + kv("index", info.item_index) + kv("data", info.data) +
                 kv("size", info.size) + kv("type", info.type) + kv("flags", info.flags);
        }}},
      {"mm_write_item",
       {5, [](Args& a) {
          // The size argument also sets the minimum length of the source: size 8 with `"abc"`
          // passes `abc` and five zero bytes. A longer text is not cut, and `null` stays a null
          // pointer.
          return code(mm_write_item(str(a[0]), str(a[1]), static_cast<uint8_t>(num(a[2])), num(a[3]),
                                    src(a[4], num(a[3]))));
        }}},
      {"mm_copy_item",
       {4, [](Args& a) { return code(mm_copy_item(str(a[0]), str(a[1]), str(a[2]), str(a[3]))); }}},
      {"mm_move_item",
       {4, [](Args& a) { return code(mm_move_item(str(a[0]), str(a[1]), str(a[2]), str(a[3]))); }}},
      {"mm_rename_item", {3, [](Args& a) { return code(mm_rename_item(str(a[0]), str(a[1]), str(a[2]))); }}},
      {"mm_delete_item", {2, [](Args& a) { return code(mm_delete_item(str(a[0]), str(a[1]))); }}},
      {"mm_insert_bytes",
       {5, [](Args& a) {
          return code(mm_insert_bytes(str(a[0]), str(a[1]), num(a[2]), num(a[3]), src(a[4], num(a[3]))));
        }}},
      {"mm_overwrite_bytes",
       {5, [](Args& a) {
          return code(mm_overwrite_bytes(str(a[0]), str(a[1]), num(a[2]), num(a[3]), src(a[4], num(a[3]))));
        }}},
      {"mm_remove_bytes",
       {4, [](Args& a) { return code(mm_remove_bytes(str(a[0]), str(a[1]), num(a[2]), num(a[3]))); }}},
      {"mm_read_notr_bytes",
       {3, [](Args& a) {
          std::string out(num(a[2]) < kMmSize ? num(a[2]) : 0, '\0');
          int c = mm_read_notr_bytes(str(a[0]), num(a[1]), num(a[2]), out.data());
          return code(c) + (c ? "" : " data=" + mem_quote(out));
        }}},
      {"mm_check",
       {0, [](Args&) {
          uint32_t i = 0;
          int c = mm_check(&i);
          // The reverse of the other calls: the index is printed when the code is not zero.
          return code(c) + (c ? kv("index", i) : "");
        }}},
      {"mm_reserve_top_block",
       {0, [](Args&) {
          uint32_t slot = mm_reserve_top_block();
          // Slot 0 means no block was reserved and prints as `none` instead of a code.
          return slot ? code(0) + kv("slot", slot) : std::string("none");
        }}},
      {"var_error_code", {1, [](Args& a) { return code(var_error_code(static_cast<int>(a[0].number))); }}},
      {"var_kind_of_type", {1, [](Args& a) { return code(var_kind_of_type(static_cast<uint8_t>(num(a[0])))); }}},
      {"var_type_of_kind", {1, [](Args& a) { return code(var_type_of_kind(static_cast<uint8_t>(num(a[0])))); }}},
      {"var_create_item",
       {4, [](Args& a) {
          return code(var_create_item(static_cast<uint8_t>(num(a[0])), str(a[1]), num(a[2]), src(a[3], num(a[2]))));
        }}},
      {"var_create_in_folder",
       {4, [](Args& a) { return code(var_create_in_folder(str(a[0]), str(a[1]), num(a[2]), src(a[3], num(a[2])))); }}},
      {"var_find_by_kind",
       {2, [](Args& a) {
          uint32_t size = 0;
          int c = var_find_by_kind(static_cast<uint8_t>(num(a[0])), str(a[1]), &size);
          return code(c) + (c ? "" : kv("size", size));
        }}},
      {"var_find_kind_data",
       {2, [](Args& a) {
          uint32_t size = 0, data = 0;
          int c = var_find_kind_data(static_cast<uint8_t>(num(a[0])), str(a[1]), &size, &data);
          return code(c) + (c ? "" : kv("size", size) + " data=" + hex32(data));
        }}},
      {"var_find_named",
       {2, [](Args& a) {
          uint32_t size = 0;
          int c = var_find_named(str(a[0]), str(a[1]), &size);
          return code(c) + (c ? "" : kv("size", size));
        }}},
      {"var_find_named_ex",
       {2, [](Args& a) {
          uint32_t size = 0, data = 0;
          int c = var_find_named_ex(str(a[0]), str(a[1]), &size, &data);
          return code(c) + (c ? "" : kv("size", size) + " data=" + hex32(data));
        }}},
      {"var_find_kind_by_prefix",
       {3, [](Args& a) {
          return code(var_find_kind_by_prefix(static_cast<uint8_t>(num(a[0])), str(a[1]),
                                              static_cast<int>(a[2].number)));
        }}},
      {"var_find_by_prefix",
       {3, [](Args& a) { return code(var_find_by_prefix(str(a[0]), str(a[1]), static_cast<int>(a[2].number))); }}},
      {"var_step_current", {1, [](Args& a) { return code(var_step_current(static_cast<int>(a[0].number))); }}},
      {"var_current_name",
       {0, [](Args&) {
          // Nine zeroed bytes leave a terminator after a name of up to eight characters.
          char name[9] = {};
          int c = var_current_name(name);
          return code(c) + (c ? "" : " name=" + mem_quote(name));
        }}},
      {"var_current_info",
       {0, [](Args&) {
          uint8_t kind = 0;
          uint32_t size = 0;
          int c = var_current_info(&kind, &size);
          return code(c) + (c ? "" : kv("kind", kind) + kv("size", size));
        }}},
      {"var_current_data",
       {0, [](Args&) {
          uint32_t size = 0, data = 0;
          int c = var_current_data(&size, &data);
          return code(c) + (c ? "" : kv("size", size) + " data=" + hex32(data));
        }}},
      {"var_read_current",
       {2, [](Args& a) {
          uint32_t size = 0;
          uint32_t k = num(a[0]), n = num(a[1]);
          // With a first argument of 0 the buffer is sized from the current item, not from the
          // second argument. If there is no size to get, it stays 0 and the buffer is empty.
          if (k == 0) var_current_info(nullptr, &size);
          std::string out(std::min<uint32_t>(k == 0 ? size : n, kMmSize), '\0');
          // The buffer was capped at kMmSize, so a larger count has to be refused before the read,
          // which would otherwise run past the buffer.
          if (k != 0 && n > kMmSize) return code(VAR_READ_PAST_END);
          int c = var_read_current(k, n, out.data());
          return code(c) + (c ? "" : " data=" + mem_quote(out));
        }}},
      {"var_write_current",
       {3, [](Args& a) { return code(var_write_current(num(a[0]), src(a[1], num(a[0])), num(a[2]))); }}},
      {"var_insert_into_current",
       {3, [](Args& a) { return code(var_insert_into_current(num(a[0]), num(a[1]), src(a[2], num(a[1])))); }}},
      {"var_remove_from_current", {2, [](Args& a) { return code(var_remove_from_current(num(a[0]), num(a[1]))); }}},
      {"var_write_item_bytes",
       {5, [](Args& a) {
          // The byte count is the last argument here, so the source is padded to the fifth
          // argument and not to the fourth.
          return code(var_write_item_bytes(static_cast<uint8_t>(num(a[0])), str(a[1]), src(a[2], num(a[4])),
                                           num(a[3]), num(a[4])));
        }}},
      {"var_write_named_bytes",
       {5, [](Args& a) {
          return code(var_write_named_bytes(str(a[0]), str(a[1]), src(a[2], num(a[4])), num(a[3]), num(a[4])));
        }}},
      {"var_insert_text_system",
       {4, [](Args& a) {
          return code(var_insert_text_system(str(a[0]), num(a[1]), num(a[2]), src(a[3], num(a[2]))));
        }}},
      {"var_insert_named_bytes",
       {5, [](Args& a) {
          return code(var_insert_named_bytes(str(a[0]), str(a[1]), num(a[2]), num(a[3]), src(a[4], num(a[3]))));
        }}},
      {"var_remove_item_bytes",
       {4, [](Args& a) {
          return code(var_remove_item_bytes(static_cast<uint8_t>(num(a[0])), str(a[1]), num(a[2]), num(a[3])));
        }}},
      {"var_delete", {2, [](Args& a) { return code(var_delete(static_cast<uint8_t>(num(a[0])), str(a[1]))); }}},
      {"var_delete_named", {2, [](Args& a) { return code(var_delete_named(str(a[0]), str(a[1]))); }}},
      {"var_clear_folder", {0, [](Args&) { return code(var_clear_folder()); }}},
      {"var_memory_usage",
       {0, [](Args&) {
          uint32_t total = 0, used = 0, free_bytes = 0;
          int c = var_memory_usage(&total, &used, &free_bytes);
          // The totals are printed whatever the code is; they start at 0 in case the call leaves
          // them unset.
          return code(c) + kv("total", total) + kv("used", used) + kv("free", free_bytes);
        }}},
      {"var_reset_all", {0, [](Args&) { return code(var_reset_all()); }}},
      {"var_alloc",
       {1, [](Args& a) {
          uint32_t h = var_alloc(num(a[0]));
          // A zero handle prints as `none`. Other handles print in hex, a form the number
          // arguments accept, so the result can be pasted into var_realloc or var_free.
          return h ? hex32(h) : std::string("none");
        }}},
      {"var_realloc",
       {2, [](Args& a) {
          uint32_t h = var_realloc(num(a[0]), num(a[1]));
          return h ? hex32(h) : std::string("none");
        }}},
      {"var_free", {1, [](Args& a) { var_free(num(a[0])); return code(0); }}},
      {"var_free_all", {0, [](Args&) { var_free_all(); return code(0); }}},
      {"var_pointer_kind", {1, [](Args& a) { return code(var_pointer_kind(num(a[0]))); }}},
      {"var_store_work_block",
       {5, [](Args& a) {
          // The source is padded to the fifth argument, the last value passed on; the third is a
          // separate number.
          return code(var_store_work_block(static_cast<uint8_t>(num(a[0])), str(a[1]), num(a[2]),
                                           src(a[3], num(a[4])), num(a[4])));
        }}},
      {"var_app_folder_create", {0, [](Args&) { var_app_folder_create(); return code(0); }}},
      {"var_app_folder_list",
       {1, [](Args& a) {
          uint8_t names[kFolderListRoom][8];
          int n = var_app_folder_list(num(a[0]), names);
          std::string out = code(n);
          for (int k = 0; k < n; ++k) {
            std::string name(reinterpret_cast<char*>(names[k]), 8);
            // A name field is eight bytes and may fill them all with no terminator. Copying
            // exactly eight and then cutting at the first zero handles both cases: `AB` and six
            // zeros gives `AB`, a full field keeps its eight characters.
            name.resize(std::strlen(name.c_str()));
            out += " " + mem_quote(name);
          }
          return out;
        }}},
      {"var_app_folder_reset", {1, [](Args& a) { return code(var_app_folder_reset(num(a[0]))); }}},
      {"var_folder_clear", {1, [](Args& a) { var_folder_clear(str(a[0])); return code(0); }}},
      {"var_rev2_room_ok", {1, [](Args& a) { return code(var_rev2_room_ok(num(a[0]))); }}},
      {"var_dyna_read",
       {0, [](Args&) {
          uint8_t rec[kDynaRecordSize] = {};
          int c = var_dyna_read(rec);
          // The record is binary, so the string is built with an explicit length; zero bytes
          // inside it do not end the output.
          return code(c) + (c ? "" : " data=" + mem_quote(std::string(reinterpret_cast<char*>(rec), sizeof rec)));
        }}},
      {"var_dyna_write",
       {1, [](Args& a) { return code(var_dyna_write(static_cast<const uint8_t*>(src(a[0], kDynaRecordSize)))); }}},
      {"var_dyna_write_default", {0, [](Args&) { return code(var_dyna_write_default()); }}},
  };
  return table;
}
}  // namespace

// Writes bytes in the notation parse_call reads, so a printed text can be passed back as an
// argument. The bytes 41, 00, 7B (hex) become `"A{00}{7B}"`.
std::string mem_quote(const std::string& bytes) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up do not turn negative and print as more than two hex
  // digits.
  for (unsigned char c : bytes) {
    // Braces and the quote are printable but have a meaning in the notation, so they are escaped
    // like control bytes.
    if (c >= 0x20 && c < 0x7F && c != '{' && c != '}' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "{%02X}", c);
      out += b;
    }
  }
  return out + "\"";
}

namespace {
// The tables of areas above storage, which only the probe links: each
// registers itself at start-up.
std::vector<const std::map<std::string, MemCall>*>& tables() {
  // Built on first use, so a table registered during static initialization finds the list ready
  // whatever order the source files are initialized in. The two built-in tables stand first.
  static std::vector<const std::map<std::string, MemCall>*> all{&calls(), &mem_item_calls()};
  return all;
}

// The first table with the name wins, so a registered call cannot replace a built-in one of the
// same name. The pointer stays good while the table lives, as map entries do not move when others
// are added.
const MemCall* find_call(const std::string& name) {
  for (const auto* table : tables()) {
    auto it = table->find(name);
    if (it != table->end()) return &it->second;
  }
  return nullptr;
}
}  // namespace

bool mem_register_calls(const std::map<std::string, MemCall>& table) {
  // Only the address is stored, so the table must outlive every later lookup; a static one does.
  tables().push_back(&table);
  // The constant result lets a registration be written as the initializer of a static variable.
  return true;
}

// Looks at the name alone; mem_call can still refuse the call for its argument count.
bool mem_call_known(const std::string& name) { return find_call(name) != nullptr; }

// False means the call was not run, and line then holds the reason. A storage error still returns
// true, with its code in the line, so callers who care about the outcome must read the line.
bool mem_call(const std::string& call, std::string& line) {
  std::string name;
  Args args;
  if (!parse_call(call, name, args)) {
    line = "cannot read the call: " + call;
    return false;
  }
  const MemCall* found = find_call(name);
  // The count must match exactly, as there are no optional arguments. This also protects the
  // argument accesses in the check that follows.
  if (!found || found->argc != args.size()) {
    line = "unknown call or wrong number of arguments: " + call;
    return false;
  }
  // These two calls take a raw offset, so it is checked before they run. set32 covers four bytes,
  // which makes kMmSize - 4 its last valid offset; for set8 it is kMmSize - 1. A new call that
  // writes by offset needs its own test here.
  if ((name == "set32" && num(args[0]) > kMmSize - 4) || (name == "set8" && num(args[0]) >= kMmSize)) {
    line = "offset outside main memory: " + call;
    return false;
  }
  // For example, a folder found at index 2 gives `mm_find_folder -> 0 index=2`.
  line = name + " -> " + found->run(args);
  // Some calls edit the image by hand (set8, the flag setters).
  mm_image_written();
  return true;
}
