// The guard on every OpenGL call: the calling thread must hold the context (it is handed between
// the main thread and the loading screen's thread explicitly). A call from a thread without it is
// refused (a GL call there would reach no context), counted and reported once. The check is one
// thread-local read, so release builds keep it too.
#pragma once
#include <cstdint>

// True when the calling thread may make GL calls now.
bool GlCallAllowed();
// GL calls refused so far because their thread held no context.
uint64_t GlCallsWithoutContext();
