/*
 * Keeps the one installed movie host, which the setters replace, and the movie globals, a
 * function-local static built on the first call.
 */
#include "world/MovieHost.h"

#include "core/InstalledHost.h"

namespace {
constinit InstalledHost<IMovieHost> g_installed{"The movie host was asked for before the program installed one.\n"};
}  // namespace

IMovieHost& GetMovieHost() { return g_installed.Get(); }

void SetMovieHost(IMovieHost* host) { g_installed.Set(host); }

void SetStartupMovieHost(IMovieHost* host) { g_installed.SetStartup(host); }

MovieGlobals& GetMovieGlobals() {
    static MovieGlobals globals;
    return globals;
}
