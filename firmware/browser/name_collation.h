#pragma once
// The storage screens' order of file names (the browser's listing, the
// storage screens' sorted lists).

// -1, 0 or 1: names compared over their first 12 bytes, without regard to
// letter case, in the calculator's order (blank, '"', "'", '.', digits,
// '=', letters, then signs).
int fls_name_compare(const char* a, const char* b);
// Comparators for qsort: two name strings; two file-browser entries (their
// short names); the same cut at their last dot.
int fls_compare_names(const void* a, const void* b);
int fls_compare_entries(const void* a, const void* b);
int fls_compare_entry_stems(const void* a, const void* b);
