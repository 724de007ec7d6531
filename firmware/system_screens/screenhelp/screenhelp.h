#pragma once
// Helpers the storage screens share between the storage layer and the
// screen: messages for storage error codes, the name collation and filter
// match, the folder popup, a copy with a progress bar, the packed attribute
// word, function-key menus, the free-space line, the Memory Manager
// screens and the box of a failed data conversion. Firmware thread only.
#include <cstdint>

#include "firmware/browser/name_collation.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/storage/fls/fls.h"

// Shows the message of a storage error: 1 (nothing shown) for 0, else 0.
int fls_report_error(int code);
// Shows the outcome of a copy or move. For -13 (the target exists) it asks
// whether to replace the target; 1 when the user agreed and the next
// fls_copy_with_progress onto that target may replace it, else 0.
int fls_report_file_error(int code, int device, StoragePath source, StoragePath target);

// 1 when a file name matches a browser filter such as "*.g3p".
int fls_match_filter(const StorageUnit* pattern, const StorageUnit* name);

// Lets the user pick a folder of "fls0" (or "crd0"), or of the host when
// `device` is a host path: 1 a folder, 0 the root, -1 left. `out` (266
// units) receives the chosen folder's path ending with a backslash.
int fls_select_folder(const char* device, StorageUnit* out);

// Copies a storage file to a file path or into a folder (a path ending with
// a backslash) with a progress bar: 0 or a StorageError. A half-written
// target is removed; an existing one is kept (-13) unless the user agreed to
// replace it in fls_report_file_error, and then stays until the copy is
// complete.
int fls_copy_with_progress(StoragePath source, StoragePath target);

// Attribute word: fields 0-5 of 4 bits (field k in bits 4k..4k+3), flags
// 6-13 of one bit (field k in bit 18 + k).
void fls_attr_set(uint32_t* word, int field, uint32_t value);
uint32_t fls_attr_get(uint32_t word, int field);
// Seven bytes: the digits of fields 0-5 (a blank for 15), "######" when
// field 0 holds 10; then 0.
void fls_attr_digits(uint32_t word, char* out);

// Clears n records of `table`, copies `source` into them and installs
// record i as function-key menu i.
void fls_install_fkey_menus(FkeyMenu* table, const FkeyMenu* source, int n);
// Clear the entries of application menu 0 with the listed labels.
void fls_fkey_drop_memory_labels();
void fls_fkey_drop_browser_labels();

// The free-space line on row 144: seven digits and " Bytes Free", or the
// KiB and " KBytes Free" from 10,000,000 bytes on.
void fls_show_free_bytes(uint32_t bytes);

// The Memory Manager screens.
void fls_draw_memory_menu();
void fls_draw_card_screen();
void fls_draw_backup_screen();
void fls_report_card_state();

// " Data" / " conversion" / " failed." and the EXIT prompt; waits for a
// closing key.
void sfile_conversion_failed_box();
