#pragma once
// A new file in the errors folder that never takes the place of an older
// one: report and path-error names come from the clock, and on the virtual
// clock (or two runs in one second) that name may already be taken.
#include <string>

// The `n`th name of `path`: `path` itself for 1, else the counter before the
// extension ("NAME_2.htm", "NAME_3.htm", ...; at the end when the file
// name has no extension).
std::u16string eval_numbered_name(const std::u16string& path, int n);

// Creates the first of these names that no file, folder or link holds yet
// (made anew, write-only) and returns its descriptor, its name in `taken`;
// -1 with errno set when none can be made.
int eval_create_free(const std::u16string& path, std::u16string* taken);
