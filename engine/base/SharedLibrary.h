#pragma once
// Libraries opened at run time, for the desktop back ends a launch may not
// need. Linked in, SDL2, SDL2_mixer and libcurl bring about a hundred more
// libraries into every launch, whose symbols then slow each later look-up,
// the GL driver's own load among them. Opened here, they come (local to
// themselves) only when a window, a sound device or a download first asks.
#include <cstring>
#include <string>
#include <vector>

namespace tin {

// One function of a table: its name in the library and the pointer it fills.
struct SymbolSlot {
    const char* name;
    void* pointer;  // the address of a function pointer
};

// Opens `library` (every symbol bound now, none made global; it stays open
// for the process) and fills every slot. False, with *error saying which
// library or symbol is missing, when any of it cannot be had.
bool loadSharedLibrary(const std::string& library, const std::vector<SymbolSlot>& slots, std::string* error);

// The same, logging why it failed under `tag`, with what the game goes
// without then (a back end's table, filled once: see SdlApi, CurlApi).
bool loadSharedLibrary(const std::string& library, const std::vector<SymbolSlot>& slots, const char* tag,
                       const char* without);

}  // namespace tin

// A table of functions named after the library's own: declare each member
// with TIN_LIBRARY_POINTER over the list of names, and load them with
// TIN_LIBRARY_SLOT over the same list (`table` is the table being filled).
#define TIN_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define TIN_LIBRARY_SLOT(name) ::tin::SymbolSlot{#name, &table.name},
