#pragma once
// Pictures come and go in buffers of megabytes (decoded line art, gold and
// pattern textures, read-backs). The C library of the desktop keeps such a
// buffer in its heap once a buffer of that size was freed, and the pages it
// holds then depend on the order in which threads freed theirs: the same
// session peaked 10 MB apart from run to run. Served straight from the
// system instead, each goes back to it when freed.
namespace tin {

// Call once, early, on the main thread; where the C library has no such
// setting it does nothing.
void returnLargeAllocationsToTheSystem();

}  // namespace tin
