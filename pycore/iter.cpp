// range and the iterators of the built-in containers.
#include "pycore/runtime.h"

namespace pyc {

// Rounds the distance up to whole steps: range(0, 10, 3) gives (10 - 0 - 1) / 3 + 1 = 4. The step
// must not be zero, as the second branch would divide by it. A count above 2**63 - 1 comes back
// negative, and range_getitem tests for that or casts it back to unsigned.
int64_t range_len(Range* r) {
  // unsigned: the distance between two bounds may not fit a signed word
  uint64_t start = (uint64_t)r->start, stop = (uint64_t)r->stop, step = (uint64_t)r->step;
  if (r->step > 0) return r->start < r->stop ? (int64_t)((stop - start - 1) / step + 1) : 0;
  return r->start > r->stop ? (int64_t)((start - stop - 1) / (0 - step) + 1) : 0;
}

Value range_new(int64_t start, int64_t stop, int64_t step) {
  Value v = heap_alloc(K_RANGE, sizeof(Range));
  if (!v) return raise_memory();
  Range* r = as<Range>(v);
  r->start = start;
  r->stop = stop;
  r->step = step;
  return v;
}

Value range_getitem(Value rv, Value k) {
  Range* r = as<Range>(rv);
  int64_t n = range_len(r);
  if (kind_of(k) == K_SLICE) {
    if (n < 0) return raise(TYPE_V(OverflowError), "Python int too large to convert to C ssize_t");
    int64_t start, stop, step, count;
    if (!slice_indices(k, n, &start, &stop, &step, &count)) return 0;
    r = as<Range>(rv);
    (void)count;
    // Positions are mapped through the range without building any items: range(0, 10, 2)[1:4]
    // becomes range(2, 8, 2).
    return range_new(r->start + start * r->step, r->start + stop * r->step, r->step * step);
  }
  if (!is_int(k)) return raise(TYPE_V(TypeError), "range indices must be integers or slices, not %s", type_name(k));
  // unsigned: a range may hold more than 2**63 - 1 items; every item it holds
  // lies between its bounds, so the wrapped sum below is exact
  const uint64_t count = (uint64_t)n;
  int64_t i;
  // An int too big for 64 bits counts as out of range too. With five items, -1 has magnitude 1 and
  // passes, and count + i then wraps round to 4.
  if (!int_to_i64(int_normalize(k), &i) || (i < 0 ? (uint64_t)0 - (uint64_t)i > count : (uint64_t)i >= count))
    return raise(TYPE_V(IndexError), "range object index out of range");
  const uint64_t at = i < 0 ? count + (uint64_t)i : (uint64_t)i;
  return int_from_i64((int64_t)((uint64_t)r->start + at * (uint64_t)r->step));
}

Value get_iter(Value v) {
  Kind k = kind_of(v);
  // Asked before the switch, so such an object gets its own iterator even when its kind is handled
  // below.
  if (has_own_iter(v)) return instance_iter(v);
  switch (k) {
    case K_LIST: case K_TUPLE: case K_STR: case K_BYTES: {
      Value it = heap_alloc(k == K_STR ? K_ITER_STR : K_ITER_SEQ, sizeof(SeqIter));
      if (!it) return raise_memory();
      // index is not set here, yet iter_next starts reading from it, so this counts on heap_alloc
      // returning zeroed memory. The same goes for pos in the dict iterator.
      as<SeqIter>(it)->seq = v;
      return it;
    }
    case K_RANGE: {
      Value it = heap_alloc(K_ITER_RANGE, sizeof(RangeIter));
      if (!it) return raise_memory();
      Range* r = as<Range>(v);
      RangeIter* ri = as<RangeIter>(it);
      // The iterator's stop becomes start + length * step instead of the range's own bound, so
      // stepping lands on it exactly: range(0, 10, 3) ends at 12, and an empty range starts with
      // cur equal to stop.
      ri->cur = r->start;
      ri->step = r->step;
      // unsigned (wrapping) sums: one step past the last value may not fit
      ri->stop = (int64_t)((uint64_t)r->start + (uint64_t)range_len(r) * (uint64_t)r->step);
      return it;
    }
    case K_DICT: case K_SET: case K_DICT_VIEW: {
      Value d = k == K_DICT_VIEW ? as<DictView>(v)->dict : v;
      // Selects what iter_next hands out: 0 keys, 1 values, 3 set members, anything else key-value
      // pairs.
      uint32_t what = k == K_DICT_VIEW ? as<DictView>(v)->what : k == K_SET ? 3 : 0;
      Value it = heap_alloc(K_ITER_DICT, sizeof(DictIter));
      if (!it) return raise_memory();
      DictIter* di = as<DictIter>(it);
      di->dict = d;
      di->what = what;
      di->used0 = dict_len(d);
      return it;
    }
    // An iterator is its own iterator, so a second loop over it carries on where the first one
    // stopped.
    case K_ITER_SEQ: case K_ITER_STR: case K_ITER_RANGE: case K_ITER_DICT: case K_ENUMERATE:
    case K_ZIP: case K_MAP: case K_FILTER: case K_REVERSED: case K_ITER_CALL: case K_GENERATOR:
      return v;
    case K_INSTANCE: return instance_iter(v);
    default:
      return raise(TYPE_V(TypeError), "'%s' object is not iterable", type_name(v));
  }
}

// An object with __getitem__ but no __iter__: items 0, 1, ... until IndexError
// (or StopIteration).
Value getitem_iter(Value v) {
  Value it = heap_alloc(K_ITER_SEQ, sizeof(SeqIter));
  if (!it) return raise_memory();
  as<SeqIter>(it)->seq = v;
  return it;
}

static Value getitem_next(Value it) {
  SeqIter* s = as<SeqIter>(it);
  // Marks a finished iterator, so that __getitem__ is not called again after the end.
  if (s->index == 0xFFFFFFFFu) return 0;
  Value x = obj_getitem(s->seq, int_from_i64(s->index));
  if (x) {
    // Advances only after a successful fetch. An exception other than the two below stays pending,
    // and the next call would ask for the same index.
    as<SeqIter>(it)->index++;
    return x;
  }
  if (exc_pending_is(TYPE_V(IndexError)) || exc_pending_is(TYPE_V(StopIteration))) {
    exc_clear();
    as<SeqIter>(it)->index = 0xFFFFFFFFu;
  }
  return 0;
}

Value iterator_next_m(Value* args, int, Value) { return bi_next(args, 1, 0); }
Value iterator_iter_m(Value* args, int, Value) { return args[0]; }

// Returns 0 both at the end and on failure; a pending exception is what tells the two apart.
Value iter_next(Value it) {
  // native loops over iterators (sum, list, sorted, ...) stop for a break too
  if (--g_rt.poll_countdown == 0) {
    g_rt.poll_countdown = 102;
    if (poll_break("vm")) return raise_interrupt();
  }
  switch (kind_of(it)) {
    case K_ITER_SEQ: {
      SeqIter* s = as<SeqIter>(it);
      Kind k = kind_of(s->seq);
      if (k == K_INSTANCE) return getitem_next(it);
      if (k == K_LIST) {
        // The length is read afresh at each step, so items appended during the loop are visited
        // too.
        if (s->index >= list_len(s->seq)) return 0;
        return list_items(s->seq)[s->index++];
      }
      if (k == K_TUPLE) {
        if (s->index >= tuple_len(s->seq)) return 0;
        return tuple_items(s->seq)[s->index++];
      }
      if (s->index >= as<Bytes>(s->seq)->len) return 0;
      return make_small(as<Bytes>(s->seq)->data[s->index++]);
    }
    case K_ITER_STR: {
      SeqIter* s = as<SeqIter>(it);
      Str* p = as<Str>(s->seq);
      // For strings index is a byte offset, not a character count: a two-byte character moves it
      // by 2.
      if (s->index >= p->nbytes) return 0;
      uint32_t cp;
      uint32_t n = utf8_decode((const uint8_t*)p->data + s->index, &cp);
      uint32_t at = s->index;
      s->index += n;
      return str_new(as<Str>(as<SeqIter>(it)->seq)->data + at, n);
    }
    case K_ITER_RANGE: {
      RangeIter* r = as<RangeIter>(it);
      if (r->cur == r->stop) return 0;
      int64_t v = r->cur;
      r->cur = (int64_t)((uint64_t)r->cur + (uint64_t)r->step);
      return int_from_i64(v);
    }
    case K_ITER_DICT: {
      DictIter* di = as<DictIter>(it);
      if (di->pos == 0xFFFFFFFFu) return 0;
      if (dict_len(di->dict) != di->used0) {
        // Finishes the iterator as well, so the error is raised once and later calls just report
        // the end.
        di->pos = 0xFFFFFFFFu;
        return raise(TYPE_V(RuntimeError), di->what == 3 ? "Set changed size during iteration" : "dictionary changed size during iteration");
      }
      Value k, v;
      if (!dict_next(di->dict, &di->pos, &k, &v)) { di->pos = 0xFFFFFFFFu; return 0; }
      if (di->what == 0 || di->what == 3) return k;
      if (di->what == 1) return v;
      Value t = tuple_new(2);
      if (!t) return 0;
      tuple_items(t)[0] = k;
      tuple_items(t)[1] = v;
      return t;
    }
    case K_ENUMERATE: {
      Enumerate* e = as<Enumerate>(it);
      Value x = iter_next(e->it);
      if (!x) return 0;
      Value t = tuple_new(2);
      if (!t) return 0;
      e = as<Enumerate>(it);
      tuple_items(t)[0] = e->count;
      tuple_items(t)[1] = x;
      // The counter is a runtime int added with int_add, not a machine word, and is stored only
      // once the pair is ready.
      Value c = int_add(e->count, make_small(1));
      if (!c) return 0;
      as<Enumerate>(it)->count = c;
      return t;
    }
    case K_ZIP: {
      Value iters = as<Zip>(it)->iters;
      uint32_t n = tuple_len(iters);
      // Without this test the loop below would never meet an exhausted iterator, and zip() would
      // yield empty tuples forever.
      if (n == 0) return 0;
      Value t = tuple_new(n);
      if (!t) return 0;
      for (uint32_t i = 0; i < n; i++) {
        Value x = iter_next(tuple_items(iters)[i]);
        // The shortest input ends the zip; items already taken from the iterators to its left in
        // this round are dropped.
        if (!x) return 0;
        tuple_items(t)[i] = x;
      }
      return t;
    }
    case K_GENERATOR: return generator_next(it);
    case K_INSTANCE: return instance_next(it);
    default: {
      Value more = builtin_iter_next(it);
      if (more != V_NOTIMPL) return more;
      return raise(TYPE_V(TypeError), "'%s' object is not an iterator", type_name(it));
    }
  }
}

}  // namespace pyc
