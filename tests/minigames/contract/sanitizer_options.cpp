// The address sanitizer's defaults for the contract suite (the environment's ASAN_OPTIONS still win):
// every allocation keeps the stack it was made from, and the suite makes millions of them, so the
// stacks are kept 8 frames deep in place of 30. What is caught is unchanged; a report's allocation
// stacks are shorter, still deep enough to name the game and the call that allocated.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONTRACT_SANITIZER_OPTIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONTRACT_SANITIZER_OPTIONS 1
#endif

#ifdef CONTRACT_SANITIZER_OPTIONS
extern "C" const char* __asan_default_options() { return "malloc_context_size=8"; }
#endif
