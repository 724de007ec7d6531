#pragma once
// The evaluator's writes into the running script's files: result lines,
// replayed lines, and cutting a replayed file back when a script starts
// again in the middle.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/keylog/scriptfiles/script_files.h"

class KeyLogPlayer;

// Appends a result line (CR LF) and flushes, a failure noted with the
// script's files; a line ending in "ERROR" or "(ERROR)" marks the script NG.
void eval_result_line(KeyLogPlayer& runner, const std::string& line);
// Appends `line` and CR LF at the file's position and flushes; false (errno
// set) when any of it was not written.
bool eval_append_line(FILE* file, const std::string& line);

// Keeps the first `keep` bytes of the file of `kind`: they are written to a
// new file in the same folder (named from `prefix`), which then replaces it
// and is opened again at its end. False (the file unchanged, errno set) on
// failure.
bool eval_keep_prefix(ScriptFiles& files, ScriptFileKind kind, uint64_t keep, const char* prefix);

// The size of an open file, -1 when unknown.
int64_t eval_file_size(FILE* file);
// Reads `count` bytes at `offset`; false when fewer were read.
bool eval_read_at(FILE* file, int64_t offset, void* out, size_t count);
bool eval_write_at(FILE* file, int64_t offset, const void* data, size_t count);
