# Run after a test program is built: lists its test suites and writes one CTest test per suite into
# TEST_FILE, which CTest includes. A suite runs in one process: starting a test program of the
# sanitized build costs more than most of its tests, so a process per test would spend the run
# starting programs. The suites still run side by side.
# A suite named in SUITE_LABELS ("suite=label", separated by commas) takes that label in place of
# LABEL. One test more, "<program>_in_one_process" (label "order"), runs the tests that
# WHOLE_RUN_FILTER lets through in one process, in the order that WHOLE_RUN_SEED shuffles them.
#   cmake -DTEST_EXECUTABLE=... -DTEST_FILE=... -DLABEL=... [-DSUITE_LABELS=...] -DWHOLE_RUN_FILTER=...
#         -DWHOLE_RUN_SEED=... -DWORKING_DIRECTORY=... -DTIMEOUT=... -P gtest_suites.cmake
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT ${TIMEOUT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line is its name and a full stop, at the start of the line (with a comment for the
  # parameters of a typed suite); its tests follow, indented.
  if(line MATCHES "^([^ #]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(label "${LABEL}")
    string(REPLACE "," ";" suite_labels "${SUITE_LABELS}")
    foreach(entry IN LISTS suite_labels)
      if(entry MATCHES "^${suite}=(.+)$")
        set(label "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    string(APPEND script
      "add_test([==[${suite}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES LABELS \"${label}\" WORKING_DIRECTORY \"${WORKING_DIRECTORY}\")\n")
  endif()
endforeach()
get_filename_component(program "${TEST_EXECUTABLE}" NAME_WE)
string(APPEND script
  "add_test([==[${program}_in_one_process]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${WHOLE_RUN_FILTER}]==] "
  "--gtest_shuffle --gtest_random_seed=${WHOLE_RUN_SEED})\n"
  "set_tests_properties([==[${program}_in_one_process]==] PROPERTIES LABELS order WORKING_DIRECTORY \"${WORKING_DIRECTORY}\")\n")
file(WRITE "${TEST_FILE}" "${script}")
