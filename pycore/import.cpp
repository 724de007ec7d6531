// import: the module table, the core's own modules, then script files NAME.py
// read through the port's hooks. Only plain identifiers reach the hooks, so a
// name can never point into another folder; their length is the file
// layer's to judge (a name its path cannot hold names no file).
#include "pycore/core_modules.h"
#include "pycore/frame.h"
#include <cstring>

namespace pyc {

static bool plain_identifier(Value name) {
  const char* s = str_data(name);
  uint32_t n = str_len_bytes(name);
  if (n == 0 || (s[0] >= '0' && s[0] <= '9')) return false;
  for (uint32_t i = 0; i < n; i++) {
    char c = s[i];
    // Bytes from 0x80 are the UTF-8 of letters beyond ASCII (the lexer took
    // the name as an identifier): never a separator or a dot.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              static_cast<unsigned char>(c) >= 0x80;
    if (!ok) return false;
  }
  return true;
}

static Value no_module(Value name) { return raise(TYPE_V(ImportError), "No module named %R", name); }

// The whole file through open/read/close; 0 with OSError or MemoryError.
static Value read_source(const char* file, uint32_t* len) {
  const PycoreHooks& h = g_rt.hooks;
  if (!h.open || !h.read) return raise_os_error(2, file);
  int fd = h.open(h.ctx, file);
  if (fd < 0) return raise_os_error(-fd, file);
  uint32_t cap = 4096, n = 0;
  Value buf = raw_new(cap);
  while (buf) {
    if (cap - n < 1024) {
      if (cap > 0x4000000u) { raise_memory(); buf = 0; break; }
      Value g = raw_grow(buf, cap * 2);
      if (!g) { buf = 0; break; }
      buf = g;
      cap *= 2;
    }
    uint32_t want = cap - n;
    int r = h.read(h.ctx, fd, (char*)raw_data(buf) + n, want);
    if (r < 0 || (uint32_t)r > want) {
      // a failed read, or one that answers more than was asked
      raise_os_error(r < 0 ? -r : 5, file);
      buf = 0;
      break;
    }
    if (r == 0) break;
    n += (uint32_t)r;
  }
  if (h.close) h.close(h.ctx, fd);
  *len = n;
  return buf;
}

static Value load_file(Value name) {
  const PycoreHooks& h = g_rt.hooks;
  if (!h.stat) return no_module(name);
  uint32_t n = str_len_bytes(name);
  // The name, then ".py" or ".mpy" and a terminator.
  Value path = raw_new(n + 5);
  if (!path) return 0;
  char* file = (char*)raw_data(path);
  memcpy(file, str_data(name), n);
  file[n] = 0;
  if (h.stat(h.ctx, file) == PYCORE_STAT_DIR) return no_module(name);  // no packages
  memcpy(file + n, ".py", 4);
  if (h.stat(h.ctx, file) != PYCORE_STAT_FILE) {
    memcpy(file + n, ".mpy", 5);
    if (h.stat(h.ctx, file) == PYCORE_STAT_FILE)
      return raise(TYPE_V(ImportError), "cannot import precompiled module '%S'", name);
    return no_module(name);
  }
  uint32_t len = 0;
  Value src = read_source(file, &len);
  if (!src) return 0;
  Value filename = str_from_c(file);
  heap_free(path);
  Value code = filename ? compile_text((const char*)raw_data(src), len, filename, 0) : 0;
  heap_free(src);
  if (!code) return 0;
  Value dict = dict_new();
  Value mod = dict ? heap_alloc(K_MODULE, sizeof(Module)) : 0;
  if (!mod) return dict ? raise_memory() : 0;
  hdr(dict)->flags |= HF_GLOBALS;
  as<Module>(mod)->name = name;
  as<Module>(mod)->dict = dict;
  if (!dict_set_str(dict, "__name__", name) || !dict_set_str(dict, "__file__", filename)) return 0;
  // registered before it runs (a circular import sees it), dropped if it fails
  if (!dict_set(g_rt.modules, name, mod)) return 0;
  Value r = run_code(code, dict, dict, false);
  if (!r) {
    Value e = g_rt.exc;
    g_rt.exc = 0;
    dict_del(g_rt.modules, name);
    g_rt.exc = e;
    return 0;
  }
  return mod;
}

Value import_name(Value name, Value, Value level) {
  if (kind_of(name) != K_STR) return raise(TYPE_V(TypeError), "module name must be a string");
  if (level && is_int(level) && int_sign(int_normalize(level)) > 0)
    return raise(TYPE_V(ImportError), "attempted relative import with no known parent package");
  if (!g_rt.modules) {
    g_rt.modules = dict_new();
    if (!g_rt.modules) return 0;
  }
  bool found;
  Value m = dict_lookup(g_rt.modules, name, &found);
  if (found) return m;
  if (str_eq_c(name, "__main__")) return g_rt.main_module;
  m = core_module(name);
  if (m) return m;
  if (!plain_identifier(name)) return no_module(name);
  return load_file(name);
}

}  // namespace pyc
