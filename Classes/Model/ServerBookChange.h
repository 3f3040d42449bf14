#pragma once
// What the pack manager announces on the engine's event dispatcher, as the
// custom event kEvent (user data: a ServerBookChange, valid during the
// dispatch), whenever what a server book shows may have changed. The shelf
// listens instead of looking again and again; a shelf made later reads the
// state from the files, so nothing needs to be heard twice.
#include <string>
#include <utility>

struct ServerBookChange {
    static constexpr const char* kEvent = "event_server_book_changed";

    enum class What {
        CatalogAccepted,  // a new catalog is stored for the next launch
        Retired,          // that catalog no longer lists the pack
        LogoStored,
        PictureStored,  // one more picture of the pack is stored
    };
    explicit ServerBookChange(What what, int packId = 0, std::string logo = std::string())
        : what(what), packId(packId), logo(std::move(logo)) {}

    What what;
    // The pack's PackId; 0 when the change is not one pack's (a catalog, a logo).
    int packId;
    // The logo's file name for LogoStored, "" otherwise.
    std::string logo;

    // Whether the book of the server pack `id` is concerned.
    bool concerns(int id) const { return packId == 0 || packId == id; }
};

// Sends `change` to the listeners of ServerBookChange::kEvent.
void announceServerBookChange(const ServerBookChange& change);
