/*
 * Packs application and calculator state into one byte stream and restores it, driven by a single
 * ordered table of addresses, sizes and kinds. The stream carries no tags, so both directions must
 * walk the same table with the same group mask. Cursor and status values pass through a mirror
 * struct, filled before packing and written back after restoring. The size functions walk the
 * table too, so a caller can size its buffer first. Packing the application group can also save or
 * exchange the screen buffers, which are kept outside the stream.
 */
#include "firmware/kernel/sysstate/state_table.h"

#include <cstring>
#include <vector>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/fkey_bar/fkey_internal.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/kernel/sysstate/popup_save.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_screen.h"

// Four calculator records share this word: packing writes it four times, and on restoring the last
// copy read stays.
uint32_t g_state_reserved_word = 0;
uint8_t g_ctx_popup_save0[122356];
uint8_t g_ctx_popup_save[4][30589];
// screen_save uses the part from byte 8192 on.
alignas(8) uint8_t g_strip_switch_block[8192 + kStateScreenArea];
uint32_t (*g_sysstate_strip_flag_source)() = nullptr;

namespace {
// K_ZEROS: a record of application state this system keeps in its owners
// instead (popup rectangles, the notebook's position, 2-D input, Character
// Select, user labels, graph cursor): its place and size in the stream
// stay, packed as zeros and restored into nothing.
enum Kind : uint32_t {
  K_ZEROS = 0,
  K_BYTES = 1,
  K_WORD16 = 2,
  K_WORD32 = 4,
  K_POINTERS = 5,
  K_LETTERS = 8,
  K_SETUP = 9
};
// Group bits lie in bits 8-15 of a record's type and the kind in bits 0-7, so the two can be
// joined with OR.
constexpr uint32_t A = kStateGroupApp << 0;
constexpr uint32_t C = kStateGroupCalc;

struct StateRecord {
  void* address;  // kind 5: an array of host pointers, one a 32-bit word
  // Bytes in the stream before rounding up to 4. It is 0 for letters and SETUP, whose length
  // depends on their content. For pointers 516 means 129 entries, however wide a host pointer is.
  uint32_t size;
  uint32_t type;  // kind | group bits
};

// The cursor and status stores as packed: filled before packing, written
// back after restoring.
struct StatusMirrors {
  int32_t cursor_column, cursor_row;
  uint16_t cursor_kind;
  uint8_t cursor_on;
  uint32_t status_word;
  uint8_t status_colours[2];
  char status_title[85];
  uint32_t status_title_words[3];
  uint32_t status_shown;
};
// Static, because kTable holds the addresses of its fields.
StatusMirrors v = {};
void* const kZeros = reinterpret_cast<void*>(1);  // any non-null address: the table ends on null
// The order and sizes here are the stream's layout: inserting, removing or resizing a record moves
// everything after it, and streams packed before no longer fit.
const StateRecord kTable[] = {
    {g_kern_app_folder, 9, K_BYTES | A},
    {kZeros, 80, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {&g_kern_full_colour, 1, K_BYTES | A},
    {reinterpret_cast<void*>(1), 0, K_LETTERS | C},
    {reinterpret_cast<void*>(1), 0, K_SETUP | C},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {&v.cursor_column, 4, K_WORD32 | A},
    {&v.cursor_row, 4, K_WORD32 | A},
    {&v.cursor_kind, 2, K_WORD16 | A},
    {&v.cursor_on, 1, K_BYTES | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {&g_kern_key_flags, 1, K_BYTES | A},
    {kZeros, 1, K_ZEROS | A},
    {kZeros, 1, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {g_fkey_shown, 136, K_WORD32 | A},
    {g_fkey_levels, 84, K_WORD32 | A},
    {&g_fkey_depth, 4, K_WORD32 | A},
    {g_fkey_app_menus, 516, K_POINTERS | A},
    {kZeros, 4608, K_ZEROS | A},
    {&g_fkey_bar_hidden, 1, K_BYTES | A},  // the flag's low byte
    {&g_fkey_lock_mask, 2, K_WORD16 | A},
    {&g_fkey_family_disable, 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_PRGM], 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_VARS], 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_OPTN], 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_ALPHA], 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_SHIFT], 2, K_WORD16 | A},
    {&g_fkey_family_kind[FAM_CLIP], 2, K_WORD16 | A},
    {kZeros, 1, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 2, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {kZeros, 4, K_ZEROS | A},
    {&v.status_word, 4, K_WORD32 | A},
    {&v.status_colours[0], 1, K_BYTES | A},
    {&v.status_colours[1], 1, K_BYTES | A},
    {v.status_title, 85, K_BYTES | A},
    {v.status_title_words, 12, K_BYTES | A},
    {g_kglue_status_extras, 60, K_BYTES | A},
    {&v.status_shown, 4, K_WORD32 | A},
    {&g_state_reserved_word, 4, K_WORD32 | C},
    {&g_state_reserved_word, 4, K_WORD32 | C},
    {&g_state_reserved_word, 4, K_WORD32 | C},
    {&g_state_reserved_word, 4, K_WORD32 | C},
    {nullptr, 0, 0},
};
// Catches a lost or added record, but not a changed size or order.
static_assert(sizeof kTable / sizeof kTable[0] == 57, "56 records and the end");

// Each record starts on a multiple of 4: the 9-byte folder name takes 12 bytes and the 85-byte
// title 88.
uint32_t round4(uint32_t n) { return (n + 3) & ~3u; }
// Compares bits 8-15 alone, so the low byte of the mask has no effect.
bool selected(const StateRecord& r, uint32_t mask) { return ((r.type >> 8) & 0xFF) & (mask >> 8) & 0xFF; }
uint32_t kind_of(const StateRecord& r) { return r.type & 0xFF; }

// Words go out high byte first, one byte at a time, so neither the host's byte order nor the
// stream's alignment matters.
void put16(uint8_t* p, uint16_t x) { p[0] = x >> 8, p[1] = static_cast<uint8_t>(x); }
void put32(uint8_t* p, uint32_t x) { p[0] = x >> 24, p[1] = x >> 16, p[2] = x >> 8, p[3] = static_cast<uint8_t>(x); }
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t get32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// A letter counts as absent when its first two bytes are 0. Sizing and packing share this test,
// which keeps the computed size equal to the bytes written.
bool letter_present(int slot) { return g_letter_vars[slot][0] != 0 || g_letter_vars[slot][1] != 0; }

// The number of bytes pack_setup stores after its bitmap.
uint32_t setup_nonzero() {
  uint32_t n = 0;
  for (uint32_t i = 0; i < 200; ++i) n += g_setup_record[i] != 0;
  return n;
}

// The pointer table of kind-5 words kept for the run.
std::vector<const void*>& pointer_table() {
  // Never freed, and entries are never removed, because a handle is an index into this table.
  static auto* t = new std::vector<const void*>;
  return *t;
}

// Status stores and cursor words into the mirrors before packing...
void mirrors_in() {
  v.cursor_column = g_cursor.column;
  v.cursor_row = g_cursor.row;
  v.cursor_kind = static_cast<uint16_t>(g_cursor.kind.load());
  v.cursor_on = static_cast<uint8_t>(g_cursor.on.load());
  v.status_word = kglue_status_state(2, 0, &v.status_colours[0], &v.status_colours[1]);
  uint32_t words[3] = {};
  const char* title = kglue_status_title(1, nullptr, words);
  // Clears the whole field so that no tail of a longer, earlier title gets into the stream.
  std::memset(v.status_title, 0, sizeof v.status_title);
  // A name in tokens in the title is kept whole (Xmin's second byte is 0).
  if (title) str_copy_text(v.status_title, static_cast<int>(sizeof v.status_title), title);
  std::memcpy(v.status_title_words, words, sizeof words);
  v.status_shown = g_sbar_enable;
}

// ...and back after restoring.
void mirrors_out() {
  g_cursor.column = v.cursor_column;
  g_cursor.row = v.cursor_row;
  g_cursor.kind = v.cursor_kind;
  g_cursor.on = v.cursor_on;
  kglue_status_state(3, v.status_word, &v.status_colours[0], &v.status_colours[1]);
  // The title may come from a stream without a terminator, so one is forced at the last byte.
  v.status_title[84] = 0;
  kglue_status_title(2, v.status_title, v.status_title_words);
  g_sbar_enable = v.status_shown;
  // The restored state becomes visible at the next redraw of the status area.
  sbar_mark_dirty();
}

uint32_t pack_letters(uint8_t* out) {
  // The first 4 bytes are left free for the presence mask, which is known only after the loop.
  // With slot 0 alone present the mask is 0x20000000 and the block takes 28 bytes.
  uint32_t mask = 0, at = 4;
  for (int slot = 0; slot < kLetterCount; ++slot) {
    mask <<= 1;
    if (!letter_present(slot)) continue;
    mask |= 1;
    sfile_value24_order(g_letter_vars[slot], out + at);
    at += 24;
  }
  put32(out, mask << 1);  // slot 0 lands on bit 29, Ans on bit 1
  return at;
}

// Writes a bitmap of 7 words, byte 0 of the record on the top bit of the first, then the nonzero
// bytes in order, padded to 4. The default record outside region 2 has 34 nonzero bytes: 28 + 34 =
// 62, padded to 64.
uint32_t pack_setup(uint8_t* out) {
  constexpr uint32_t n = 200, words = (n + 31) / 32;
  uint32_t at = words * 4;
  for (uint32_t w = 0; w < words; ++w) {
    uint32_t bits = 0;
    for (uint32_t j = 0; j < 32; ++j) {
      uint32_t i = 32 * w + j;
      bits <<= 1;
      // The seven words have 224 bits; those from 200 on stay 0.
      if (i < n && g_setup_record[i]) {
        out[at++] = g_setup_record[i];
        bits |= 1;
      }
    }
    put32(out + 4 * w, bits);
  }
  while (at % 4) out[at++] = 0;
  return at;
}

// Restores a letter block from at most `room` bytes; returns the bytes used.
uint32_t restore_letters(const uint8_t* in, uint32_t room) {
  // Too short even for the mask: the rest is used up and the letters stay as they are.
  if (room < 4) return room;
  uint32_t mask = get32(in), at = 4;
  for (int slot = 0; slot < kLetterCount; ++slot) {
    bool present = mask & (1u << 29);
    mask <<= 1;
    // A present letter is read if all its 24 bytes are there, and otherwise keeps its old value.
    // An absent one is cleared, so letters set since packing don't survive.
    if (present && at + 24 <= room) {
      sfile_value24_order(in + at, g_letter_vars[slot]);
      at += 24;
    } else if (!present) {
      std::memset(g_letter_vars[slot], 0, 24);
    }
  }
  return at;
}

uint32_t restore_setup(const uint8_t* in, uint32_t room, uint32_t full_setup) {
  uint32_t n = 200;
  // Without full_setup the block is read as a 100-byte record with a 4-word bitmap, and bytes
  // 100-199 take their defaults. Blocks from pack_setup have 7 words and need full_setup set.
  if (!full_setup) {
    n = 100;
    setup_reset();
  }
  uint32_t words = (n + 31) / 32;
  // Comes after the reset, so a short block cut off here leaves the defaults in place.
  if (room < words * 4) return room;
  uint32_t at = words * 4;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t word = get32(in + 4 * (i / 32));
    bool present = word & (0x80000000u >> (i % 32));
    // A byte marked present but missing from the data keeps its value; one marked absent becomes
    // 0.
    if (present && at < room)
      g_setup_record[i] = in[at++];
    else if (!present)
      g_setup_record[i] = 0;
  }
  // The padding may reach past the data given; sfile_state_restore limits the final count.
  return round4(at);
}

// Lays the six buffers end to end in the block. With flag 0 they are copied there; otherwise each
// changes places with what the block holds, which brings back the screens saved before and
// overwrites g_kern_screen_buffer on the way.
void screen_save() {
  uint8_t* area = g_strip_switch_block + 8192;
  struct Part {
    uint8_t* buffer;
    uint32_t size;
  };
  const Part parts[6] = {{g_video_memory, kVideoMemorySize},     {g_ctx_popup_save0, sizeof g_ctx_popup_save0},
                         {g_ctx_popup_save[0], 30589},           {g_ctx_popup_save[1], 30589},
                         {g_ctx_popup_save[2], 30589},           {g_ctx_popup_save[3], 30589}};
  uint32_t flag = sysstate_strip_flag_word();
  uint32_t at = 0;
  for (const Part& p : parts) {
    // A null buffer takes no space, so the parts after it move down. An exchange fits only if the
    // same buffers were present at the save.
    if (!p.buffer) continue;
    if (flag == 0) {
      std::memcpy(area + at, p.buffer, p.size);
    } else {
      // Exchanged through the kernel's saved-screen buffer.
      std::memcpy(g_kern_screen_buffer, p.buffer, p.size);
      std::memcpy(p.buffer, area + at, p.size);
      std::memcpy(area + at, g_kern_screen_buffer, p.size);
    }
    at += p.size;
  }
}
}  // namespace

// Without an installed source the flag is 1, so screen_save exchanges.
uint32_t sysstate_strip_flag_word() { return g_sysstate_strip_flag_source ? g_sysstate_strip_flag_source() : 1; }

// Null becomes 0, pointers into calculator memory or the host heap become ordinary handles, and
// others get an index into the pointer table with the top bit set. The third such pointer gets
// 0x80000002, and asking again gives the same value. Table handles mean nothing in another run.
uint32_t sysstate_pointer_handle(const void* pointer) {
  if (!pointer) return 0;
  if (g_calc_ram) {
    auto p = static_cast<const uint8_t*>(pointer);
    if (p >= g_calc_ram && p < g_calc_ram + kCalcRamSize) return hnd_from_ptr(pointer);
  }
  int32_t slot = host_heap_slot_of(pointer);
  if (slot >= 0) return hnd_from_ptr(pointer);
  auto& table = pointer_table();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == pointer) return 0x80000000u | static_cast<uint32_t>(i);
  table.push_back(pointer);
  return 0x80000000u | static_cast<uint32_t>(table.size() - 1);
}

const void* sysstate_handle_pointer(uint32_t handle) {
  // The top bit tells table handles from ordinary ones. An index the table doesn't have, as from
  // another run's stream, gives null.
  if (handle & 0x80000000u) {
    auto& table = pointer_table();
    uint32_t i = handle & 0x7FFFFFFFu;
    return i < table.size() ? table[i] : nullptr;
  }
  return hnd_to_ptr(handle);
}

// Reverses the multi-byte fields of a 12-byte value, chosen by bits 4-6 of its first byte: 01 02
// 03 04 at bytes 8-11 becomes 04 03 02 01. Other kinds are copied as they are. Byte 0 never moves,
// so a second call undoes the first, and packing and restoring can share it.
void sfile_value_order(const uint8_t* source, uint8_t* destination) {
  uint8_t v12[12];
  std::memcpy(v12, source, 12);
  auto swap16 = [&](int at) { std::swap(v12[at], v12[at + 1]); };
  auto swap32 = [&](int at) {
    std::swap(v12[at], v12[at + 3]);
    std::swap(v12[at + 1], v12[at + 2]);
  };
  uint8_t kind = v12[0] & 0x70;
  if (kind == 0x20) {
    swap16(2);
    swap32(8);
  } else if (kind == 0x30) {
    swap16(2);
    swap16(4);
    swap32(8);
  }
  std::memcpy(destination, v12, 12);
}

uint8_t* sfile_value24_order(const uint8_t* source, uint8_t* destination) {
  uint8_t tail[12];
  // Saved before the first half is written, so source and destination may be the same. These 12
  // bytes are not reordered.
  std::memcpy(tail, source + 12, 12);
  sfile_value_order(source, destination);
  std::memcpy(destination + 12, tail, 12);
  return destination;
}

// The exact length that packing would write now. It changes with the letters and SETUP bytes, so
// they must not change between this call and the packing.
uint32_t sfile_state_packed_size(uint32_t mask) {
  uint32_t n = 0;
  for (const StateRecord* r = kTable; r->address; ++r) {
    if (!selected(*r, mask)) continue;
    if (kind_of(*r) == K_LETTERS) {
      n += 4;
      for (int s = 0; s < kLetterCount; ++s) n += letter_present(s) ? 24 : 0;
    } else if (kind_of(*r) == K_SETUP) {
      n += round4(28 + setup_nonzero());
    } else {
      n += round4(r->size);
    }
  }
  return n;
}

// The unpacked size: 696 is 29 letters of 24 bytes, and neither the letter mask nor the SETUP
// bitmap is counted. A packed stream can be longer, up to 700 and 228 bytes for these two, so it
// is no bound for a packing buffer.
uint32_t sfile_state_full_size(uint32_t mask) {
  uint32_t n = 0;
  for (const StateRecord* r = kTable; r->address; ++r) {
    if (!selected(*r, mask)) continue;
    n += kind_of(*r) == K_LETTERS ? 696 : kind_of(*r) == K_SETUP ? 200 : round4(r->size);
  }
  return n;
}

void sfile_state_table_copy(uint32_t mask, uint8_t* stream, uint32_t direction, uint32_t full_setup,
                            uint32_t keep_screens) {
  if (!stream) return;
  if (direction) {
    // No length is known here, so the caller must supply a complete stream. keep_screens plays no
    // part in this direction.
    sfile_state_restore(mask, stream, 0xFFFFFFFFu, full_setup);
    return;
  }
  // Must come before the walk, which copies the mirrors and not the live stores.
  if (mask & kStateGroupApp) mirrors_in();
  uint8_t* at = stream;
  for (const StateRecord* r = kTable; r->address; ++r) {
    if (!selected(*r, mask)) continue;
    switch (kind_of(*r)) {
      case K_ZEROS:
        std::memset(at, 0, r->size);
        break;
      case K_BYTES:
        std::memcpy(at, r->address, r->size);
        break;
      case K_WORD16:
        for (uint32_t i = 0; i < r->size / 2; ++i) put16(at + 2 * i, static_cast<const uint16_t*>(r->address)[i]);
        break;
      case K_WORD32:
        for (uint32_t i = 0; i < r->size / 4; ++i) put32(at + 4 * i, static_cast<const uint32_t*>(r->address)[i]);
        break;
      case K_POINTERS:
        for (uint32_t i = 0; i < r->size / 4; ++i)
          put32(at + 4 * i, sysstate_pointer_handle(static_cast<const void* const*>(r->address)[i]));
        break;
      case K_LETTERS:
        at += pack_letters(at);
        // The block's length is already a multiple of 4, so the padding below is skipped.
        continue;
      case K_SETUP:
        at += pack_setup(at);
        continue;
      default:
        break;
    }
    uint32_t n = round4(r->size);
    // Padding is written as zeros, so no old buffer content enters the stream.
    for (uint32_t k = r->size; k < n; ++k) at[k] = 0;
    at += n;
  }
  if (!keep_screens && (mask & kStateGroupApp)) screen_save();
}

// Returns the bytes used. The screen buffers are not touched.
uint32_t sfile_state_restore(uint32_t mask, const uint8_t* stream, uint32_t length, uint32_t full_setup) {
  if (!stream) return 0;
  uint32_t at = 0;
  for (const StateRecord* r = kTable; r->address && at < length; ++r) {
    if (!selected(*r, mask)) continue;
    uint32_t room = length - at;
    const uint8_t* in = stream + at;
    uint32_t kind = kind_of(*r);
    if (kind == K_LETTERS) {
      at += restore_letters(in, room);
      continue;
    }
    if (kind == K_SETUP) {
      at += restore_setup(in, room, full_setup);
      continue;
    }
    // Fixed-size records are restored whole or not at all; at the first that doesn't fit the walk
    // ends, and the rest keep their values.
    if (room < r->size) break;
    switch (kind) {
      case K_BYTES:
        std::memcpy(r->address, in, r->size);
        break;
      case K_WORD16:
        for (uint32_t i = 0; i < r->size / 2; ++i) static_cast<uint16_t*>(r->address)[i] = get16(in + 2 * i);
        break;
      case K_WORD32:
        for (uint32_t i = 0; i < r->size / 4; ++i) static_cast<uint32_t*>(r->address)[i] = get32(in + 4 * i);
        break;
      case K_POINTERS:
        for (uint32_t i = 0; i < r->size / 4; ++i)
          static_cast<const void**>(r->address)[i] = sysstate_handle_pointer(get32(in + 4 * i));
        break;
      // K_ZEROS lands here: nothing is stored, but its bytes are still stepped over below.
      default:
        break;
    }
    at += round4(r->size);
  }
  // Runs after a short stream too; mirror fields not reached then still hold what the last pack or
  // restore left there.
  if (mask & kStateGroupApp) mirrors_out();
  // The last record's padding may be missing from the stream, which would put the count past its
  // end.
  return at > length ? length : at;
}
