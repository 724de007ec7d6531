// The Noterra hooks before Noterra installs its own: they behave as "no
// document is open". Noterra's start-up fills every hook and records its
// table as the default that notr_services_default puts back.
#include "firmware/storage/notrpack/notr_services.h"

namespace {
uint8_t g_empty_path_record[kNotrPathRecordSize];

uint32_t no_strip(StripDescriptor*) { return 0; }
// An unmodified document is closed without a question.
uint32_t no_save() { return 0; }
int32_t no_app_strip() { return -1; }
uint8_t* no_strip_data(uint32_t) { return nullptr; }
uint32_t first_strip() { return 0; }
void no_extent(uint32_t, uint32_t* out, uint32_t) { out[0] = out[1] = out[2] = 0; }
void no_delete(uint32_t) {}
uint32_t no_insert(uint32_t, const uint8_t*, uint32_t) { return 1; }
void nothing() {}
void no_shift(int32_t) {}
void no_redraw(uint32_t, uint32_t, uint32_t) {}
uint8_t* empty_path() {
  for (auto& b : g_empty_path_record) b = 0;
  return g_empty_path_record;
}

constexpr NotrServices kNoDocument = {no_strip,  no_save,   no_app_strip, no_strip_data, first_strip,
                                      no_extent, no_delete, no_insert,    nothing,       nothing,
                                      no_shift,  no_redraw, empty_path,   nullptr};
}  // namespace

NotrServices g_notr = kNoDocument;
NotrServices g_notr_default = kNoDocument;

void notr_services_default() { g_notr = g_notr_default; }

void notr_services_keep_as_default() { g_notr_default = g_notr; }
