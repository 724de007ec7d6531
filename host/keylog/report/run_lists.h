#pragma once
// The two list files of a run: the path-error file (script paths too long
// to play) in the errors folder, and the history file of the started list
// and log files beside the program. Each is written whole or not at all;
// failing to write one is no error of the run.
#include <cstdint>
#include <string>
#include <vector>

// Writes the path-error file named from the local time `now`, when `paths`
// is not empty; true when it was written.
bool player_write_path_errors(const std::vector<std::u16string>& paths, int64_t now);
// The history file: the program's folder, its name and ".efl".
std::u16string eval_history_path(const std::u16string& program_folder, const std::u16string& program_name);
// Replaces the history file by the started paths, one a line.
bool player_write_history(const std::u16string& history_path, const std::vector<std::u16string>& started);
