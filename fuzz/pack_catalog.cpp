// Any bytes as a pack catalog (the content server's answer): nothing may
// crash; a rejection names its reason; an accepted catalog lists packs and
// reads back the same when written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Model/TNPackCatalog.h"
#include "engine/base/Value.h"
#include "engine/platform/Plist.h"

namespace {

// Parses the input and aborts when the outcome breaks the parser's contract: a refusal must leave
// the list empty, an acceptance must not. Accepted packs then go through rewritten, which builds a
// property list from them, and a second parse whose result is compared pack by pack, in order, by
// same.
std::string rewritten(const std::vector<PackInfo>& packs) {
    tin::ValueVector entries;
    for (const PackInfo& pack : packs) {
        tin::ValueMap entry;
        entry["PackId"] = tin::Value(pack.packId);
        entry["PackName"] = tin::Value(pack.packName);
        entry["Logo"] = tin::Value(pack.logoFile);
        entry["ItemsCount"] = tin::Value(pack.itemsCount);
        entries.emplace_back(std::move(entry));
    }
    tin::ValueMap root;
    root["PacksInfo"] = tin::Value(std::move(entries));
    return tin::serializePlist(tin::Value(std::move(root)));
}

bool same(const PackInfo& a, const PackInfo& b) {
    // isServerPack is not among the keys rewritten puts out, so the parser has to arrive at the
    // same value without it.
    return a.packId == b.packId && a.packName == b.packName && a.logoFile == b.logoFile &&
           a.itemsCount == b.itemsCount && a.isServerPack == b.isServerPack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<PackInfo> packs;
    std::string reason;
    if (!parsePackCatalog(reinterpret_cast<const char*>(data), size, packs, &reason)) {
        if (reason.empty() || !packs.empty()) std::abort();
        return 0;
    }
    if (packs.empty()) std::abort();
    for (const PackInfo& pack : packs) {
        // Other logo names may stay in the catalog; only those isPlainLogoName approves are held
        // to this. A name like "../a.png" must therefore not count as plain.
        if (isPlainLogoName(pack.logoFile) &&
            (pack.logoFile.find('/') != std::string::npos || pack.logoFile.find("..") != std::string::npos))
            std::abort();
    }
    const std::string again = rewritten(packs);
    std::vector<PackInfo> reread;
    if (!parsePackCatalog(again.data(), again.size(), reread, &reason)) std::abort();
    // Equal sizes keep reread[i] in range below.
    if (reread.size() != packs.size()) std::abort();
    for (size_t i = 0; i < packs.size(); ++i) {
        if (!same(packs[i], reread[i])) std::abort();
    }
    return 0;
}
