/* Linked into the programs of the sanitizer build only: the address sanitizer's defaults, which
 * ASAN_OPTIONS can still change.
 *
 * intercept_tls_get_addr=0: the sanitizer's record of a loaded module's thread-local block guesses
 * the block's start and size from the words before it, and with this system's C library that guess
 * can read a false header (whenever the block happens to start 16 bytes into a page). The leak check
 * at the program's end then scans a wild range and its tracer crashes: about one in ten of the demo
 * tests' runs of the game ended so. Off, the leak check scans no such block: a pointer kept only in a
 * loaded module's thread-local block is reported as a leak, never hidden.
 *
 * A program built with CORVANE_SHORT_ALLOCATION_STACKS (the contract suite, which makes millions of
 * allocations, each keeping the stack it was made from) keeps those stacks 8 frames deep in place of
 * 30: what is caught is unchanged, and a report's allocation stacks still name the game and the call
 * that allocated. */
#ifdef CORVANE_SHORT_ALLOCATION_STACKS
#define CORVANE_ALLOCATION_STACKS ":malloc_context_size=8"
#else
#define CORVANE_ALLOCATION_STACKS ""
#endif

const char* __asan_default_options(void);
const char* __asan_default_options(void) {
    return "intercept_tls_get_addr=0" CORVANE_ALLOCATION_STACKS;
}
