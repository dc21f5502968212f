# Build helpers: warnings, sanitizers, and libraries made from every source file in a list of folders.

add_library(corvane_options INTERFACE)
target_compile_options(corvane_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(corvane_options INTERFACE ${CMAKE_SOURCE_DIR})
# Exported symbols let the crash report name the functions on the crashing stack.
target_link_options(corvane_options INTERFACE -rdynamic)
if(CORVANE_SANITIZE)
  target_compile_options(corvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(corvane_options INTERFACE -fsanitize=address,undefined)
endif()
# Programs of the sanitizer build keep shared modules mapped (see the file); other builds add nothing.
set(CORVANE_PROGRAM_SOURCES "")
if(CORVANE_SANITIZE)
  set(CORVANE_PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/cmake/sanitizer_keep_modules.c)
endif()
if(CORVANE_TSAN)
  target_compile_options(corvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(corvane_options INTERFACE -fsanitize=thread)
endif()
if(CORVANE_FUZZ)
  # Coverage for the fuzzers in every library; the libFuzzer main is linked only into fuzz targets.
  target_compile_options(corvane_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# corvane_add_library(NAME DIRS dir... DEPS target...)
# Every .cpp directly inside the folders belongs to the library; a folder with no sources yet
# still gives a (header-only) target so the tier chain stays whole.
function(corvane_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC corvane_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE corvane_options ${ARG_DEPS})
  endif()
endfunction()
