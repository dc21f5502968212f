// Runs the built program in a child process with its own environment and waits for it. The
// child's standard error is kept in a file and passed on; a run that LeakSanitizer's own tracer
// brought down (its "fatal error" while stopping the threads, not a leak report) is run again
// from a clean start (at most twice, the second time without the leak check), since that crash
// belongs to the tool and says nothing of the program.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ChildEnv = std::vector<std::pair<std::string, std::string>>;

// The wait status of the run. `prepare` runs before every attempt (it makes the run's folders
// afresh); the child's standard error goes through `stderrPath`, and with `stderrText` the last
// attempt's is also handed back there. A child still running after `secondsLimit` seconds (0: no
// limit) is sent SIGABRT, so that its crash report shows where it hung, and killed if that does
// not end it. With a `startFolder` the child starts there.
int RunChildProgram(const std::vector<std::string>& args, const ChildEnv& env, const std::string& stderrPath,
                    const std::function<void()>& prepare, std::string* stderrText = nullptr, int secondsLimit = 0,
                    const std::string& startFolder = "");

// True when a child's standard error shows the leak checker's tracer crash and no finding.
bool IsLeakCheckerToolCrash(const std::string& stderrText);
