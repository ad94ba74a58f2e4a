# Runs the sign generator twice into fresh folders and compares each result
# with the committed files: the output must not depend on the run.
foreach(run 1 2)
  file(REMOVE_RECURSE ${OUT}/${run})
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(
    COMMAND ${SIGNGEN} ${SOURCE}/assets/src/signs ${SOURCE}/assets/src/hands ${OUT}/${run}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "signgen failed (${rc})")
  endif()
  foreach(name mdict.dct mdict.def mdict.wds)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/assets/${name} ${OUT}/${run}/${name}
      RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "assets/${name} is not what signgen makes from assets/src/signs (run ${run}); regenerate it")
    endif()
  endforeach()
endforeach()
