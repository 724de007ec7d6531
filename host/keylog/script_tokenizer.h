#pragma once
// Cutting a key-log script line into tokens. Only the space separates; "//"
// ends the line, "/*" ... "*/" is a block comment that may span lines.
#include <cstddef>
#include <string>

enum class ScanResult {
  kEndOfLine,        // nothing more on this line (or it is all comment)
  kToken,            // `token` holds the next token
  kStrayCommentEnd,  // "*/" outside a block comment
};

// Reads from `*pos`, which moves past what was read; `*in_comment` carries
// an open block comment from line to line.
ScanResult keylog_scan_token(const std::u16string& line, size_t* pos, bool* in_comment, std::u16string* token);

enum class ScriptDirective { kNone, kPass, kBreak, kLoopEnd, kLoop, kStop, kCall };
// The directive a token begins with (ignoring case); a longer word is still
// that directive ("#passes" is "#pass").
ScriptDirective keylog_directive(const std::u16string& token);

// The "%d" reading of text: blanks, a sign, digits, anything after; false
// when there are no digits or the value does not fit 32 bits.
bool keylog_read_decimal(const std::u16string& text, long* value);
