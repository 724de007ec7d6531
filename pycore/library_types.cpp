// map, filter and reversed: their constructors and their iterators' next step.
#include "pycore/library_types.h"
#include "pycore/classes.h"
#include <cstring>

namespace pyc {

namespace {

// Builds the lazy iterators behind map, filter and reversed and steps them one item at a time.
// library_type_call picks a constructor from the type's id; library_iter_next later picks the step
// from the object's kind. The three kinds stepped here share the MapIter layout: fn holds the
// function or, for reversed, the sequence, and iters holds a tuple of iterators, one iterator, or
// the count of items left. A step that returns 0 has ended or failed, and only a pending exception
// tells which.
bool no_kw(Value kw, const char* name) {
  if (kw && dict_len(kw)) {
    raise(TYPE_V(TypeError), "%s() takes no keyword arguments", name);
    return false;
  }
  return true;
}

// Turns each iterable into an iterator here, so a bad argument fails at the call to map and not at
// the first step.
Value make_map(Value* args, int n, Value kw) {
  if (!no_kw(kw, "map")) return 0;
  if (n < 2) return raise(TYPE_V(TypeError), "map() must have at least two arguments.");
  Value iters = tuple_new((uint32_t)(n - 1));
  if (!iters) return 0;
  for (int i = 1; i < n; i++) {
    Value it = get_iter(args[i]);
    if (!it) return 0;
    tuple_items(iters)[i - 1] = it;
  }
  Value m = heap_alloc(K_MAP, sizeof(MapIter));
  if (!m) return raise_memory();
  as<MapIter>(m)->fn = args[0];
  as<MapIter>(m)->iters = iters;
  return m;
}

// iters gets the bare iterator, not a tuple as in map; a function of None is stored as it is and
// handled at each step.
Value make_filter(Value* args, int n, Value kw) {
  if (!no_kw(kw, "filter")) return 0;
  if (n != 2) return raise(TYPE_V(TypeError), "filter expected 2 arguments, got %d", n);
  Value it = get_iter(args[1]);
  if (!it) return 0;
  Value f = heap_alloc(K_FILTER, sizeof(MapIter));
  if (!f) return raise_memory();
  as<MapIter>(f)->fn = args[0];
  as<MapIter>(f)->iters = it;
  return f;
}

Value make_reversed(Value* args, int n, Value kw) {
  if (!no_kw(kw, "reversed")) return 0;
  if (n != 1) return raise(TYPE_V(TypeError), "reversed expected 1 argument, got %d", n);
  Value s = args[0];
  Kind k = kind_of(s);
  if (k == K_RANGE) {
    Range* r = as<Range>(s);
    int64_t len = range_len(r);
    Value it = heap_alloc(K_ITER_RANGE, sizeof(RangeIter));
    if (!it) return raise_memory();
    r = as<Range>(s);
    RangeIter* ri = as<RangeIter>(it);
    // range(0, 10, 3) has 4 items: step becomes -3, cur 9 and stop 9 - 12 = -3, which gives 9, 6,
    // 3, 0. With no items stop equals cur, so the iterator ends at once.
    ri->step = -r->step;
    ri->cur = r->start + (len - 1) * r->step;
    ri->stop = ri->cur + len * ri->step;
    return it;
  }
  uint32_t len;
  if (k == K_LIST) len = list_len(s);
  else if (k == K_TUPLE) len = tuple_len(s);
  else if (k == K_STR) len = str_len_chars(s);
  else if (k == K_BYTES) len = as<Bytes>(s)->len;
  else if (Value rev = k == K_INSTANCE ? user_special(s, NM_reversed) : 0)
    return call_special(rev, s, nullptr, 0);
  else if (k == K_INSTANCE && user_special(s, NM_getitem)) {
    // a sequence by __len__ and __getitem__
    int64_t n = obj_len(s);
    if (n < 0) return 0;
    // The count of items left is stored as a small int, so a longer sequence is refused.
    if (n > SMALL_MAX) return raise(TYPE_V(OverflowError), "cannot fit 'int' into an index-sized integer");
    len = (uint32_t)n;
  } else {
    return raise(TYPE_V(TypeError), "'%s' object is not reversible", type_name(s));
  }
  // laid out as the other builtin iterators: the sequence, the count of items left
  Value it = heap_alloc(K_REVERSED, sizeof(MapIter));
  if (!it) return raise_memory();
  as<MapIter>(it)->fn = s;
  as<MapIter>(it)->iters = make_small((int32_t)len);
  return it;
}

}  // namespace

Value library_type_call(Value t, Value* args, int n, Value kw) {
  switch (t >> 2) {
    case SID_T_map: return make_map(args, n, kw);
    case SID_T_filter: return make_filter(args, n, kw);
    case SID_T_reversed: return make_reversed(args, n, kw);
    default: return V_NOTIMPL;
  }
}

// A StopIteration out of a map's or filter's function ends it; its value
// stays for a yield from that delegates to it.
static void end_by_stop_iteration() {
  // Read before exc_clear, as args is reached through the pending exception.
  Value args = as<Exc>(g_rt.exc)->args;
  exc_clear();
  g_rt.stop_value = args && tuple_len(args) ? tuple_items(args)[0] : V_NONE;
}

Value library_iter_next(Value it) {
  switch (kind_of(it)) {
    case K_MAP: {
      Value iters = as<MapIter>(it)->iters;
      uint32_t n = tuple_len(iters);
      Value local[8];
      Value raw = 0;
      Value* a = local;
      if (n > 8) {
        raw = raw_new(n * sizeof(Value), RAW_VALUES);  // the collector traces them
        if (!raw) return 0;
        a = (Value*)raw_data(raw);
      }
      for (uint32_t i = 0; i < n; i++) {
        a[i] = iter_next(tuple_items(iters)[i]);
        // The shortest iterable ends the map. Those before it have already advanced: map(f, [1,
        // 2], [3]) has taken the 2 when it stops.
        if (!a[i]) { if (raw) heap_free(raw); return 0; }
      }
      Value r = call_object(as<MapIter>(it)->fn, a, (int)n, 0);
      if (raw) heap_free(raw);
      if (!r && exc_pending_is(TYPE_V(StopIteration))) end_by_stop_iteration();
      return r;
    }
    case K_FILTER: {
      for (;;) {
        Value x = iter_next(as<MapIter>(it)->iters);
        if (!x) return 0;
        Value fn = as<MapIter>(it)->fn;
        Value t = x;
        // With None the item's own truth decides, so a 0 or an empty string is dropped.
        if (fn != V_NONE) {
          t = call_object(fn, &x, 1, 0);
          if (!t) {
            if (exc_pending_is(TYPE_V(StopIteration))) end_by_stop_iteration();
            return 0;
          }
        }
        int b = obj_truth(t);
        if (b < 0) return 0;
        if (b) return x;
      }
    }
    case K_REVERSED: {
      MapIter* r = as<MapIter>(it);
      int32_t left = small_val(r->iters);
      if (left <= 0) return 0;
      Value seq = r->fn;
      uint32_t i = (uint32_t)(left - 1);
      // Stored before the item is fetched: with 3 left, index 2 is read and the count is already
      // 2.
      r->iters = make_small(left - 1);
      Kind k = kind_of(seq);
      if (k == K_LIST) {
        // The list may have shrunk since the last step; a count of zero ends the iterator for
        // good, even if the list grows again.
        if (i >= list_len(seq)) { as<MapIter>(it)->iters = make_small(0); return 0; }
        return list_items(seq)[i];
      }
      if (k == K_TUPLE) return tuple_items(seq)[i];
      if (k == K_BYTES) return make_small(as<Bytes>(seq)->data[i]);
      if (k == K_INSTANCE) {
        Value x = obj_getitem(seq, make_small((int32_t)i));
        // An IndexError or StopIteration from __getitem__ is a normal end; other exceptions stay
        // pending for the caller.
        if (!x && (exc_pending_is(TYPE_V(IndexError)) || exc_pending_is(TYPE_V(StopIteration)))) {
          exc_clear();
          as<MapIter>(it)->iters = make_small(0);
        }
        return x;
      }
      return str_char_at(seq, i);
    }
    default: return V_NOTIMPL;
  }
}

}  // namespace pyc
