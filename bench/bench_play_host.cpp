// The benchmarks play the game's code through the program's own play host, installed before the
// benchmarks run (the program installs it at start-up the same way).
#include "app/ShellPlayHost.h"

namespace {
const bool g_benchPlayHostInstalled = (InstallShellPlayHost(), true);
}  // namespace
