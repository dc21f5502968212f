// Joins every test program whose library reaches the interface tier (and the fuzz program and the
// benchmarks): their start-up interface host is the tests' do-nothing host, installed before main
// runs, so that a test that installs no host of its own still has one (and SetGuiHost(nullptr) goes
// back to it).
#include "tests/support/NullGuiHost.h"

namespace {
const bool g_testStartupGuiHostInstalled = (SetStartupGuiHost(&TestStartupGuiHost()), true);
}  // namespace
