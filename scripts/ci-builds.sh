# The cmake arguments of the two builds CI makes, sourced by the scripts that make them and by
# scripts/build-cost.sh: the g++ build makes the program and the benchmarks; the clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer makes and runs the tests and the fuzz targets.
# The g++ build only has to show that the program and the benchmarks compile and link (it runs
# only the demo generator, for about a second): no debug information, which is a fifth of its
# compile time, and -Og, which compiles in about 0.6 of -O2's time. The README's run-demo build and
# benchmark builds made by hand keep CMake's RelWithDebInfo flags (-O2 -g).
# Both builds compile 64 files per unity batch, not 16 as a build made by hand does (which keeps a
# one-file edit's rebuild small): 32 took about a seventh off each build, 64 another tenth (the
# sanitizer build 1559 -> 1396 CPU s cold, the g++ build 383 -> 340). The files of one target's batch
# share one translation unit, so their file-local names must differ.
CORVANE_GCC_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -DNDEBUG" -DCORVANE_TESTS=OFF -DCORVANE_LINK_THREADS=1
  -DCORVANE_UNITY_BATCH_SIZE=64)
# The sanitizer build keeps line tables only: the sanitizers' reports still name file and line, and
# full debug information made its compile a sixth slower.
CORVANE_SANITIZE_BUILD=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCORVANE_LINK_THREADS=1 -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON
  -DCORVANE_BENCH=OFF -DCORVANE_UNITY_BATCH_SIZE=64)
