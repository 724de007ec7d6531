/*
 * Runs the list sorts and the one-variable statistics by name and gathers their results as values
 * to print. The entry point checks the name and the number of lists, then hands over to one of two
 * sort paths. The index path sorts element numbers and reads the list through a reference, while
 * the heapsort path works on plain arrays copied out of the lists. Both build new lists for their
 * results, or give a single error value when the sort returns a code.
 */
#include "tools/orvantis-probe/probe_calc_sorts.h"

#include <cstring>
#include <initializer_list>

#include "firmware/calc/list_aggregates.h"
#include "firmware/calc/list_sort.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"

namespace {

std::vector<BcdReal> reals_of(const CalcValue& list) {
  std::vector<BcdReal> out(val_count(&list));
  for (uint32_t k = 0; k < out.size(); ++k) {
    CalcValue e;
    mat_get(&list, k, &e);
    // Only the first 12 bytes of an element are carried over, so each entry is a single real
    // number.
    std::memcpy(out[k].bytes, e.b, 12);
  }
  return out;
}

// A new real list holding values (error 4 when no block is left).
CalcValue list_from(const std::vector<BcdReal>& values) {
  CalcValue list;
  if (!mat_new(&list, kValListKind, static_cast<uint32_t>(values.size()), 1, false)) return mat_error_value(4);
  for (uint32_t k = 0; k < values.size(); ++k) {
    CalcValue e{};
    std::memcpy(e.b, values[k].bytes, 12);
    mat_put(&list, k, &e);
  }
  return list;
}

void index_sort(const std::string& name, const CalcValue& list, std::vector<CalcValue>* out) {
  const uint32_t n = val_count(&list);
  // There is one slot more than elements because results are read from slot 1 on: for n = 3 the
  // loop below takes index[1] to index[3].
  std::vector<uint16_t> index(n + 1);
  ListRef key;
  std::memcpy(key.b, list.b, 12);
  const int complex_flag = val_is_complex(list.b);
  const int code = name == "list_sort" ? list_sort(index.data(), n, complex_flag, &key)
                                       : list_sort_desc(index.data(), n, complex_flag, &key);
  if (code) return out->push_back(mat_error_value(static_cast<uint16_t>(code)));
  std::vector<BcdReal> numbers(n);
  for (uint32_t k = 0; k < n; ++k) num_from_uint32(&numbers[k], index[k + 1]);
  out->push_back(list_from(numbers));
}

// The heapsorts on copies of the lists; *ok false for unequal lengths.
void heap_sort(const std::string& name, const std::vector<CalcValue>& lists, std::vector<CalcValue>* out, bool* ok) {
  std::vector<std::vector<BcdReal>> a;
  for (const CalcValue& l : lists) a.push_back(reals_of(l));
  // The sorts get one length for all their arrays, so a shorter second or third list would be
  // overrun. The &= can only clear *ok, which relies on the caller passing it in as true.
  for (const auto& v : a) *ok &= v.size() == a[0].size();
  if (!*ok) return;
  const auto n = static_cast<uint32_t>(a[0].size());
  int code = 0;
  if (name == "list_sort_reals")
    code = list_sort_reals(n, a[0].data());
  else if (name == "list_sort_pairs")
    code = list_sort_pairs(n, a[0].data(), a[1].data());
  else if (name == "list_sort_pairs_desc")
    code = list_sort_pairs_desc(n, a[0].data(), a[1].data());
  else
    code = list_sort_triples(n, a[0].data(), a[1].data(), a[2].data());
  if (code) return out->push_back(mat_error_value(static_cast<uint16_t>(code)));
  for (const auto& v : a) out->push_back(list_from(v));
}

}  // namespace

bool probe_calc_sort(const std::string& name, const std::vector<CalcValue>& lists, std::vector<CalcValue>* out,
                     bool* ok) {
  static const std::pair<const char*, size_t> kLists[] = {
      {"list_sort", 1},       {"list_sort_desc", 1},       {"list_sort_reals", 1},
      {"list_sort_pairs", 2}, {"list_sort_pairs_desc", 2}, {"list_sort_triples", 3},
      {"list_stddev", 1}};
  size_t want = 0;
  // An unknown name leaves want at 0, which no table entry uses; list_sort_pairs gives 2.
  for (const auto& [op, n] : kLists)
    if (name == op) want = n;
  if (!want) return false;
  *ok = lists.size() == want || (name == "list_stddev" && lists.size() == 2);
  // A known name with the wrong number of lists still returns true, with *ok carrying the failure
  // and *out left as it was.
  if (!*ok) return true;
  if (name == "list_sort" || name == "list_sort_desc") {
    index_sort(name, lists[0], out);
  } else if (name == "list_stddev") {
    OneVarStats s;
    if (lists.size() == 2)
      list_stddev_freq(&lists[0], &lists[1], &s);
    else
      list_stddev(&lists[0], &s);
    for (const CalcValue* v : {&s.n, &s.mean, &s.sum, &s.sum_sq, &s.sigma, &s.sigma_sq, &s.s, &s.s_sq})
      out->push_back(*v);
  } else {
    heap_sort(name, lists, out, ok);
  }
  return true;
}
