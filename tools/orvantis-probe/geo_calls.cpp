/*
 * Runs one geometry call written as text and prints its result as a line. geo_call_run splits the
 * text, finds the first word in a table that GeoCallRegister objects fill, and hands the other
 * words to a GeoArgs. The call's function takes its arguments from that object strictly left to
 * right and gives its result and extra outputs back to it, from which line() builds the output. A
 * result can be kept under a name, and later calls that share the same map read it as @NAME. Words
 * that are not in the table go on to call_run.
 */
#include "tools/orvantis-probe/geo_calls.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_fmt.h"

namespace {

// The usage pointer is stored and not copied, so the text must live as long as the table.
struct Entry {
  GeoCallFn fn;
  const char* usage;
};

// A static inside a function is built at its first use. Registering objects in other source files
// can therefore fill the table during start-up, whatever order they are constructed in.
std::map<std::string, Entry>& table() {
  static std::map<std::string, Entry> t;
  return t;
}

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned first.
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool parse_raw(const std::string& word, BcdWork& out) {
  // Exactly 24 hex digits make the 12 bytes. Checking them all beforehand also means stoul has no
  // reason to throw below.
  if (word.size() != 24 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  for (size_t i = 0; i < 12; ++i) out.bytes[i] = static_cast<uint8_t>(std::stoul(word.substr(2 * i, 2), nullptr, 16));
  return true;
}

// Empty parts are kept: "1,,2" gives three parts and an empty word gives one. The result is always
// true, so callers judge by the number of parts.
bool split_list(const std::string& word, std::vector<std::string>& parts) {
  parts.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = word.find(',', start);
    parts.push_back(word.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool valid_name(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

// The forms are tried from the most specific to the most general: the named values in either case,
// ERR with a code, raw bytes, then the ordinary number parser. A word of 24 decimal digits is
// therefore taken as raw bytes.
bool geo_parse_number(const std::string& word, BcdWork& out) {
  const std::string w = upper(word);
  // The comma operator stores the value first and then returns true.
  if (w == "+INF") return out = geo_num_plus_inf(), true;
  if (w == "-INF") return out = geo_num_minus_inf(), true;
  if (w == "UNDEF") return out = geo_num_undefined(), true;
  // At most five digits can follow ERR, so stoul cannot overflow. The code must then fit 16 bits:
  // ERR65535 is read and ERR65536 is refused.
  if (w.rfind("ERR", 0) == 0 && w.size() > 3 && w.size() <= 8 &&
      w.find_first_not_of("0123456789", 3) == std::string::npos) {
    const unsigned long code = std::stoul(w.substr(3));
    if (code > 0xFFFF) return false;
    out = geo_num_error(static_cast<uint16_t>(code));
    return true;
  }
  if (parse_raw(word, out)) return true;
  return bcdtool_parse_work(word, &out);
}

// Registering a name a second time replaces the earlier entry.
GeoCallRegister::GeoCallRegister(const char* name, GeoCallFn fn, const char* usage) { table()[name] = {fn, usage}; }

GeoArgs::GeoArgs(std::string name, std::vector<std::string> words, std::map<std::string, GeoValue>& named, bool bytes)
    : name_(std::move(name)), words_(std::move(words)), named_(named), bytes_(bytes) {}

// Null means the words are used up. Otherwise the position moves on even if the reader then
// rejects the word, so a reader cannot be retried on the same one.
const std::string* GeoArgs::take() { return next_ < words_.size() ? &words_[next_++] : nullptr; }

namespace {
// The kept value of an `@NAME` argument of the wanted kind, or null.
GeoValue* kept(std::map<std::string, GeoValue>& named, const std::string& word, GeoValue::Kind kind) {
  // A lone "@" names nothing. A name that exists but holds another kind gives null as well, so a
  // kept point cannot pass for a number.
  if (word.size() < 2 || word[0] != '@') return nullptr;
  auto it = named.find(word.substr(1));
  return it != named.end() && it->second.kind == kind ? &it->second : nullptr;
}
}  // namespace

bool GeoArgs::number(BcdWork& out) {
  const std::string* w = take();
  if (!w) return false;
  // Indexing an empty string at 0 gives a null character, so an empty word goes on to the parser.
  // A word with @ that finds nothing fails here and is not tried as a number.
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Number);
    return v ? (out = v->n[0], true) : false;
  }
  return geo_parse_number(*w, out);
}

// Gives the call a number it may change. For @NAME the pointer leads into the kept value itself; a
// literal gets a buffer in owned_ that lasts as long as this object. The pointer is also noted
// with its label, so that line() can show the value after the call.
bool GeoArgs::number_inout(BcdWork*& out, const char* label) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Number);
    if (!v) return false;
    out = &v->n[0];
  } else {
    owned_.emplace_back(sizeof(BcdWork));
    out = reinterpret_cast<BcdWork*>(owned_.back().data());
    if (!geo_parse_number(*w, *out)) return false;
  }
  inouts_.push_back({label, out});
  return true;
}

bool GeoArgs::integer(int32_t& out) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Integer);
    return v ? (out = static_cast<int32_t>(v->i), true) : false;
  }
  char* end = nullptr;
  const long long v = std::strtoll(w->c_str(), &end, 10);
  // strtoll returns its own extreme value on overflow, which lies outside 32 bits, so the range
  // test catches that case too. An empty word needs its own test because nothing would be left
  // over at *end.
  if (w->empty() || *end || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Takes a kept point or two numbers such as "1,2". Each part may be any form geo_parse_number
// reads, so "+INF,0" works too.
bool GeoArgs::point(BcdWork out[2]) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Point);
    return v ? (out[0] = v->n[0], out[1] = v->n[1], true) : false;
  }
  std::vector<std::string> parts;
  split_list(*w, parts);
  return parts.size() == 2 && geo_parse_number(parts[0], out[0]) && geo_parse_number(parts[1], out[1]);
}

// A line result is kept as a triple, so a kept line can be given here by name.
bool GeoArgs::triple(BcdWork out[3]) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Triple);
    if (!v) return false;
    for (int k = 0; k < 3; ++k) out[k] = v->n[k];
    return true;
  }
  std::vector<std::string> parts;
  split_list(*w, parts);
  return parts.size() == 3 && geo_parse_number(parts[0], out[0]) && geo_parse_number(parts[1], out[1]) &&
         geo_parse_number(parts[2], out[2]);
}

namespace {
// One unreadable part fails the whole list, and out then holds the parts read so far with the rest
// zeroed.
bool parse_list(const std::string& word, std::vector<BcdWork>& out) {
  std::vector<std::string> parts;
  split_list(word, parts);
  out.assign(parts.size(), BcdWork{});
  for (size_t k = 0; k < parts.size(); ++k)
    if (!geo_parse_number(parts[k], out[k])) return false;
  return true;
}
}  // namespace

bool GeoArgs::numbers(std::vector<BcdWork>& out) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::List);
    return v ? (out = v->list, true) : false;
  }
  return parse_list(*w, out);
}

bool GeoArgs::world_rect(NumRect& out) {
  // A kept rectangle brings its valid word along.
  if (next_ < words_.size() && words_[next_][0] == '@') return world_rect_valid(out);
  std::vector<BcdWork> v;
  if (!numbers(v, 4)) return false;
  // A rectangle written out as four numbers is marked valid.
  out = {v[0], v[1], v[2], v[3], 1};
  return true;
}

// Four numbers get a valid word of 1, and a fifth one sets it. result_rect keeps five, so a kept
// rectangle comes back with the valid word it had.
bool GeoArgs::world_rect_valid(NumRect& out) {
  std::vector<BcdWork> v;
  if (!numbers(v) || (v.size() != 4 && v.size() != 5)) return false;
  int32_t valid = 1;
  if (v.size() == 5) {
    if (geo_num_kind(v[4]) != kGeoFinite) return false;
    valid = geo_num_to_int(v[4]);
    // Converting to an integer and back must give the same number, which refuses a fraction such
    // as 1.5 as the valid word.
    if (!geo_num_equal(geo_num_from_int(valid), v[4])) return false;
  }
  out = {v[0], v[1], v[2], v[3], valid};
  return true;
}

// There is no literal form: a transform has to come from an earlier result. The pointer leads into
// the kept value.
bool GeoArgs::transform(GeoTransform*& out) {
  const std::string* w = take();
  if (!w) return false;
  GeoValue* v = kept(named_, *w, GeoValue::Kind::Transform);
  return v ? (out = &v->xf, true) : false;
}

// Semicolons separate rows and commas separate numbers, so "1,2;3,4" gives two rows of two. Row
// lengths are not compared, and a call that needs a full rectangle must check them.
bool GeoArgs::matrix(std::vector<std::vector<BcdWork>>& out) {
  const std::string* w = take();
  if (!w) return false;
  out.clear();
  size_t start = 0;
  for (;;) {
    const size_t semi = w->find(';', start);
    out.emplace_back();
    if (!parse_list(w->substr(start, semi == std::string::npos ? std::string::npos : semi - start), out.back()))
      return false;
    if (semi == std::string::npos) return true;
    start = semi + 1;
  }
}

// Gives the call a writable buffer of at least room bytes, either the kept text itself or a new
// one in owned_.
bool GeoArgs::text(char*& out, size_t room) {
  const std::string* w = take();
  if (!w) return false;
  if ((*w)[0] == '@') {
    GeoValue* v = kept(named_, *w, GeoValue::Kind::Text);
    if (!v) return false;
    // The buffer grows with zeros and is not shrunk. Growing may move the bytes, so the pointer is
    // taken afterwards.
    if (v->text.size() < room) v->text.resize(room, 0);
    out = v->text.data();
    return true;
  }
  std::vector<uint8_t> bytes;
  if (!call_parse_text(*w, bytes)) return false;
  // The larger of the text with its terminator and room: with room 16, 3 bytes get 16 and 20 bytes
  // get 21. The zero fill supplies the terminator.
  owned_.emplace_back(bytes.size() + 1 > room ? bytes.size() + 1 : room, 0);
  // An empty vector may have a null data pointer, which memcpy must not be given even for a length
  // of 0.
  if (!bytes.empty()) std::memcpy(owned_.back().data(), bytes.data(), bytes.size());
  out = owned_.back().data();
  return true;
}

// The word is passed on as written; an @ in front is not looked up.
bool GeoArgs::word(std::string& out) {
  const std::string* w = take();
  return w ? (out = *w, true) : false;
}

bool GeoArgs::hex(std::vector<uint8_t>& out) {
  const std::string* w = take();
  // With an even number of digits and nothing but hex ensured here, stoul below gets two valid
  // digits each time.
  if (!w || w->empty() || w->size() % 2 || w->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  out.clear();
  for (size_t i = 0; i < w->size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoul(w->substr(i, 2), nullptr, 16)));
  return true;
}

bool GeoArgs::program_text(const char*& out) {
  const std::string* w = take();
  // The length test keeps a single quote mark from serving as both the opening and the closing
  // one.
  if (!w || w->size() < 2 || w->front() != '"' || w->back() != '"') return false;
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(w->substr(1, w->size() - 2), false, &tokens)) return false;
  // The tokens already end in the 0 byte that expr_line_tokens appends, so the result can be used
  // as a terminated string.
  owned_.emplace_back(tokens.begin(), tokens.end());
  out = owned_.back().data();
  return true;
}

bool GeoArgs::object(GeoProbeObject*& out) {
  const std::string* w = take();
  if (!w) return false;
  GeoValue* v = kept(named_, *w, GeoValue::Kind::Object);
  if (!v || !v->object) return false;
  // A borrowed pointer: the kept value goes on owning the object. A call that stores the object
  // needs object_shared instead.
  out = v->object.get();
  return true;
}

bool GeoArgs::object_shared(std::shared_ptr<GeoProbeObject>& out) {
  const std::string* w = take();
  if (!w) return false;
  GeoValue* v = kept(named_, *w, GeoValue::Kind::Object);
  if (!v || !v->object) return false;
  // Copying the shared pointer keeps the object alive even after its name is given to another
  // result.
  out = v->object;
  return true;
}

std::string GeoArgs::number_text(const BcdWork& x) const { return geo_number_text(x, bytes_); }

// With bytes set, any value is shown as its raw hex, whatever its kind. Otherwise digits 125 with
// exponent 2 give "1.25E2", and special values get the names geo_parse_number reads.
std::string geo_number_text(const BcdWork& x, bool bytes) {
  if (bytes) return expr_hex(x.bytes, sizeof x.bytes);
  switch (geo_num_kind(x)) {
    case kGeoPlusInf:
      return "+INF";
    case kGeoMinusInf:
      return "-INF";
    case kGeoFinite:
      break;
    default: {
      const unsigned tag = bcd_tag(&x);
      if (tag == kBcdTagUndefined) return "UNDEF";
      // An error value carries its code in the exponent word.
      if (tag == kBcdTagError) return "ERR" + std::to_string(bcd_exp_word(&x));
      return "TAG" + std::to_string(tag);
    }
  }
  const uint16_t word = bcd_exp_word(&x);
  if (word == 0) return "0";
  std::string digits;
  for (int k = 1; k <= 15; ++k) digits += static_cast<char>('0' + bcd_nibble(x.bytes, k));
  // If every digit is 0 the search finds nothing, and adding 1 to npos wraps to 0, so the whole
  // string is erased. The next test turns that into "0".
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty()) return "0";
  std::string s = bcd_word_negative(word) ? "-" : "";
  s += digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  return s + "E" + std::to_string(bcd_exponent_of(bcd_exp_ptr(&x)));
}

// Like the other result methods, this records the result twice: as text for the printed line and
// as a typed value that can be kept. A later result call replaces the text.
void GeoArgs::result_number(const BcdWork& x) {
  result_text_ = number_text(x);
  result_.kind = GeoValue::Kind::Number;
  result_.n[0] = x;
}

void GeoArgs::result_int(int64_t v) {
  result_text_ = std::to_string(v);
  result_.kind = GeoValue::Kind::Integer;
  result_.i = v;
}

void GeoArgs::result_text(const char* p) {
  result_text_ = probe_quote_text(p);
  result_.kind = GeoValue::Kind::Text;
  // The terminator is kept with the text, so text() can hand the bytes out again as a C string.
  result_.text.assign(p, p + std::strlen(p) + 1);
}

void GeoArgs::result_point(const BcdWork p[2]) {
  result_text_ = "(" + number_text(p[0]) + "," + number_text(p[1]) + ")";
  result_.kind = GeoValue::Kind::Point;
  result_.n[0] = p[0];
  result_.n[1] = p[1];
}

void GeoArgs::result_point(const GeoPoint& p) {
  const BcdWork xy[2] = {p.x, p.y};
  result_point(xy);
}

void GeoArgs::result_line(const GeoLine& l) {
  result_text_ = "(" + number_text(l.a) + "," + number_text(l.b) + "," + number_text(l.c) + ")";
  result_.kind = GeoValue::Kind::Triple;
  result_.n[0] = l.a;
  result_.n[1] = l.b;
  result_.n[2] = l.c;
}

// The valid word goes last as a fifth number, where world_rect_valid looks for it.
void GeoArgs::result_rect(const NumRect& r) {
  result_list("[" + number_text(r.left) + "," + number_text(r.right) + "," + number_text(r.top) + "," +
                  number_text(r.bottom) + " valid=" + std::to_string(r.valid) + "]",
              {r.left, r.right, r.top, r.bottom, geo_num_from_int(r.valid)});
}

void GeoArgs::result_transform(const GeoTransform& xf) {
  result_text_ = "(";
  // The semicolon before the fourth number splits the six into two rows of three, as in
  // "(1E0,0,0;0,1E0,0)".
  for (int k = 0; k < 6; ++k) result_text_ += (k == 3 ? ";" : k ? "," : "") + number_text(xf.m[k]);
  result_text_ += ")";
  result_ = GeoValue{};
  result_.kind = GeoValue::Kind::Transform;
  result_.xf = xf;
}

// Sets the text alone; the value that could be kept is a blank one.
void GeoArgs::result_plain(const std::string& text) {
  result_text_ = text;
  result_ = GeoValue{};
}

void GeoArgs::result_list(const std::string& text, std::vector<BcdWork> values) {
  result_text_ = text;
  result_ = GeoValue{};
  result_.kind = GeoValue::Kind::List;
  result_.list = std::move(values);
}

void GeoArgs::result_object(std::shared_ptr<GeoProbeObject> object, const std::string& text) {
  result_text_ = text;
  result_ = GeoValue{};
  result_.kind = GeoValue::Kind::Object;
  result_.object = std::move(object);
}

void GeoArgs::result_segment(const BcdWork p[4]) {
  result_text_ =
      "(" + number_text(p[0]) + "," + number_text(p[1]) + ")-(" + number_text(p[2]) + "," + number_text(p[3]) + ")";
  // The end points appear in the text only, so a kept segment does not carry them.
  result_ = GeoValue{};
}

// Extra outputs follow the result in the order the call adds them, each with its own leading
// blank.
void GeoArgs::out_int(const char* label, int64_t v) { outs_ += std::string(" ") + label + "=" + std::to_string(v); }

void GeoArgs::out_number(const char* label, const BcdWork& x) {
  outs_ += std::string(" ") + label + "=" + number_text(x);
}

void GeoArgs::out_text(const char* label, const std::string& text) { outs_ += std::string(" ") + label + "=" + text; }

void GeoArgs::out_vector(const char* label, const BcdWork* v, int n) {
  outs_ += std::string(" ") + label + "=(";
  for (int k = 0; k < n; ++k) outs_ += (k ? "," : "") + number_text(v[k]);
  outs_ += ")";
}

// The in/out numbers are formatted here and not when they were read, so they show what the call
// left in them. They come after the other outputs.
std::string GeoArgs::line() const {
  std::string s = name_ + " -> " + result_text_ + outs_;
  for (const auto& io : inouts_) s += std::string(" ") + io.label + "=" + number_text(*io.value);
  return s;
}

// Returns 0 when the call ran and its line was printed, and 2 with a message on stderr when the
// text, name or arguments are bad. For names outside the table the result is that of call_run.
int geo_call_run(const std::string& op, std::map<std::string, GeoValue>& named, bool bytes) {
  std::vector<std::string> words;
  if (!call_split(op, words) || words.empty()) {
    std::fprintf(stderr, "bad call: %s\n", op.c_str());
    return 2;
  }
  std::string keep;
  // Only the first word is searched, so "p=NAME" keeps the result as p while an equals sign in an
  // argument is left alone.
  const size_t eq = words[0].find('=');
  if (eq != std::string::npos) {
    keep = words[0].substr(0, eq);
    words[0] = words[0].substr(eq + 1);
    if (!valid_name(keep) || words[0].empty()) {
      std::fprintf(stderr, "bad call: %s\n", op.c_str());
      return 2;
    }
  }
  auto it = table().find(words[0]);
  if (it == table().end()) {
    // Values are kept by GeoArgs results alone, so a name in front of any other call is refused
    // before that call can run.
    if (!keep.empty()) {
      std::fprintf(stderr, "only a Geometry call keeps its result: %s\n", op.c_str());
      return 2;
    }
    return call_run(op);
  }
  GeoArgs args(words[0], std::vector<std::string>(words.begin() + 1, words.end()), named, bytes);
  // Words left over are an error as well, but that shows only after the function has returned, so
  // the call has already run by then.
  if (!it->second.fn(args) || !args.end()) {
    std::fprintf(stderr, "bad arguments: %s\nusage: %s %s\n", op.c_str(), words[0].c_str(), it->second.usage);
    return 2;
  }
  std::printf("%s\n", args.line().c_str());
  // Stored after the line is printed, because an in/out pointer may lead to the very value this
  // replaces. An earlier value of that name is lost.
  if (!keep.empty()) named[keep] = args.result();
  return 0;
}
