#pragma once
// The browser's HTTP transport (emscripten_fetch); its factory is the
// engine's createDefaultHttpTransport.
#include <cstddef>

namespace tin {

// Transfers started and not finished. A fetch finishes only once the
// page's main thread has gone back to the browser, so a stepped session
// steps no frame while one is outstanding (the frame would wait for it).
size_t fetchTransfersInFlight();

}  // namespace tin
