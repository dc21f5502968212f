// The one installed implementation of an interface the program fills at start-up, with the start-up
// one it falls back to when the installed one is taken away; asked for before any was installed, it
// says so and stops the program.
#pragma once
#include <cstdio>
#include <cstdlib>

template <class Host>
class InstalledHost {
public:
    // `missing`: the line written to standard error when nothing was installed.
    explicit constexpr InstalledHost(const char* missing) : missing_(missing) {}

    Host& Get() const {
        if (!current_) {
            std::fputs(missing_, stderr);
            std::abort();
        }
        return *current_;
    }
    // Installs `host`; null puts the start-up one back.
    void Set(Host* host) { current_ = host ? host : startup_; }
    void SetStartup(Host* host) {
        startup_ = host;
        current_ = host;
    }
    Host* Startup() const { return startup_; }

private:
    const char* missing_;
    Host* startup_ = nullptr;
    Host* current_ = nullptr;
};
