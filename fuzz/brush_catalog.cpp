// Any bytes as the brush catalog and the colour catalog (two property lists
// cut at the first NUL byte): nothing may crash or loop; every brush and
// colour the catalog keeps can be asked for, and the colours are within 0..1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Model/TNBrushManager.h"
#include "engine/base/Ref.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(data, size);
    fuzz::scratchFolder();
    fuzz::writeInput("config/brushStroke.plist", reinterpret_cast<const uint8_t*>(parts.first.data()),
                     parts.first.size());
    fuzz::writeInput("config/colors.plist", reinterpret_cast<const uint8_t*>(parts.second.data()),
                     parts.second.size());
    BrushManager::destroyInstance();
    BrushManager* brushes = BrushManager::getInstance();
    // Out-of-range indices included. (Odd densities, sizes and opacities
    // are the painting engine's to tame: it has its own guards.)
    for (int i = -1; i <= brushes->getBrushCount(); ++i) brushes->getBrush(i);
    for (const tin::Color4F& c : brushes->getColors()) {
        if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1)) std::abort();
    }
    BrushManager::destroyInstance();
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
