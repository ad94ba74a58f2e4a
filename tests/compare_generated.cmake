# Runs a generator and compares the file it made with the committed one.
#   GENERATE  the command and its arguments (a list)
#   OUT       the file the command makes
#   COMMITTED the committed file it must equal
#   REMAKE    the command that makes the committed file anew, for the message
execute_process(COMMAND ${GENERATE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc}): ${GENERATE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what its generator makes from its source: run\n  ${REMAKE}")
endif()
