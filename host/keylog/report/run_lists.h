#pragma once
// The two list files of a run: the path-error file (script paths too long
// to play) in the errors folder, and the history file of the started list
// and log files beside the program. Each is written whole or not at all;
// failing to write one is no error of the run.
#include <cstdint>
#include <string>
#include <vector>

// Writes the path-error file named from the local time `now` (the first
// free numbered name when that is taken, free_name.h), when `paths` is not
// empty; true when it was written. `written` names the file (the stamped
// name when none could be made).
bool player_write_path_errors(const std::vector<std::u16string>& paths, int64_t now, std::u16string* written);
// The history file: the program's folder, its name and ".efl".
std::u16string eval_history_path(const std::u16string& program_folder, const std::u16string& program_name);
// Replaces the history file by the started paths, one a line.
bool player_write_history(const std::u16string& history_path, const std::vector<std::u16string>& started);
