# Runs the generator into the build folder and compares with the committed file.
execute_process(COMMAND ${TOOL} ${SOURCE} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "handgen failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "assets/hands.dct is not what tools/handgen makes from "
                      "assets/src/hands: run\n  handgen assets/src/hands assets/hands.dct")
endif()
