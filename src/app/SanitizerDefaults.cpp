// Built into the executables of a sanitized build only (see CMakeLists.txt): how the sanitizers
// run for every start of those binaries, from the tests, the scripts or by hand.

extern "C" {

/// Read by LeakSanitizer before LSAN_OPTIONS: the leaks of third-party libraries are suppressed
/// by library (the file lists them), so a report at exit is always one of ours.
const char* __lsan_default_options()
{
    return "suppressions=" BALLCASCADE_LSAN_SUPPRESSIONS;
}

/// No library is ever unloaded. The graphics drivers are unloaded when the window closes, before
/// the leak check at exit: their allocations would then come from "<unknown module>", which no
/// suppression can name, and a clean windowed run would fail on the driver's leaks.
int dlclose(void*)
{
    return 0;
}

} // extern "C"
