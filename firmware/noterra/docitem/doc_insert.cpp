// Storing a new strip: its data assembled first, room tested before any
// byte moves, then the data and the directory word inserted and every
// offset behind them moved on.
#include <cstring>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/vars/vars.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A text and its zero padding; false when it is longer than 255 bytes.
bool append_text(Bytes& out, const uint8_t* text, uint32_t* padded) {
  const int length = doc_text_length(text, kNotrTextBuffer);
  if (length < 0) return false;
  *padded = notr_padded(static_cast<uint32_t>(length));
  out.insert(out.end(), text, text + length);
  out.resize(out.size() + (*padded - static_cast<uint32_t>(length)), 0);
  return true;
}

bool all_plain(const uint8_t* colors) {
  for (uint32_t k = 0; k < kNotrTextBuffer; ++k)
    if (colors[k] != kNotrPlainColor) return false;
  return true;
}

// The data of a text, title or calculation strip.
bool text_strip(uint8_t kind, const NotrStripDesc& desc, const NotrMemoBuffer* memo, const NotrLineBuffer* line,
                Bytes& out) {
  const uint8_t base = kind & ~kNotrMemoBit;
  if (base == kNotrKind2D || base == kNotrKindCalc) {
    out.resize(base == kNotrKindCalc ? 8 : 4, 0);
    doc_put16(out.data(), desc.width);
    doc_put16(out.data() + 2, desc.height);
  }
  uint32_t padded = 0, memo_padded = 0;
  if (!append_text(out, line->text, &padded)) return false;
  if (kind & kNotrMemoBit) {
    static const NotrMemoBuffer kNoMemo = {{}, kNotrNoMemoColor, 0};
    const NotrMemoBuffer* m = memo ? memo : &kNoMemo;
    if (!append_text(out, m->text, &memo_padded)) return false;
    out.push_back(m->color);
    out.resize(out.size() + 3, 0);
  }
  // Colour bytes only when some differ from black on white.
  if (line->has_colors && !all_plain(line->colors)) out.insert(out.end(), line->colors, line->colors + padded);
  return true;
}

// The data of a value strip: its header and a copy of its element block.
bool value_strip(const uint8_t* header, Bytes& out) {
  out.assign(header, header + kNotrValueHeaderSize);
  if (doc_value_has_handle(header)) doc_put32(out.data() + 8, 0);  // a handle means nothing inside the item
  const uint32_t block = doc_value_block_size(header);
  if (!block) return true;
  CalcValue value;
  std::memcpy(value.b, header, sizeof value.b);
  const uint8_t* elements = val_block(&value);
  if (!elements) return false;
  out.insert(out.end(), elements, elements + block);
  return true;
}

bool strip_bytes(uint8_t kind, const NotrStripDesc& desc, const NotrMemoBuffer* memo, const void* content,
                 const uint8_t* picture, Bytes& out) {
  const auto* bytes = static_cast<const uint8_t*>(content);
  uint32_t padded = 0;
  switch (kind & ~kNotrMemoBit) {
    case kNotrKindValue:
      return bytes && !(kind & kNotrMemoBit) && value_strip(bytes, out);
    case kNotrKindPicture:
      if (!picture || (kind & kNotrMemoBit)) return false;
      out.assign(picture, picture + kNotrFileStripSize);
      return true;
    case kNotrKindApp:
      if (!bytes || (kind & kNotrMemoBit)) return false;
      out.assign(kNotrAppHeaderSize, 0);
      out[11] = 1;
      if (!append_text(out, bytes, &padded)) return false;
      out.resize(out.size() + 4, 0);  // the payload, empty
      return true;
    case kNotrKindSeparator: {
      static const uint8_t kEmpty[1] = {0};
      if (kind & kNotrMemoBit) return false;
      return append_text(out, kEmpty, &padded);
    }
    case kNotrKindLine:
    case kNotrKind2D:
    case kNotrKindCalc:
    case kNotrKindTitle:
      if (!bytes || (kind == (kNotrKindTitle | kNotrMemoBit))) return false;
      return text_strip(kind, desc, memo, static_cast<const NotrLineBuffer*>(content), out);
    default:
      return false;
  }
}

// The kind a new strip is stored under: a text kind follows its text.
uint8_t stored_kind(const NotrStripDesc& desc, const void* content) {
  uint8_t kind = notr_desc_kind(desc);
  if (!(kind & 0x80) || !content) return kind;
  const char* text = reinterpret_cast<const char*>(static_cast<const NotrLineBuffer*>(content)->text);
  return notr_text_is_linear(text) ? static_cast<uint8_t>((kind & 0xC1) | kNotrKindLine)
                                   : static_cast<uint8_t>((kind & 0xC2) | kNotrKind2D);
}

bool has_room(uint32_t bytes) {
  uint32_t total = 0, used = 0, free_bytes = 0;
  return var_memory_usage(&total, &used, &free_bytes) == VAR_OK && free_bytes >= bytes;
}
}  // namespace

int32_t notr_new_strip_size(NotrStripDesc desc, const NotrMemoBuffer* memo, const void* content,
                            const uint8_t* picture) {
  Bytes data;
  if (!strip_bytes(stored_kind(desc, content), desc, memo, content, picture, data)) return -1;
  return static_cast<int32_t>(data.size());
}

int notr_insert_strip(NotrStripDesc desc, const NotrMemoBuffer* memo, const void* content, int32_t n,
                      const uint8_t* picture, int update_view) {
  expr_arm_breaks();
  g_notr_state.modified = 1;
  DocRef doc;
  if (!doc_open_ref(&doc) || n < 0 || n > doc.count) return 0;
  const uint8_t kind = stored_kind(desc, content);
  Bytes data;
  if (!strip_bytes(kind, desc, memo, content, picture, data) || data.size() % 4) return 0;
  const auto s = static_cast<uint32_t>(data.size());
  if (!has_room(s + 4)) return 0;

  // The data go in at the old offset (behind the directory), then the word.
  const uint32_t at = n < doc.count ? doc.offset(n) : doc.size;
  const uint32_t old_count = static_cast<uint32_t>(doc.count);
  if (var_insert_into_current(at, s, data.data()) != VAR_OK) return 0;
  uint8_t word[4];
  doc_put32(word, static_cast<uint32_t>(kind) << 24 | at);
  if (var_insert_into_current(4 + 4 * static_cast<uint32_t>(n), 4, word) != VAR_OK) {
    var_remove_from_current(s, at);
    return 0;
  }
  // Every strip moved by the new word, those behind the new one by its data.
  DocRef now;
  if (!doc_named_ref(g_notr_state.doc_folder, g_notr_state.doc_item, &now)) return 0;
  now.count = static_cast<int32_t>(old_count + 1);
  doc_put32(now.item, old_count + 1);
  doc_shift_words(now, 0, 4);
  doc_shift_words(now, n + 1, static_cast<int32_t>(s));
  g_notr_state.strip_count = now.count;
  if ((kind & ~kNotrMemoBit) == kNotrKindValue) {  // the source block has been copied
    CalcValue source;
    std::memcpy(source.b, content, sizeof source.b);
    val_release(&source);
  }
  if (update_view) {
    if (doc_is_notr1(g_notr_state.doc_item) && n <= g_notr_state.app_strip) ++g_notr_state.app_strip;
    if (n > g_notr_state.cur_strip) g_notr_state.cur_strip_y += notr_strip_height(g_notr_state.cur_strip);
    g_notr_state.cur_strip = n;
  }
  return 1;
}
