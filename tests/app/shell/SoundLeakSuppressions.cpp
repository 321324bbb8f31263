// Qt's PulseAudio backend keeps the context of a failed connection to the
// sound server (as on machines without audio); LeakSanitizer would report it
// at exit. Only that library's allocations are exempted.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so\n";
}
