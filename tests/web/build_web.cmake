# cmake -DSOURCE=... -DBUILD=... -DEMCMAKE=... -DNODE_PATH=... -P build_web.cmake
# Configures and builds the browser program with emcc, as `make web` does.
set(ENV{NODE_PATH} ${NODE_PATH})
execute_process(COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD}
  -DCMAKE_BUILD_TYPE=Release RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "emcmake cmake failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j 2 RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the web build failed")
endif()
