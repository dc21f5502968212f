// The debug builds' guard on every OpenGL call: the calling thread must hold the context (it is
// handed between the main thread and the loading screen's thread explicitly). A call from a
// thread without it is refused, counted and reported once; release builds make no check.
#pragma once
#include <cstdint>

// True when the calling thread may make GL calls now.
bool GlCallAllowed();
// GL calls refused so far because their thread held no context (always 0 in release builds).
uint64_t GlCallsWithoutContext();
