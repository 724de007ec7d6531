#!/bin/sh
# usage: check_symbols.sh LIBPYCORE.a -- fails when the library needs an
# allocator, exception throwing or printf-family function from outside.
set -e
bad=$(nm -C --undefined-only "$1" | grep -E ' (malloc|calloc|realloc|free|__cxa_throw|__cxa_allocate_exception|operator new|operator delete|v?s?n?printf|v?f?printf|__printf_chk|__sprintf_chk|__snprintf_chk|__vsnprintf_chk|__fprintf_chk|puts|fputs)\b' || true)
if [ -n "$bad" ]; then
  echo "pycore needs forbidden symbols:"
  echo "$bad"
  exit 1
fi
echo "pycore: no allocator, throw or printf-family symbols"
