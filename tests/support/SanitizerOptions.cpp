// Linked into every program of the sanitizer and fuzz builds: undefined
// behaviour halts the program even when UBSAN_OPTIONS is not set, and the
// one report of a system header known to be harmless is suppressed
// (scripts/ubsan.supp). UBSAN_OPTIONS, when set, is read after these.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TIN_UBSAN_SUPPRESSIONS;
}

// A program that starts a JVM (the JNI and Android host tests) leaves the
// JVM's own allocations at exit; they are not ours. Built in, so that a run
// without LSAN_OPTIONS (the test discovery at build time) is judged alike.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
