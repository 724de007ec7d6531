#pragma once
// The Geometry calls of `orvantis-probe geo`: one table of the Geometry
// functions by name (each calls_geo_*.cpp registers its own with a static
// GeoCallRegister) and the value syntax they share.
//
// Arguments: a number is decimal text read exactly (at most 15 significant
// digits), `+INF`, `-INF`, `UNDEF` or `ERR<code>` (any case), or its stored
// form as exactly 24 hex digits; a point `x,y`; a triple `a,b,c`; an integer
// in decimal; a list `a,b,...`; a matrix as rows `a,b,...` joined by `;`;
// a text in double quotes in the {XX} notation; `@NAME` passes a
// value kept by `NAME=OP ...` (in place for an in-place operation).
// Results: `OP -> RESULT`, then out-parameters as ` name=value`. Numbers
// print as 0, [-]D[.DDD]E<exp>, +INF, -INF, UNDEF, ERR<code> or TAG<n> (24 hex
// digits with --bytes), points as (x,y), lines as (a,b,c), rectangles as
// [l,r,t,b valid=V], texts quoted in the {XX} notation.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/number/kernel/bcd_records.h"

// An object a call made and keeps under a name (a graph, a cache).
struct GeoProbeObject {
  virtual ~GeoProbeObject() = default;
};

// A value kept under a name.
struct GeoValue {
  enum class Kind { Number, Integer, Point, Triple, Text, Transform, Object, List } kind = Kind::Number;
  std::shared_ptr<GeoProbeObject> object;
  BcdWork n[3] = {};
  std::vector<BcdWork> list;  // a conic matrix, a shape, a rectangle
  GeoTransform xf = {};
  int64_t i = 0;
  std::vector<char> text;  // terminated, with room to grow in place
};

class GeoArgs {
 public:
  GeoArgs(std::string name, std::vector<std::string> words, std::map<std::string, GeoValue>& named, bool bytes);

  // Each reader takes the next argument; false when it is missing or bad.
  bool number(BcdWork& out);
  // A number that the call changes in place: `@NAME` is the kept value
  // itself, anything else a copy; printed after the call as `label=value`.
  bool number_inout(BcdWork*& out, const char* label);
  bool integer(int32_t& out);
  bool point(BcdWork out[2]);
  bool triple(BcdWork out[3]);
  // A list `a,b,...` of any length (not empty), or of exactly `count`;
  // `@NAME` passes a kept list (a matrix, a shape, a rectangle).
  bool numbers(std::vector<BcdWork>& out);
  bool numbers(std::vector<BcdWork>& out, size_t count) { return numbers(out) && out.size() == count; }
  // A world rectangle `left,right,top,bottom` (a valid NumRect), or a kept
  // one with its valid word.
  bool world_rect(NumRect& out);
  // The same, or with its valid word after it: `left,right,top,bottom,V`.
  bool world_rect_valid(NumRect& out);
  // A transform kept by `NAME=` (`@NAME`), in place for an in-place call.
  bool transform(GeoTransform*& out);
  // A matrix: rows `a,b,...` joined by `;`.
  bool matrix(std::vector<std::vector<BcdWork>>& out);
  // A terminated text of at least `room` bytes, changed in place for `@NAME`.
  bool text(char*& out, size_t room);
  // The next argument as it stands.
  bool word(std::string& out);
  // Bytes as plain hex digits (an even number of them).
  bool hex(std::vector<uint8_t>& out);
  // Program text as `orvantis-probe expr` reads it, as terminated tokens.
  bool program_text(const char*& out);
  // An object kept by `NAME=` (`@NAME`); false for any other argument.
  bool object(GeoProbeObject*& out);
  // The same, sharing the kept object.
  bool object_shared(std::shared_ptr<GeoProbeObject>& out);
  bool end() const { return next_ == words_.size(); }
  // Whether the next argument is exactly `word`; skip() passes over it.
  bool next_is(const char* word) const { return next_ < words_.size() && words_[next_] == word; }
  bool skip() { return next_ < words_.size() ? (++next_, true) : false; }

  void result_number(const BcdWork& x);
  void result_int(int64_t v);
  void result_text(const char* p);
  void result_point(const BcdWork p[2]);
  void result_point(const GeoPoint& p);
  // A line or circle triple (a,b,c).
  void result_line(const GeoLine& l);
  // [left,right,top,bottom valid=V].
  void result_rect(const NumRect& r);
  // (m00,m01,m02;m10,m11,m12): the first two rows of the matrix.
  void result_transform(const GeoTransform& xf);
  // A result written as it stands (kept as nothing).
  void result_plain(const std::string& text);
  // A result written as it stands, kept as the list of numbers it shows.
  void result_list(const std::string& text, std::vector<BcdWork> values);
  // An object to keep, shown as the text.
  void result_object(std::shared_ptr<GeoProbeObject> object, const std::string& text);
  // A segment (x1,y1)-(x2,y2).
  void result_segment(const BcdWork p[4]);
  // ` label=value` after the result.
  void out_int(const char* label, int64_t v);
  void out_number(const char* label, const BcdWork& x);
  void out_text(const char* label, const std::string& text);
  // ` label=(a,b,...)`.
  void out_vector(const char* label, const BcdWork* v, int n);

  std::string number_text(const BcdWork& x) const;
  // The printed line and the value to keep.
  std::string line() const;
  const GeoValue& result() const { return result_; }

 private:
  const std::string* take();
  std::string name_;
  std::vector<std::string> words_;
  size_t next_ = 0;
  std::map<std::string, GeoValue>& named_;
  bool bytes_;
  std::string result_text_;
  std::string outs_;
  GeoValue result_;
  std::vector<std::vector<char>> owned_;
  struct InOut {
    const char* label;
    BcdWork* value;
  };
  std::vector<InOut> inouts_;
};

using GeoCallFn = bool (*)(GeoArgs& args);

struct GeoCallRegister {
  GeoCallRegister(const char* name, GeoCallFn fn, const char* usage);
};

// A number as the results print it (its 24 hex digits with `bytes`).
std::string geo_number_text(const BcdWork& x, bool bytes = false);

// Reads one number word as the arguments take it; false when unreadable.
bool geo_parse_number(const std::string& word, BcdWork& out);

// Runs one OP of `geo`: a Geometry call, `NAME=` before it to keep its
// result, or any call of the probe's call table and `mem`. Returns 0, or 2
// after a message on stderr.
int geo_call_run(const std::string& op, std::map<std::string, GeoValue>& named, bool bytes);
