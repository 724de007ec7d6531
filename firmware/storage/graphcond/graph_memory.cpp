// The graph memories "GMEM"n of "@GRAPH", the view-window memories "VMEM"n
// of "main" and the Table range's default.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/graphcond/gcnd_internal.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
constexpr char kGraphFolder[] = "@GRAPH";
constexpr int kFunctions = 20;
// The SETUP bytes a graph memory keeps, in their order.
constexpr SetupByte kKeptSetup[16] = {SETUP_GRAPH_TYPE,  SETUP_DRAW_TYPE,  SETUP_GRAPH_FUNC,     SETUP_DUAL_SCREEN,
                                      SETUP_SIMUL_GRAPH, SETUP_DERIVATIVE, SETUP_SKETCH_LINE,    SETUP_BACKGROUND,
                                      SETUP_ANGLE,       SETUP_COMPLEX,    SETUP_COORD,          SETUP_GRID,
                                      SETUP_AXES,        SETUP_LABEL,      SETUP_DISPLAY_FORMAT, SETUP_INEQ_TYPE};

std::string numbered(const char* stem, uint32_t n) { return stem + std::to_string(n); }

// Bytes of function n's text as the function list reads it: before its 0,
// two-byte tokens whole, within its item; a lead byte whose second byte
// would be the item's last is dropped (the 0 put behind the copy would make
// it another token).
uint32_t text_length(int n) {
  const uint8_t* text = g_storage_graph.func_text_ptr(n);
  const uint32_t room = g_storage_graph.func_text_length(n);
  return text ? static_cast<uint32_t>(str_length_n(reinterpret_cast<const char*>(text), static_cast<int>(room))) : 0;
}

// The memory's content, built up part by part.
struct Parts {
  std::vector<uint8_t> bytes;
  void add(const void* p, uint32_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
};

int write_part(const char* name, const Parts& parts, uint32_t from, uint32_t to) {
  if (to == from) return VAR_OK;
  int code = var_write_named_bytes(kGraphFolder, name, parts.bytes.data() + from, from, to - from);
  return code > VAR_GREW ? code : VAR_OK;
}
}  // namespace

int var_vmem_store(uint32_t n, const uint8_t* view_window) {
  std::string name = numbered("VMEM", n);
  if (mm_find_item("main", name.c_str(), nullptr) == MM_OK)
    return var_write_item_bytes(kVarKindViewWindow, name.c_str(), view_window, 0, kViewWindowSize) > VAR_GREW
               ? ERR_MEMORY
               : 0;
  return var_create_item(kVarKindViewWindow, name.c_str(), kViewWindowSize, view_window) == VAR_OK ? 0 : ERR_MEMORY;
}

int var_vmem_read(uint32_t n, uint8_t* view_window) {
  uint32_t size = 0;
  const uint8_t* item = gcnd_item("main", numbered("VMEM", n).c_str(), &size);
  if (!item || size < kViewWindowSize) return ERR_MEMORY;
  std::memcpy(view_window, item, kViewWindowSize);
  return 0;
}

int var_gmem_store(uint32_t n) {
  std::string name = numbered("GMEM", n);
  bool right = g_setup_record[SETUP_DUAL_SCREEN] == 0;
  uint32_t lengths[kFunctions], size = 20 + kViewWindowSize * (right ? 2 : 1) + 20 + 80 + kBackgroundBufferSize;
  for (int f = 0; f < kFunctions; ++f) size += (lengths[f] = text_length(f + 1)) + 1;
  // The view windows are read (a missing one made) before the old memory
  // goes: making one takes room, and a failure after the old memory is
  // deleted would lose it.
  uint8_t windows[2][kViewWindowSize];
  for (int w = 0; w < (right ? 2 : 1); ++w)
    if (var_vwin_read_or_make(windows[w], w == 1)) return kGmemNoRoom;

  uint32_t free_bytes = 0, old_size = 0;
  var_memory_usage(nullptr, nullptr, &free_bytes);
  bool exists = gcnd_item(kGraphFolder, name.c_str(), &old_size) != nullptr;
  if ((exists ? uint64_t{old_size} : 0) + free_bytes < size) return kGmemNoRoom;
  if (exists) var_delete_named(kGraphFolder, name.c_str());
  if (int code = var_create_in_folder(kGraphFolder, name.c_str(), size, nullptr)) return code;

  // The parts in their order; each is written as soon as it is known, so
  // that a failure stops before the next one is read.
  Parts parts;
  std::vector<uint32_t> marks{0};
  auto fail = [&](int code) {
    var_delete_named(kGraphFolder, name.c_str());
    return code;
  };
  auto flush = [&] {
    int code = write_part(name.c_str(), parts, marks.back(), static_cast<uint32_t>(parts.bytes.size()));
    marks.push_back(static_cast<uint32_t>(parts.bytes.size()));
    return code;
  };
  for (SetupByte b : kKeptSetup) parts.add(&g_setup_record[b], 1);
  const uint8_t count[4] = {kFunctions, 0, 0, 0};
  parts.add(count, 4);
  if (int code = flush()) return fail(code);
  for (int w = 0; w < (right ? 2 : 1); ++w) {
    parts.add(windows[w], kViewWindowSize);
    if (int code = flush()) return fail(code);
  }
  for (int f = 1; f <= kFunctions; ++f) {
    uint8_t colour = g_storage_graph.color_item_default(f, "GCOLOR", kVarKindGraph);
    parts.add(&colour, 1);
  }
  for (int f = 1; f <= kFunctions; ++f) {
    const uint8_t* text = g_storage_graph.func_text_ptr(f);
    const uint8_t none[4] = {};
    parts.add(text ? text - 4 : none, 4);
  }
  for (int f = 1; f <= kFunctions; ++f) {
    const uint8_t zero = 0;
    if (lengths[f - 1]) parts.add(g_storage_graph.func_text_ptr(f), lengths[f - 1]);
    parts.add(&zero, 1);
  }
  if (int code = flush()) return fail(code);
  uint16_t path[kBackgroundBufferSize / 2] = {};
  var_read_background(path);
  parts.add(path, kBackgroundBufferSize);
  if (int code = flush()) return fail(code);
  return VAR_OK;
}

int var_table_range_default() {
  uint8_t range[kTableRangeSize];
  const char* texts[3] = {"1", "5", "1"};
  for (int k = 0; k < 3; ++k) gcnd_real(texts[k], range + 12 * k);
  return g_storage_graph.table_range_write(range);
}
