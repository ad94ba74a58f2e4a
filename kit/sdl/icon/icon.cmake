# The window's icon: the pixels of the installed 64-pixel icon, turned into a
# source of the desktop host at build time (kit/sdl/window_icon.h), so that
# the shipped program needs no PNG reader.
set(FP_WINDOW_ICON_PNG ${PROJECT_SOURCE_DIR}/packaging/icons/fingerpalaver-64.png)
set(FP_WINDOW_ICON_CPP ${PROJECT_BINARY_DIR}/generated/window_icon.cpp)
add_executable(embed-icon ${CMAKE_CURRENT_LIST_DIR}/embed_icon.cpp)
target_link_libraries(embed-icon PRIVATE PNG::PNG)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${FP_WINDOW_ICON_CPP}
  COMMAND embed-icon ${FP_WINDOW_ICON_PNG} ${FP_WINDOW_ICON_CPP}
  DEPENDS embed-icon ${FP_WINDOW_ICON_PNG}
  COMMENT "Building the window icon into the desktop host"
  VERBATIM)
target_sources(fpkit_sdl PRIVATE ${FP_WINDOW_ICON_CPP})
