// Replays 500 random operation scripts of sheet_model.py through the cell
// store and compares each step's result and the sheet item's bytes in main
// memory with the model's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace fs = std::filesystem;

namespace {
// Turns pairs of hex digits into bytes. "-" stands for no bytes, since an empty field could not be
// read with >>. An odd last digit is dropped: "0a1" gives the single byte 0x0a.
std::vector<uint8_t> from_hex(const std::string& s) {
  std::vector<uint8_t> out;
  if (s == "-") return out;
  for (size_t i = 0; i + 1 < s.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return out;
}

// Lower case, high digit first: results are compared with the model's as strings, so the spelling
// must match exactly.
std::string to_hex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += digits[p[i] >> 4], s += digits[p[i] & 15];
  return s;
}

// A null pointer gives "none" and an empty text gives "", so the two stay distinct.
std::string text_result(const char* text) {
  return text ? to_hex(reinterpret_cast<const uint8_t*>(text), std::strlen(text)) : "none";
}

// Runs one operation; its result as the model writes it.
std::string run(const std::string& op) {
  std::istringstream in(op);
  std::string name;
  int c = 0, r = 0;
  in >> name >> c >> r;
  if (name == "store") {
    std::string hex;
    in >> hex;
    std::vector<uint8_t> v = from_hex(hex);
    // The store can clear a mark bit in the caller's value, so it gets a writable copy.
    return std::to_string(sheet_store_cell("", c, r, v.data()));
  }
  if (name == "delete") {
    int count = 0;
    in >> count;
    sheet_delete_cells("", c, r, count);
    // The call's effect is checked only through the item's bytes, so the result is fixed.
    return "0";
  }
  if (name == "extra") {
    int kind = 0;
    std::string hex;
    in >> kind >> hex;
    std::vector<uint8_t> text = from_hex(hex);
    // The hex carries no terminator; "-" thus becomes an empty string.
    text.push_back(0);
    return std::to_string(sheet_store_cell_extra(nullptr, "", c, r, reinterpret_cast<const char*>(text.data()), kind));
  }
  if (name == "delextra") {
    int kind = 0;
    in >> kind;
    return std::to_string(sheet_delete_cell_extra(nullptr, "", c, r, kind));
  }
  // Argument order differs between calls: here column, name, row; fetch takes the row before the
  // column.
  if (name == "mark") return std::to_string(sheet_set_error_mark(c, "", r));
  if (name == "attr") {
    int v = 0;
    in >> v;
    return std::to_string(sheet_set_cell_attr("", c, r, v));
  }
  if (name == "fetch") {
    uint8_t v[12];
    // A failed fetch leaves v unset, so its bytes are printed only on success.
    return sheet_fetch_cell("", r, c, v) ? "1 " + to_hex(v, 12) : "0";
  }
  if (name == "string") return text_result(sheet_cell_string(c, "", r));
  if (name == "text") return text_result(sheet_cell_text(c, "", r));
  return "unknown op";
}

TEST(SheetModel, RandomScriptsMatchTheModelAfterEveryStep) {
  fs::path out = fs::temp_directory_path() / ("orv-sheet-model-" + std::to_string(getpid()) + ".txt");
  std::string cmd = "python3 '" + (fs::path(ORV_SOURCE_DIR) / "tests/sheet/sheet_model.py").string() + "' 118 500 '" +
                    out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out);
  int scripts = 0, step = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == "new") {
      ++scripts, step = 0;
      // Each script starts from empty variables, then opens a sheet so that the item lookup
      // succeeds from the first step.
      var_reset_all();
      char name[16] = {};
      ASSERT_NE(sheet_open(name), nullptr);
      continue;
    }
    ++step;
    // For "fetch 1 2 | 0 | 01" the bars are at 9 and 13, so the result is the one character at 12.
    size_t bar1 = line.find(" | "), bar2 = line.rfind(" | ");
    ASSERT_NE(bar1, bar2) << line;
    const std::string op = line.substr(0, bar1), result = line.substr(bar1 + 3, bar2 - bar1 - 3);
    const std::string item = line.substr(bar2 + 3);
    ASSERT_EQ(run(op), result) << "script " << scripts << " step " << step << ": " << op;
    // Looked up again after every operation, because a change can move or resize the item.
    MmItemInfo info;
    ASSERT_EQ(mm_find_item("@SSHEET", "SHEET", &info), MM_OK);
    ASSERT_EQ(to_hex(mm_area() + info.data, info.size), item) << "script " << scripts << " step " << step << ": " << op;
  }
  // Catches empty or shortened output, which the loop alone would pass.
  EXPECT_EQ(scripts, 500);
  fs::remove(out);
}
}  // namespace
