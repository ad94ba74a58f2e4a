# The program in the browser: the kit (without the headless host), the program,
# and the web host, linked by emcc into index.html with its .js, .wasm and
# .data (the delivered files, preloaded), then put together with its manifest,
# icons and offline worker in site/, the folder to serve. Included from the top CMakeLists
# only when configured through emcmake.

set(FP_WEB_DATA_DIR ${PROJECT_SOURCE_DIR}/assets CACHE PATH
  "Folder whose top-level files are preloaded as the delivered files")

file(GLOB KIT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/kit/*.cpp)
add_library(fpkit STATIC ${KIT_SOURCES})
target_include_directories(fpkit PUBLIC ${PROJECT_SOURCE_DIR})

file(GLOB PROGRAM_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/data/*.cpp
  ${PROJECT_SOURCE_DIR}/screen/*.cpp ${PROJECT_SOURCE_DIR}/menus/*.cpp
  ${PROJECT_SOURCE_DIR}/signs/*.cpp ${PROJECT_SOURCE_DIR}/activities/*.cpp
  ${PROJECT_SOURCE_DIR}/options/*.cpp ${PROJECT_SOURCE_DIR}/info/*.cpp)
list(FILTER PROGRAM_SOURCES EXCLUDE REGEX ".*/app/(desktop|web)_main\\.cpp$")
add_library(fpcore STATIC ${PROGRAM_SOURCES})
target_link_libraries(fpcore PUBLIC fpkit)

# The layout of the 4:3 picture is shared with the desktop host.
file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/kit/web/*.cpp)
add_library(fpkit_web STATIC ${WEB_HOST_SOURCES} ${PROJECT_SOURCE_DIR}/kit/present/view.cpp)
target_link_libraries(fpkit_web PUBLIC fpkit)

# Every file at the top of the data folder is delivered; palvrd.ini never is.
file(GLOB FP_WEB_DELIVERED LIST_DIRECTORIES false CONFIGURE_DEPENDS ${FP_WEB_DATA_DIR}/*)
list(FILTER FP_WEB_DELIVERED EXCLUDE REGEX "/palvrd\\.ini$")
set(FP_WEB_PRELOAD)
foreach(file ${FP_WEB_DELIVERED})
  get_filename_component(name ${file} NAME)
  list(APPEND FP_WEB_PRELOAD "SHELL:--preload-file ${file}@/delivered/${name}")
endforeach()

set(WEB_DIR ${PROJECT_SOURCE_DIR}/kit/web)
add_executable(fingerpalaver-web ${PROJECT_SOURCE_DIR}/app/web_main.cpp)
set_target_properties(fingerpalaver-web PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_libraries(fingerpalaver-web PRIVATE fpcore fpkit_web)
target_link_options(fingerpalaver-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sFORCE_FILESYSTEM
  # This emcc cannot run its HTML minifier; the page is small anyway.
  -sMINIFY_HTML=0
  -lidbfs.js
  "SHELL:--shell-file ${WEB_DIR}/index.html"
  "SHELL:--pre-js ${WEB_DIR}/glue.js"
  ${FP_WEB_PRELOAD})
set_property(TARGET fingerpalaver-web APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/index.html ${WEB_DIR}/glue.js ${FP_WEB_DELIVERED})

# The site alone, to be served: site/ beside the build's own files.
set(FP_WEB_SITE_INPUTS ${WEB_DIR}/site.cmake ${WEB_DIR}/sw.js ${WEB_DIR}/manifest.webmanifest
  ${PROJECT_SOURCE_DIR}/packaging/icons/fingerpalaver-32.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/fingerpalaver-192.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/fingerpalaver-512.png)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site/sw.js
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
          -P ${WEB_DIR}/site.cmake
  DEPENDS fingerpalaver-web ${FP_WEB_SITE_INPUTS}
  COMMENT "Putting the site together in site/"
  VERBATIM)
add_custom_target(fingerpalaver-site ALL DEPENDS ${PROJECT_BINARY_DIR}/site/sw.js)
