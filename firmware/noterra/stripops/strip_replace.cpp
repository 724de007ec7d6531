// Replacing a strip's content, dropping its memo and updating its extent.
// Every refusal comes before the first byte moves: the new content is sized
// (and so checked) and the room tested before the old strip goes.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/stripops_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// The kinds whose content pointer is taken as a NotrLineBuffer; for an app strip it is the bare
// text instead.
bool line_kind(uint8_t kind) {
  const uint8_t base = kind & ~kNotrMemoBit;
  return base == kNotrKindLine || base == kNotrKind2D || base == kNotrKindCalc || base == kNotrKindTitle;
}

// Narrower than line_kind: titles are left out, as text_layout cannot read them back and a change
// of kind depends on that.
bool text_kind(uint8_t kind) {
  const uint8_t base = kind & ~kNotrMemoBit;
  return base == kNotrKindLine || base == kNotrKind2D || base == kNotrKindCalc;
}

// The new content's text: a line buffer's, or the text of an app strip.
const uint8_t* new_text(uint8_t kind, const void* content) {
  if (!content) return nullptr;
  if ((kind & ~kNotrMemoBit) == kNotrKindApp) return static_cast<const uint8_t*>(content);
  return line_kind(kind) ? static_cast<const NotrLineBuffer*>(content)->text : nullptr;
}

// True when text and colours are what strip n holds already.
bool content_unchanged(int32_t n, uint8_t kind, const void* content) {
  const char* stored = notr_strip_text(n);
  const uint8_t* text = new_text(kind, content);
  if (!stored || !text) return false;
  const int length = doc_text_length(reinterpret_cast<const uint8_t*>(stored), kNotrTextBuffer);
  // The terminator is compared as well, so a longer new text is not taken for its own beginning:
  // stored "AB" against "ABC" compares three bytes and differs at the third.
  if (length < 0 || std::memcmp(stored, text, static_cast<size_t>(length) + 1) != 0) return false;
  const bool has_colors = line_kind(kind) && static_cast<const NotrLineBuffer*>(content)->has_colors;
  // A buffer without colours equals only a strip without colours; otherwise removing the last
  // colour would pass as no change.
  if (!has_colors) return !notr_strip_has_colors(n, nullptr);
  // One buffer shared by all calls; its content is good only until the next comparison.
  static NotrLineBuffer scratch;
  if (!notr_load_strip_text_colors(&scratch, n)) return false;
  // Only the colours of real text bytes count; those over the terminator and the padding are
  // ignored.
  return std::memcmp(scratch.colors, static_cast<const NotrLineBuffer*>(content)->colors,
                     static_cast<size_t>(length)) == 0;
}

// An app strip's new text in place: its header and payload stay.
int replace_app_text(int32_t n, const uint8_t* text) {
  DocRef doc;
  uint32_t begin = 0, end = 0;
  if (!doc_open_ref(&doc) || !doc_strip_span(doc, n, &begin, &end)) return 0;
  const uint32_t at = begin + kNotrAppHeaderSize;
  const int old_length = doc_text_length(doc.item + at, end - at);
  const int new_length = doc_text_length(text, kNotrTextBuffer);
  if (old_length < 0 || new_length < 0) return 0;
  // The strip grows or shrinks by the padded lengths only: from 8 to 12 inserts 4 bytes, while a
  // new text with the same padded length moves nothing.
  const uint32_t old_padded = notr_padded(static_cast<uint32_t>(old_length));
  const uint32_t new_padded = notr_padded(static_cast<uint32_t>(new_length));
  if (new_padded > old_padded && !notr_main_memory_has_room(new_padded - old_padded)) return 0;
  expr_arm_breaks();
  g_notr_state.modified = 1;
  // The gap may open at the text's start because the whole text area is rewritten below; what
  // matters is that the payload behind it moves by the difference.
  if (new_padded > old_padded && var_insert_into_current(at, new_padded - old_padded, nullptr) != VAR_OK) return 0;
  if (new_padded < old_padded && var_remove_from_current(old_padded - new_padded, at) != VAR_OK) return 0;
  // The item has changed size, so the reference is taken afresh before anything is written through
  // it.
  if (!doc_open_ref(&doc)) return 0;
  // Zeroing the padded area first supplies the terminator and the padding, as the copy below
  // brings only the text bytes.
  std::memset(doc.item + at, 0, new_padded);
  std::memcpy(doc.item + at, text, static_cast<size_t>(new_length));
  // Strip n keeps its start, so the shift begins at n + 1. Both lengths are made signed first, so
  // that shrinking from 12 to 8 gives -4.
  doc_shift_words(doc, n + 1, static_cast<int32_t>(new_padded) - static_cast<int32_t>(old_padded));
  return 1;
}

const NotrMemoBuffer kNoMemo = {{}, kNotrNoMemoColor, 0};
const uint8_t kNoPicture[kNotrFileStripSize] = {};  // strips stored again are never pictures
}  // namespace

// Returns 1 when the strip is stored or nothing needs storing, 0 when refused. An unchanged text
// with no memo flag raised ends early, and the extent in desc is then not looked at.
int notr_replace_strip(NotrMemoBuffer* memo, int32_t n, NotrStripDesc desc, const void* content) {
  if (n < 0 || n >= g_notr_state.strip_count) return 0;
  const uint8_t kind = notr_desc_kind(desc);
  if (content_unchanged(n, kind, content)) {
    // A raised flag forces the store although text and colours are the same; notr_drop_strip_memo
    // relies on this to get its change written.
    if (!memo || !memo->flag) return 1;
    if (kind & kNotrMemoBit) memo->flag = 0;
  }
  if ((kind & ~kNotrMemoBit) == kNotrKindPicture) return 1;  // picture strips are never replaced here
  // App over app goes in place, since content carries only the text and a delete and insert would
  // lose the payload. A null content is refused.
  if ((kind & ~kNotrMemoBit) == kNotrKindApp && (notr_strip_kind(n) == kNotrKindApp))
    return content ? replace_app_text(n, static_cast<const uint8_t*>(content)) : 0;

  const int32_t s_new = notr_new_strip_size(desc, memo, content, kNoPicture);
  const int32_t s_old = notr_strip_size(n);
  // Only growth needs room: from 40 to 52 bytes asks for 12. A negative size means the content was
  // refused.
  if (s_new < 0 || (s_new > s_old && !notr_main_memory_has_room(static_cast<uint32_t>(s_new - s_old)))) return 0;
  expr_arm_breaks();
  g_notr_state.modified = 1;
  // The new strip takes the same index, so both saved indexes still fit afterwards; putting them
  // back undoes whatever the delete and insert did to them.
  const int32_t app = g_notr_state.app_strip;
  const int32_t cur = g_notr_state.cur_strip;
  notr_delete_strip(n);
  const int stored = notr_insert_strip(desc, memo, content, n, kNoPicture, 1);
  g_notr_state.app_strip = app;
  g_notr_state.cur_strip = cur;
  return stored;
}

int notr_drop_strip_memo(NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, const void* content) {
  if (!(notr_desc_kind(*desc) & kNotrMemoBit)) return 1;
  // The kind is the top byte of kind_word, hence the shift by 24; the base kind stays as it was.
  desc->kind_word &= ~(static_cast<uint32_t>(kNotrMemoBit) << 24);
  // The text is unchanged, so without the flag notr_replace_strip would return before storing the
  // strip without its memo.
  memo->flag = 1;
  g_notr_state.modified = 1;
  memo->color = kNotrNoMemoColor;
  std::memset(memo->text, 0, sizeof memo->text);
  return notr_replace_strip(memo, n, *desc, content);
}

int notr_set_strip_extent(int32_t n, NotrStripDesc desc) {
  DocRef doc;
  uint32_t begin = 0, end = 0;
  if (!doc_open_ref(&doc) || !doc_strip_span(doc, n, &begin, &end)) return 0;
  const uint8_t kind = notr_desc_kind(desc);
  // The whole kind is compared, memo bit included, so a change of that bit alone also goes the way
  // of storing again.
  if (doc.kind(n) == kind) {
    uint8_t* data = doc.item + begin;
    switch (kind & ~kNotrMemoBit) {
      case kNotrKind2D:
      case kNotrKindCalc:
        // Width and height are the first two 16-bit words of these kinds, so the strip must have
        // at least four bytes.
        if (end - begin >= 4) doc_put16(data, desc.width), doc_put16(data + 2, desc.height);
        break;
      case kNotrKindValue:
        doc_put16(data + kNotrAnswerRecordAt, desc.width);
        doc_put16(data + kNotrAnswerRecordAt + 2, desc.height);
        break;
      default:
        break;
    }
    return 1;
  }
  // The kind changed (a text became 2-D or back): store the strip again.
  // Only text and calculation strips change kind so; any other pair is refused.
  if (!text_kind(doc.kind(n)) || !text_kind(kind)) return 0;
  NotrLineBuffer& line = *stripops_plain_line(nullptr);
  // Text and colours must be in the buffer before the delete below, which takes away their only
  // stored copy.
  notr_load_strip_for_edit(n, &line, nullptr, nullptr, kNotrLoadText);
  NotrMemoBuffer memo = kNoMemo;
  // The memo is carried over only if the new kind still has one; otherwise the empty one is passed
  // on.
  if (kind & kNotrMemoBit) notr_load_strip_memo(n, &memo);
  // Eight bytes must be free even if the strip gets smaller; growth is tested on its own below.
  if (!notr_main_memory_has_room(8)) return 0;
  const int32_t s_new = notr_new_strip_size(desc, &memo, &line, kNoPicture);
  if (s_new < 0 ||
      (s_new > notr_strip_size(n) && !notr_main_memory_has_room(static_cast<uint32_t>(s_new - notr_strip_size(n)))))
    return 0;
  // Index n is filled again, so the app strip's index from before stays right.
  const int32_t app = g_notr_state.app_strip;
  notr_delete_strip(n);
  const int stored = notr_insert_strip(desc, &memo, &line, n, kNoPicture, 1);
  g_notr_state.app_strip = app;
  return stored;
}
