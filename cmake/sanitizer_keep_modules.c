/* Linked into the programs of the sanitizer build only. The system's OpenGL driver unloads its
 * modules when the last context goes; their leaks are then reported from "unknown modules" that no
 * suppression can name. Keeping every module mapped lets the leak checker name them (and the
 * suppression file skip them), while our own leaks are still reported. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
