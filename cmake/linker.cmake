# Links with lld where the compiler can use it: a program on the whole
# firmware links in about a quarter of the default linker's time, and the
# trees of ./test.sh link some hundred programs each. lld finds a symbol in
# any archive on the line, where the default linker only looks forward;
# --warn-backrefs names a reference the default linker would leave
# undefined, and under ORVANTIS_WERROR it stops the build.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORVANTIS_HAS_LLD)
if(ORVANTIS_HAS_LLD)
  add_link_options(-fuse-ld=lld -Wl,--warn-backrefs)
  if(ORVANTIS_WERROR)
    add_link_options(-Wl,--fatal-warnings)
  endif()
endif()
