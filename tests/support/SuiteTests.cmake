# Included by CTest when it reads the tests (the build's TEST_INCLUDE_FILES):
# one CTest test per GoogleTest suite of a test binary, run as
# `binary --gtest_filter=Suite.*`. A binary's start (the loader, the
# sanitizers' globals, the application, registering what the libraries hold,
# the server's administration connection) is paid once per suite, not once per
# test; the failing test is named by GoogleTest's own lines in the output.
#
# The suites are listed by the binary itself when it is newer than the list
# kept beside it, so a changed test file is picked up by the next ctest with no
# reconfigure, as GoogleTest's PRE_TEST discovery does.
#
# Set by the including file:
#   ORL_SUITE_TARGET      the test binary's target name
#   ORL_SUITE_BINARY      its path
#   ORL_SUITE_LIST        the file the list of CTest tests is kept in
#   ORL_SUITE_PROPERTIES  further properties of every test (a list of name/value)
#   ORL_SUITE_WORKDIR     the tests' working folder

# The limit of a suite grows with its tests. Under the sanitizers on a loaded
# machine a test takes one to five seconds, the slowest ones (a second
# process, a server's books made) fifteen, and the largest suites under a
# minute: ORL_SUITE_SECONDS_EACH is each test's share, ORL_SUITE_SECONDS_BASE
# the start and the slowest test's excess, so a hung test still ends its suite
# within minutes.
set(ORL_SUITE_SECONDS_BASE 120)
set(ORL_SUITE_SECONDS_EACH 20)

if(NOT EXISTS "${ORL_SUITE_BINARY}")
  # Not built (yet): a test that fails and says so, rather than no tests.
  add_test("${ORL_SUITE_TARGET}_NOT_BUILT" "${ORL_SUITE_BINARY}")
  return()
endif()

if(NOT EXISTS "${ORL_SUITE_LIST}"
   OR "${ORL_SUITE_BINARY}" IS_NEWER_THAN "${ORL_SUITE_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ORL_SUITE_LIST}")
  execute_process(
    COMMAND "${ORL_SUITE_BINARY}" --gtest_list_tests
    WORKING_DIRECTORY "${ORL_SUITE_WORKDIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE listed
    ERROR_VARIABLE listed_errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ORL_SUITE_BINARY} --gtest_list_tests failed (${result}):\n${listed}\n${listed_errors}")
  endif()

  # The listing is "Suite." (with "  # TypeParam = ..." after a typed one)
  # followed by its tests indented by two ("  Name/0  # GetParam() = ..."
  # for a parameterised one). Suite and test names are C++ names joined by
  # '/' and digits, so no character of a filter or of CMake's lists occurs.
  string(REPLACE ";" "" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("count_${suite}" 0)
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
        math(EXPR "count_${suite}" "${count_${suite}} + 1")
      endif()
    endif()
  endforeach()
  if(suites STREQUAL "")
    message(FATAL_ERROR "${ORL_SUITE_BINARY} --gtest_list_tests listed no suite:\n${listed}")
  endif()

  set(script "# Made by ${CMAKE_CURRENT_LIST_FILE} from ${ORL_SUITE_BINARY} --gtest_list_tests\n")
  foreach(suite IN LISTS suites)
    set(count "${count_${suite}}")
    if(count EQUAL 0 OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    math(EXPR limit "${ORL_SUITE_SECONDS_BASE} + ${ORL_SUITE_SECONDS_EACH} * ${count}")
    # A suite's name is its CTest name; one that another binary also holds
    # is told apart by its binary.
    string(APPEND script
      "orl_suite_test([==[${suite}]==] [==[${suite}.*]==] ${count} ${limit})\n")
  endforeach()
  file(WRITE "${ORL_SUITE_LIST}" "${script}")
endif()

# Run by the list: one test per suite. COST starts the suites with the most
# tests first in a parallel run, until CTest has measured them.
macro(orl_suite_test suite filter count limit)
  set(name "${suite}")
  get_property(taken GLOBAL PROPERTY ORL_SUITE_NAMES)
  list(FIND taken "${suite}" at)
  if(NOT at EQUAL -1)
    set(name "${ORL_SUITE_TARGET}:${suite}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ORL_SUITE_NAMES "${suite}")
  add_test("${name}" "${ORL_SUITE_BINARY}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${ORL_SUITE_WORKDIR}"
    TIMEOUT ${limit}
    COST ${count}
    LABELS "${ORL_SUITE_TARGET}"
    ${ORL_SUITE_PROPERTIES})
endmacro()
include("${ORL_SUITE_LIST}")
