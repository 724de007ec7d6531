# Helpers that turn a folder into a library or a test program.
# Every source includes headers relative to the repository root,
# e.g. #include "host/core/heap.h".

# orv_unity(<target>): with ORVANTIS_UNITY on, <target>'s sources compile
# in groups of up to ORVANTIS_UNITY_SIZE files, one compiler run a group
# (tools/unity-groups/unity_groups.py deals them: files that define the same
# file-local name never share a group). Called in the folder that made the
# target, where the groups' source properties take effect.
set(ORVANTIS_UNITY_SIZE 24 CACHE STRING "Most source files compiled as one with ORVANTIS_UNITY")
function(orv_unity target)
  if(NOT ORVANTIS_UNITY)
    return()
  endif()
  set(script "${PROJECT_SOURCE_DIR}/tools/unity-groups/unity_groups.py")
  set(overridden "${PROJECT_BINARY_DIR}/unity_overridden.txt")
  get_property(listed GLOBAL PROPERTY ORV_UNITY_OVERRIDDEN_LISTED)
  if(NOT listed)
    execute_process(COMMAND "${Python3_EXECUTABLE}" "${script}" --list-defined "${overridden}"
                            "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/tools" "${PROJECT_SOURCE_DIR}/bench"
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(GLOBAL PROPERTY ORV_UNITY_OVERRIDDEN_LISTED ON)
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.(c|cpp)$")
  # A library's object joins a program only when the program needs one of
  # its symbols: a file whose function a test or tool defines itself stays
  # out of the groups. A program links all its objects anyway.
  set(keep_alone "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set(keep_alone --overridden "${overridden}")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_groups.cmake")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${script}" "${out}" "${PROJECT_SOURCE_DIR}" ${ORVANTIS_UNITY_SIZE}
                          ${srcs} ${keep_alone} COMMAND_ERROR_IS_FATAL ANY)
  include("${out}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # gcc takes a grouped file for a header, where a class deriving from a
  # type of an anonymous namespace (a test on its fixture) is worth a warning.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# orv_host_unity(<target>): a host library groups its files only in the
# sanitized tree. The other trees compile it file by file, as tests/host,
# which reads which source each of its symbols comes from, needs; the
# sanitized tree builds no such test, and grouped its host libraries cost
# half of their compile there.
function(orv_host_unity target)
  if(ORVANTIS_SANITIZE OR ORVANTIS_FUZZ)
    orv_unity(${target})
  endif()
endfunction()

# orv_library(NAME DIR <dir> [DEPS <targets...>] [EXCLUDE <paths below dir...>] [NO_UNITY])
# A static library of every .c/.cpp below <dir>, but those named in EXCLUDE.
# NO_UNITY: a host library, grouped in the sanitized tree alone
# (orv_host_unity).
function(orv_library name)
  cmake_parse_arguments(A "NO_UNITY" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.c")
  foreach(path ${A_EXCLUDE})
    list(REMOVE_ITEM srcs "${A_DIR}/${path}")
  endforeach()
  if(NOT srcs)
    # An empty folder still yields a target so that others may link it.
    set(srcs "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${srcs})
  if(A_NO_UNITY)
    orv_host_unity(${name})
  else()
    orv_unity(${name})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# orv_firmware_module(<subsystem> [DEPS ...] [EXCLUDE ...])
# Called from firmware/<subsystem>/CMakeLists.txt: builds fw_<subsystem>
# from that folder and adds it to the `firmware` library set. Every module
# sees the headers of named numbers (fw_registry, firmware/CMakeLists.txt).
function(orv_firmware_module sub)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  orv_library(fw_${sub} DIR "${CMAKE_CURRENT_SOURCE_DIR}" DEPS hostcore fw_registry ${A_DEPS} EXCLUDE ${A_EXCLUDE})
  set_property(GLOBAL APPEND PROPERTY ORV_FIRMWARE_MODULES fw_${sub})
endfunction()

# orv_gtest(<area> [LIBS ...] [SHUFFLED_LEAVES <filter>])
# Called from tests/<area>/CMakeLists.txt: one GoogleTest program
# test_<area> of every .cpp in that folder. LIBS names the highest modules
# the tests need (the modules below come with them): a lower module named
# before a higher one would stand twice on the link line, which the ctest
# ModuleLayers.LinkOnce refuses. SHUFFLED_LEAVES names the cases (a
# GoogleTest filter) the whole-program shuffled run leaves to their own
# processes: long cases that keep nothing, whose sum would pass the time a
# test has.
function(orv_gtest area)
  cmake_parse_arguments(A "" "SHUFFLED_LEAVES" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if("firmware" IN_LIST A_LIBS)
    # The whole firmware: its modules installed before the first test.
    list(APPEND srcs "${PROJECT_SOURCE_DIR}/tests/support/install_modules_env.cpp")
  endif()
  add_executable(test_${area} ${srcs})
  orv_unity(test_${area})
  target_link_libraries(test_${area} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(test_${area} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(test_${area} PRIVATE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  orv_test_code_options(test_${area})
  orv_test_code_optimised(test_${area} optimised)
  if(NOT "orvantis_qt" IN_LIST A_LIBS AND NOT optimised)
    orv_test_pch(test_${area})
  endif()
  if(ORVANTIS_SANITIZE)
    orv_gtest_shards(${area} ${srcs})
  else()
    # Listing a program's tests on a busy machine can take well over the
    # default 5 s, and a listing that times out stops all of ctest.
    gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # A case a process hides a case that counts on what an earlier one left
    # (or did not leave): the whole program once more in one process, in an
    # order of its own each run. GoogleTest prints the seed;
    # GTEST_RANDOM_SEED=N repeats that order.
    set(leaves)
    if(A_SHUFFLED_LEAVES)
      set(leaves "--gtest_filter=-${A_SHUFFLED_LEAVES}")
    endif()
    add_test(NAME ${area}.shuffled COMMAND test_${area} --gtest_shuffle ${leaves})
    set_tests_properties(${area}.shuffled PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# orv_seeded_checks(<test>...)
# Seeded checks driven from outside (the probe on tables of generated
# cases): the tested tree runs them whole; the sanitized tree, where every
# probe start and step costs several times more, on a sample of their cases
# (ORVANTIS_CHECK_SAMPLE, read by tests/support/orvcheck.py's sample()).
# An area that is left to the sanitized tree registers them before the
# line that returns when ORV_UNSANITIZED_TESTS_ONLY is set, and is named in
# orv_unsanitized_test_areas (tests/CMakeLists.txt).
function(orv_seeded_checks)
  if(ORVANTIS_SANITIZE)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ORVANTIS_CHECK_SAMPLE=1)
  endif()
endfunction()

# Under the sanitizers a program's start (shadow memory, its globals put in
# quarantine, the leak scan at exit) costs more than most of its cases, so
# the sanitized tree runs a program's cases in a few processes of about
# eight cases each (GoogleTest's own sharding, cases dealt round) rather
# than one process a case; a failure names its case in the output. The
# shards run shuffled: GoogleTest orders the whole program by the seed
# before each shard keeps its own cases, so the shards of one seed
# (GTEST_RANDOM_SEED, which ./test.sh sets and prints) run the program in
# one order, each case after those of its shard that the order puts first.
# A whole sanitized program in one process would run past the time a test
# has (over 30 s for several).
function(orv_gtest_shards area)
  set(cases 0)
  foreach(src ${ARGN})
    file(STRINGS "${src}" found REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH found n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  math(EXPR shards "(${cases} + 7) / 8")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    # Not brief: the brief output leaves out the seed.
    add_test(NAME ${area}.shard${i} COMMAND test_${area} --gtest_shuffle)
    set_tests_properties(${area}.shard${i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
