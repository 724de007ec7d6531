// The lines of the viewer's two lists: folders with their sizes and item
// counts, items with their type names and sizes.
#include <cstdio>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/testmenu/varmgr/varmgr.h"
#include "registry/error_codes.h"

namespace {
constexpr char kLastFolder[] = "@APLWORK";
constexpr char kLocalFolders[] = "@LOCAL";

// Type names by item type, as one table; every other type is "UDEF".
struct TypeName {
  uint8_t type;
  char name[5];
};
constexpr TypeName kTypeNames[] = {
    {129, "REAL"}, {130, "CMLX"}, {131, "INTG"}, {132, "FLOT"}, {133, " STR"}, {134, "EXPR"}, {137, "FILE"},
    {138, "LIST"}, {139, "VECT"}, {140, " MAT"}, {146, "TREE"}, {199, "PRGM"}, {200, "FUNC"}, {205, "PICT"},
    {206, " MEM"}, {207, " EXE"}, {208, "GMEM"}, {209, " G3D"}, {211, "CONT"}, {212, " GEO"}, {213, " REG"},
};

// The name of 8 bytes, cut at its first 0.
void put_name(char* line, const uint8_t* name) {
  for (int i = 0; i < 8 && name[i]; ++i) line[i] = static_cast<char>(name[i]);
}

// A number right-aligned to end at byte `last` of the line.
void put_right(char* line, uint32_t value, int last) {
  char digits[12];
  const int n = std::snprintf(digits, sizeof digits, "%u", value);
  for (int k = 0; k < n && last - k >= 0; ++k) line[last - k] = digits[n - 1 - k];
}

char* blank_line(char* buffer, int index) {
  char* line = buffer + index * kTestLineBytes;
  std::memset(line, ' ', kTestLineBytes);
  return line;
}
}  // namespace

void test_type_name(uint8_t type, char* out) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) {
      std::memcpy(out, t.name, 4);
      return;
    }
  std::memcpy(out, "UDEF", 4);
}

int test_folder_lines(char* buffer) {
  MmName last, local;
  mm_pad_name(kLastFolder, &last);
  mm_pad_name(kLocalFolders, &local);
  const uint8_t* area = mm_area();
  int count = 0;
  // Folder entries lie from index 147 (lowest address) up to index 1, and
  // their item tables rise in that order.
  for (uint32_t i = kMmFolderCount; i >= 1 && count < kTestFolderLines - 1; --i) {
    const uint8_t* name = area + mm_folder_entry_offset(i);
    const bool is_last = std::memcmp(name, last.b, 8) == 0;
    if (name[0] && std::memcmp(name, local.b, 6) != 0) {
      const uint32_t table = mm_folder_table(i);
      const uint32_t end = is_last || i == 1 ? mm_read32(kMmWordUsedEnd) : mm_folder_table(i - 1);
      char* line = blank_line(buffer, count++);
      put_name(line, name);
      put_right(line, end >= table ? end - table : 0, 14);
      put_right(line, mm_folder_count(i), 20);
    }
    if (is_last) break;
  }
  blank_line(buffer, count)[0] = 0;
  return count;
}

int test_item_lines(const char* folder, char* buffer) {
  uint32_t index = 0;
  if (mm_find_folder(folder, &index) != MM_OK || mm_folder_count(index) > kTestItemsMax) {
    err_report(ERR_MEMORY);
    return ERR_MEMORY;
  }
  const uint32_t count = mm_folder_count(index);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t entry = mm_folder_table(index) + k * kMmItemEntrySize;
    char* line = blank_line(buffer, static_cast<int>(k));
    put_name(line, mm_area() + entry);
    test_type_name(mm_area()[entry + 16], line + 11);
    put_right(line, mm_read32(entry + 12) + kMmItemEntrySize, 20);
  }
  blank_line(buffer, static_cast<int>(count))[0] = 0;
  return 0;
}
