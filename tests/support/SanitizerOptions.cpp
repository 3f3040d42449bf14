// Linked into every program of the sanitizer and fuzz builds: undefined
// behaviour halts the program even when UBSAN_OPTIONS is not set, and the
// one report of a system header known to be harmless is suppressed
// (scripts/ubsan.supp). UBSAN_OPTIONS, when set, is read after these.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TIN_UBSAN_SUPPRESSIONS;
}
