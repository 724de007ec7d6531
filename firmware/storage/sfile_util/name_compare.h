#pragma once
// The storage memory's name collation, by which file lists are sorted.

// <0, 0 or >0: the names compared over at most 12 characters, letters
// without regard to case (as upper case).
int fls_name_compare(const char* a, const char* b);
