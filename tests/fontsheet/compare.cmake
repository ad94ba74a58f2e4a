# Runs the generator into the build folder and compares with the committed sheet.
execute_process(COMMAND ${TOOL} build ${SOURCE} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fontsheet build failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "assets/font14.pcx is not what tools/fontsheet makes from "
                      "assets/src/font14.txt: run\n  fontsheet build assets/src/font14.txt assets/font14.pcx")
endif()
