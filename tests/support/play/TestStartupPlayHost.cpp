// Joins every test program whose library reaches the play tier (and the fuzz targets): their
// start-up play, tutorial and movie hosts are the tests' do-nothing hosts, installed before main runs, so
// that a test that installs no host of its own still has one (and SetPlayHost(nullptr) goes back
// to it).
#include "tests/support/NullMovieHost.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/NullTutorialHost.h"

namespace {
const bool g_testStartupPlayHostInstalled = (SetStartupPlayHost(&TestStartupPlayHost()), true);
const bool g_testStartupTutorialHostInstalled = (SetStartupTutorialHost(&TestStartupTutorialHost()), true);
const bool g_testStartupMovieHostInstalled = (SetStartupMovieHost(&TestStartupMovieHost()), true);
}  // namespace
