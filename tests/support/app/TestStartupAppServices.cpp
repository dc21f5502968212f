// Joins every test program that links the program's library (and the fuzz targets): their start-up
// shell services are the tests' do-nothing set, installed before main runs, so that a test that
// installs none of its own still has some (and SetAppServices(nullptr) goes back to them).
#include "tests/support/NullAppServices.h"

namespace {
const bool g_testStartupAppServicesInstalled = (SetStartupAppServices(&TestStartupAppServices()), true);
}  // namespace
