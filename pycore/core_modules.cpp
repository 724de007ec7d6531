// builtins, math and random as module objects over fixed dicts.
#include "pycore/core_modules.h"
#include <cmath>

namespace pyc {

namespace {

// Three module objects are built once at start-up and then looked up by name or identity. math and
// random get new dicts filled from the id tables, while builtins wraps the dict the runtime
// already uses. The finished tuple is stored in g_rt.core_modules last, so none of the three can
// be found before set-up has succeeded. Its order must match g_names, because lookup goes by
// index.
const char* const g_names[3] = {"builtins", "math", "random"};

// The closing 0 ends the loop in add_fns and must stay last.
const uint32_t math_fns[] = {
  SID_F_math_sqrt, SID_F_math_pow, SID_F_math_exp, SID_F_math_log, SID_F_math_log10, SID_F_math_cosh,
  SID_F_math_sinh, SID_F_math_tanh, SID_F_math_cos, SID_F_math_sin, SID_F_math_tan, SID_F_math_acos,
  SID_F_math_asin, SID_F_math_atan, SID_F_math_atan2, SID_F_math_ceil, SID_F_math_fabs, SID_F_math_floor,
  SID_F_math_fmod, SID_F_math_frexp, SID_F_math_ldexp, SID_F_math_modf, 0,
};
const uint32_t random_fns[] = {
  SID_F_random_getrandbits, SID_F_random_seed, SID_F_random_randrange, SID_F_random_randint,
  SID_F_random_choice, SID_F_random_random, SID_F_random_uniform, 0,
};

// The dict is shared, not copied, so a change to it shows in the module at once.
Value new_module(const char* name, Value dict) {
  Value nm = str_from_c(name);
  if (!nm || !dict_set_str(dict, "__name__", nm)) return 0;
  Value m = heap_alloc(K_MODULE, sizeof(Module));
  if (!m) return 0;
  as<Module>(m)->name = nm;
  as<Module>(m)->dict = dict;
  return m;
}

// Each id must belong to a Builtin record, since the cast is not checked and the name is read from
// it.
bool add_fns(Value dict, const uint32_t* ids) {
  for (; *ids; ids++)
    if (!dict_set_str(dict, ((const Builtin*)g_statics[*ids])->name, make_static(*ids))) return false;
  return true;
}

}  // namespace

bool core_modules_init() {
  g_rt.core_modules = 0;
  // builtins names of types that have no other way in
  static const uint32_t more_types[] = {SID_T_map, SID_T_filter, SID_T_reversed};
  for (uint32_t sid : more_types)
    if (!dict_set_str(g_rt.builtins, as<TypeObj>(make_static(sid))->cname, make_static(sid))) return false;
  Value b = new_module("builtins", g_rt.builtins);
  Value md = dict_new();
  Value rd = md ? dict_new() : 0;
  // rd is 0 if md failed, so testing rd covers both.
  if (!b || !rd || !add_fns(md, math_fns) || !add_fns(rd, random_fns)) return false;
  Value e = float_new(M_E), pi = float_new(M_PI);
  if (!e || !pi || !dict_set_str(md, "e", e) || !dict_set_str(md, "pi", pi)) return false;
  Value m = new_module("math", md);
  Value r = m ? new_module("random", rd) : 0;
  Value all = r ? tuple_new(3) : 0;
  if (!all) return false;
  tuple_items(all)[0] = b;
  tuple_items(all)[1] = m;
  tuple_items(all)[2] = r;
  g_rt.core_modules = all;
  return true;
}

Value core_module(Value name) {
  // The main module is not in the tuple, so it is answered separately, even before set-up.
  if (str_eq_c(name, "__main__")) return g_rt.main_module;
  if (!g_rt.core_modules) return 0;
  for (int i = 0; i < 3; i++)
    if (str_eq_c(name, g_names[i])) return tuple_items(g_rt.core_modules)[i];
  return 0;
}

// Compares by identity; the main module does not count.
bool core_module_is(Value module) {
  if (!g_rt.core_modules) return false;
  for (int i = 0; i < 3; i++)
    if (tuple_items(g_rt.core_modules)[i] == module) return true;
  return false;
}

bool core_module_refuse(Value name) {
  raise(TYPE_V(AttributeError), "'module' object attribute '%S' is read-only", name);
  return false;
}

}  // namespace pyc
