#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace tin {

bool loadSharedLibrary(const std::string& library, const std::vector<SymbolSlot>& slots, std::string* error) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        *error = "cannot load " + library + ": " + (why ? why : "not found");
        return false;
    }
    for (const SymbolSlot& slot : slots) {
        void* address = dlsym(handle, slot.name);
        if (!address) {
            // Left open: closing a library whose constructors have run is
            // less safe than keeping it.
            *error = library + " has no " + slot.name;
            return false;
        }
        // A function pointer and an object pointer have the same size and
        // representation wherever dlsym exists.
        std::memcpy(slot.pointer, &address, sizeof address);
    }
    return true;
}

bool loadSharedLibrary(const std::string& library, const std::vector<SymbolSlot>& slots, const char* tag,
                       const char* without) {
    std::string error;
    if (loadSharedLibrary(library, slots, &error)) return true;
    TIN_LOGE(tag, "%s: %s", error.c_str(), without);
    return false;
}

}  // namespace tin
