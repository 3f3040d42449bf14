// Any bytes as a downloaded picture of a server pack: nothing may crash; a
// refusal names its reason; what is accepted is a PNG of the local pictures'
// size that decodes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Model/TNServerPicture.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char> body(reinterpret_cast<const char*>(data),
                                 reinterpret_cast<const char*>(data) + size);
    std::vector<unsigned char> png;
    std::string reason;
    const bool accepted = ServerPicture::accept(body, &png, &reason);
    if (!accepted && reason.empty()) std::abort();
    if (accepted) {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        if (!image->initWithData(png.data(), png.size())) std::abort();
        if (image->getWidth() != ServerPicture::kWidth || image->getHeight() != ServerPicture::kHeight)
            std::abort();
    }
    // The images made along the way are autoreleased, as on the main loop;
    // no frame ends here to drain them.
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
