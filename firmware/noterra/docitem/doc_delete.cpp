// Removing a strip, the end word, and the packer's hooks on the app strip
// of "NOTR1".
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/storage/vars/vars.h"

namespace {
// The hooks for the packer look this document up by name, whichever document is open at the time.
constexpr const char* kNotrFolder = "@NOTR";
constexpr const char* kNotrItem = "NOTR1";

void set_end_word(bool item_size) {
  DocRef doc;
  if (!doc_open_ref(&doc)) return;
  // A nonzero end word is kept up to date by doc_shift_words, while 0 switches that off.
  doc_put32(doc.item + doc.end_word_at(), item_size ? doc.size : 0);
}
}  // namespace

void notr_delete_strip(int32_t n) {
  DocRef doc;
  uint32_t begin = 0, end = 0;
  // Callers pass an existing strip; anything else leaves the document alone.
  if (!doc_open_ref(&doc) || !doc_strip_span(doc, n, &begin, &end)) return;
  const uint32_t s = end - begin;
  // The data go first: they lie behind the directory, so taking the word out first would move them
  // 4 bytes away from begin.
  if (var_remove_from_current(s, begin) != VAR_OK) return;
  if (var_remove_from_current(4, 4 + 4 * static_cast<uint32_t>(n)) != VAR_OK) return;
  DocRef now;
  // Looked up again because the bytes have moved and the size has changed. The stored count is
  // still the old one, hence the 1 for the word already gone.
  if (!doc_named_ref(g_notr_state.doc_folder, g_notr_state.doc_item, &now, 1)) return;
  now.count = doc.count - 1;
  doc_put32(now.item, static_cast<uint32_t>(now.count));
  // All offsets lose the word's 4 bytes, those from n on also the data. With strips at 20, 28 and
  // 40, deleting strip 1 (12 bytes) leaves 16 and 40 - 4 - 12 = 24.
  doc_shift_words(now, 0, -4);
  doc_shift_words(now, n, -static_cast<int32_t>(s));
  g_notr_state.strip_count = now.count;
}

void notr_dir_clear_end() { set_end_word(false); }
void notr_dir_set_end() { set_end_word(true); }

int32_t notr_find_app_strip_data() {
  DocRef doc;
  uint32_t begin = 0, end = 0;
  if (!doc_named_ref(kNotrFolder, kNotrItem, &doc) || !doc_strip_span(doc, g_notr_state.app_strip, &begin, &end) ||
      (doc.kind(g_notr_state.app_strip) & ~kNotrMemoBit) != kNotrKindApp || end - begin < kNotrAppHeaderSize)
    return -1;
  const int length = doc_text_length(doc.item + begin + kNotrAppHeaderSize, end - begin - kNotrAppHeaderSize);
  if (length < 0) return -1;
  // An offset from the start of the item, not a pointer: the payload begins behind the header and
  // the padded text.
  return static_cast<int32_t>(begin + kNotrAppHeaderSize + notr_padded(static_cast<uint32_t>(length)));
}

void notr_shift_after_app_strip(int32_t delta) {
  DocRef doc;
  if (!doc_named_ref(kNotrFolder, kNotrItem, &doc) || g_notr_state.app_strip < 0 || g_notr_state.app_strip >= doc.count)
    return;
  // The app strip's own start stays, the strips behind it move by delta. When it is the last
  // strip, at most the end word changes.
  doc_shift_words(doc, g_notr_state.app_strip + 1, delta);
}
