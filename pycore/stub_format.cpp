// Stand-in until the string-formatting builtins land: `%` on str is refused.
#include "pycore/runtime.h"

namespace pyc {

Value str_percent(Value fmt, Value args) {
  (void)fmt;
  (void)args;
  return raise(TYPE_V(NotImplementedError), "str % formatting is not available yet");
}

}  // namespace pyc
