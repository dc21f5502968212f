# Build helpers: warnings, sanitizers, fuzz coverage, the linker, unity batches, and libraries made
# from every source file in a list of folders.

add_library(corvane_options INTERFACE)
target_compile_options(corvane_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(corvane_options INTERFACE ${CMAKE_SOURCE_DIR})
# Exported symbols let the crash report name the functions on the crashing stack.
target_link_options(corvane_options INTERFACE -rdynamic)
if(CORVANE_SANITIZE)
  target_compile_options(corvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Not position-independent: the sanitizers' and coverage tables make millions of pointers in data,
  # which a position-independent program relocates at every start (a sixth of a short game run).
  target_link_options(corvane_options INTERFACE -fsanitize=address,undefined -no-pie)
endif()
# Programs of the sanitizer build keep shared modules mapped and take the address sanitizer's
# defaults of the project (see the files); other builds add nothing.
set(CORVANE_PROGRAM_SOURCES "")
if(CORVANE_SANITIZE)
  set(CORVANE_PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/cmake/sanitizer_keep_modules.c
      ${CMAKE_SOURCE_DIR}/cmake/sanitizer_default_options.c)
endif()
if(CORVANE_TSAN)
  target_compile_options(corvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(corvane_options INTERFACE -fsanitize=thread)
endif()
# Coverage for the fuzzers: compiled into the libraries and the fuzz targets only (see
# corvane_add_library), never into the tests' own sources; the libFuzzer main is linked only into
# fuzz targets.
# The standard library's functions are left out of it (see the list). The list is copied under a
# name made of its contents, so that a compiler cache, which does not read it, sees a changed list
# as a changed command.
set(CORVANE_FUZZ_COVERAGE "")
if(CORVANE_FUZZ)
  set(coverage_list ${CMAKE_SOURCE_DIR}/cmake/fuzz_coverage_ignorelist.txt)
  file(MD5 ${coverage_list} coverage_list_md5)
  set(coverage_list_copy ${CMAKE_BINARY_DIR}/fuzz_coverage_ignorelist-${coverage_list_md5}.txt)
  configure_file(${coverage_list} ${coverage_list_copy} COPYONLY)
  set(CORVANE_FUZZ_COVERAGE -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${coverage_list_copy})
endif()

# lld links the large programs several times faster than the default linker.
find_program(CORVANE_LLD ld.lld)
# CI links with one thread each: its builds keep every core busy, and lld's threads only cost.
set(CORVANE_LINK_THREADS "" CACHE STRING "Threads of each lld link (empty: as many as lld likes)")
if(CORVANE_LLD)
  target_link_options(corvane_options INTERFACE -fuse-ld=lld)
  if(CORVANE_LINK_THREADS)
    target_link_options(corvane_options INTERFACE -Wl,--threads=${CORVANE_LINK_THREADS})
  endif()
endif()

# Unity builds: every library and program made here compiles its sources in batches of this many
# files. File-local helpers of the files of one target therefore need distinct names.
option(CORVANE_UNITY "Compile each target's sources in unity batches" ON)
set(CORVANE_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch")
set(CMAKE_UNITY_BUILD ${CORVANE_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH_SIZE})
if(CORVANE_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes the included sources of a batch for headers and warns about their file-local types.
  target_compile_options(corvane_options INTERFACE -Wno-subobject-linkage)
endif()

# corvane_unity(TARGET): the target compiles in unity batches (when CORVANE_UNITY is on).
function(corvane_unity target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${CORVANE_UNITY} UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH_SIZE})
endfunction()

# corvane_add_library(NAME DIRS dir... DEPS target... [EXCLUDE file...])
# Every .cpp directly inside the folders belongs to the library, but the EXCLUDE files (paths from
# the source folder); a folder with no sources yet still gives a (header-only) target so the tier
# chain stays whole.
function(corvane_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC corvane_options ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${CORVANE_FUZZ_COVERAGE})
    corvane_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE corvane_options ${ARG_DEPS})
  endif()
endfunction()
