# Every outside library the program links, found through pkg-config or CMake config files.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(SQUISH_LIBRARY squish REQUIRED)

# stb is header-only here: its implementation is compiled once into corvane_thirdparty.
add_library(corvane_thirdparty STATIC ${CMAKE_SOURCE_DIR}/cmake/thirdparty_impl.c)
# Optimised in every build type: image decoding at -O0 under the sanitizers dominated the headless runs.
target_compile_options(corvane_thirdparty PRIVATE -O2)
target_include_directories(corvane_thirdparty SYSTEM PUBLIC ${STB_INCLUDE_DIR} ${SQUISH_INCLUDE_DIR})
# FFmpeg and libopenmpt are not linked: the program opens them at their first use
# (engine/util/DecoderLibraries.h); their headers are enough here. Programs that call them on their
# own (the tests' and the demo's video encoding, the fuzz and benchmark programs) link
# corvane_decoder_link.
target_include_directories(corvane_thirdparty SYSTEM PUBLIC ${FFMPEG_INCLUDE_DIRS} ${OPENMPT_INCLUDE_DIRS})
target_compile_options(corvane_thirdparty PUBLIC ${FFMPEG_CFLAGS_OTHER} ${OPENMPT_CFLAGS_OTHER})
target_link_libraries(corvane_thirdparty PUBLIC
  pugixml::pugixml ZLIB::ZLIB PkgConfig::MINIZIP ${SQUISH_LIBRARY} m)
add_library(corvane_decoder_link INTERFACE)
target_link_libraries(corvane_decoder_link INTERFACE PkgConfig::FFMPEG PkgConfig::OPENMPT)
