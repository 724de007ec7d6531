#pragma once
// The calls that `orvantis-probe fkey` and the `keys` scene accept: one
// operation a string, "name arg arg ...", strings in double quotes with {XX}
// for bytes that are not printable ASCII, `null` for a null pointer.
#include <string>
#include <vector>

// Splits one operation into words; false on an unterminated string.
bool kprobe_split(const std::string& op, std::vector<std::string>& words);
// Runs one operation, printing its result line(s) to stdout. Returns false
// (with a message on stderr) for an unknown name or bad arguments.
bool kprobe_run(const std::string& op);
// True when `name` is an operation kprobe_run knows.
bool kprobe_known(const std::string& name);
// The calculator bytes of a quoted word, or the word itself.
std::string kprobe_text(const std::string& word);
// Calculator bytes in the quoted notation.
std::string kprobe_quote(const std::string& bytes);
