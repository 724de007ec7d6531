#pragma once
// Items whose last load failed (a newer version, damaged data, a file
// system error): saving over such an item is refused with the load's error
// until a load of it succeeds, so what could be read of it never replaces
// it. Once the item is deleted, or an open finds no item of its name, the
// refusal is forgotten: a new document may take the name.
#include <cstdint>

// Remembers the failed load of an item (error not 0) or forgets the item
// after a successful one (error 0).
void geo_doc_guard_note_load(const char* item_name, int32_t error);
// An open found no item of this name: a refusal kept for it is forgotten.
void geo_doc_guard_note_missing(const char* item_name);
