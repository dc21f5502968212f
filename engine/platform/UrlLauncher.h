// Opens a web address in the desktop's browser: only http and https addresses, started through
// xdg-open with an argument vector (never a shell string).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// True for an address that starts with "http://" or "https://" (any case) and holds no control
// characters or spaces.
bool IsWebAddress(const std::string& address);

// Whether there is a desktop to show a browser on (an X or Wayland display).
bool DisplayAvailable();

// Starts xdg-open with the address; false when the address is refused, there is no display, or the
// launcher could not be started.
bool OpenWebAddress(const std::string& address);

// Starts a program from its argument vector (the program first); true when it ran and succeeded.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
// The same with the program started by `start` (tests record the vectors it is given).
bool OpenWebAddress(const std::string& address, const ProgramStarter& start);

}  // namespace platform
