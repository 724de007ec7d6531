// The token rules of key-log scripts.
#include "host/keylog/script_tokenizer.h"

#include <climits>

#include "host/keylog/script_key_table.h"

namespace {
bool is_blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool at(const std::u16string& line, size_t i, const char16_t* two) {
  return i + 1 < line.size() && line[i] == two[0] && line[i + 1] == two[1];
}

// The end of a bracket token starting at `start`: the first "]", the "*"s
// right behind it, then one "(...)" group (to the end of the line when open).
size_t bracket_end(const std::u16string& line, size_t start) {
  // Without a "]" the whole rest of the line becomes the token.
  size_t close = line.find(u']', start + 1);
  if (close == std::u16string::npos) return line.size();
  size_t end = close + 1;
  while (end < line.size() && line[end] == u'*') ++end;
  if (end < line.size() && line[end] == u'(') {
    // "[A]**(1,2)B" ends behind ")", and B starts the next token. Slashes inside the brackets or
    // the group open no comment.
    const size_t paren = line.find(u')', end);
    end = paren == std::u16string::npos ? line.size() : paren + 1;
  }
  return end;
}

// The end of any other token: the next "//" or "/*" after its first character.
size_t plain_end(const std::u16string& line, size_t start) {
  // The caller has already ruled out a comment at start itself. Spaces do not stop this search, so
  // "#loop 3 // x" keeps its count in the same token.
  for (size_t i = start + 1; i + 1 < line.size(); ++i)
    if (line[i] == u'/' && (line[i + 1] == u'/' || line[i + 1] == u'*')) return i;
  return line.size();
}
}  // namespace

ScanResult keylog_scan_token(const std::u16string& line, size_t* pos, bool* in_comment, std::u16string* token) {
  for (;;) {
    if (*in_comment) {
      const size_t close = *pos < line.size() ? line.find(u"*/", *pos) : std::u16string::npos;
      if (close == std::u16string::npos) {
        *pos = line.size();
        return ScanResult::kEndOfLine;
      }
      *pos = close + 2;
      *in_comment = false;
    }
    while (*pos < line.size() && line[*pos] == u' ') ++*pos;
    if (*pos >= line.size()) return ScanResult::kEndOfLine;
    const size_t start = *pos;
    if (at(line, start, u"*/")) {
      *pos = start + 2;
      *token = u"*/";
      return ScanResult::kStrayCommentEnd;
    }
    if (at(line, start, u"/*")) {
      *pos = start + 2;
      *in_comment = true;
      continue;
    }
    if (at(line, start, u"//")) {
      *pos = line.size();
      return ScanResult::kEndOfLine;
    }
    if (line[start] == u'[') {
      *pos = bracket_end(line, start);
      *token = line.substr(start, *pos - start);
      // *pos is left right behind the token, so a following token needs no space before it.
      return ScanResult::kToken;
    }
    size_t end = plain_end(line, start);
    while (end > start && is_blank(line[end - 1])) --end;
    *pos = end;
    *token = line.substr(start, end - start);
    return ScanResult::kToken;
  }
}

ScriptDirective keylog_directive(const std::u16string& token) {
  static const struct {
    const char16_t* word;
    ScriptDirective directive;
  } kWords[] = {
      {u"#pass", ScriptDirective::kPass}, {u"#break", ScriptDirective::kBreak},
      {u"#loopend", ScriptDirective::kLoopEnd}, {u"#loop", ScriptDirective::kLoop},
      {u"#stop", ScriptDirective::kStop}, {u"#call", ScriptDirective::kCall},
  };
  // The first matching prefix wins, so "#loopend" must stay ahead of "#loop", which would
  // otherwise match it too.
  for (const auto& w : kWords) {
    const std::u16string word = w.word;
    if (token.size() >= word.size() && keylog_equal_nocase(token.substr(0, word.size()), word)) return w.directive;
  }
  return ScriptDirective::kNone;
}

bool keylog_read_decimal(const std::u16string& text, long* value) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // At least one digit is required; on either false return *value is left untouched.
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return false;
  long long v = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    v = v * 10 + (text[i] - u'0');
    // Testing after each digit stops v long before it could overflow. The magnitude is compared
    // before the sign is applied, so -2147483647 is the lowest value accepted.
    if (v > INT_MAX) return false;
  }
  *value = static_cast<long>(negative ? -v : v);
  return true;
}
