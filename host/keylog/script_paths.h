#pragma once
// Paths named inside list files and "#call" lines: "\" and "/" both separate
// folders; a path beginning with a separator or "X:\" is absolute, any
// other is relative to the naming file's folder.
#include <string>

bool keylog_path_is_absolute(const std::u16string& text);
// The folder of a path with its trailing separator ("" when it has none).
std::u16string keylog_path_folder(const std::u16string& path);
// `text` as a path here: absolute as it stands, else `folder` + text; every
// "\" becomes "/".
std::u16string keylog_resolve_path(const std::u16string& folder, const std::u16string& text);
// True when the folder of `path` (as keylog_resolve_path gives it) lies
// inside the folder tree of `folder`, with "." and ".." taken and links
// resolved as far as the names exist.
bool keylog_path_inside(const std::u16string& folder, const std::u16string& path);
