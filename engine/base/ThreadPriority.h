#pragma once
// Loader threads (pictures, animations, downloads) work for frames to come;
// the main thread draws the frame the child sees. Where they share a core,
// as the first worker and the main thread often do at launch, the loader
// must not take its time: it runs at a lower priority.
namespace tin {

// Lowers the calling thread's priority (its nice value, by 10, as phones
// treat background threads) and nothing else; where threads have no
// priority of their own, or it cannot be changed, it does nothing.
void lowerCurrentThreadPriority();

}  // namespace tin
