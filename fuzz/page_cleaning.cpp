// Any bytes as a photo or file to make a page of: nothing may crash; a page
// that comes is 772 x 690 of outline and transparent paper only, with at
// least the paper and two shapes; a refusal gives one of the five reasons
// and no pixels.
// Run: build-fuzz/fuzz/fuzz_page_cleaning -max_len=65536 fuzz/corpus/image_decode
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Import/PageCleaning.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CleanedPage page = cleanPage(data, size);
    if (!page.ok) {
        check(page.rgba.empty() && page.regionCount == 0);
        bool known = false;
        for (const char* reason : {kPageRefusedNotAPicture, kPageRefusedDamaged, kPageRefusedTooLarge,
                                   kPageRefusedNoLines, kPageRefusedOneShape})
            known = known || page.reason == reason;
        check(known);
        return 0;
    }
    check(page.reason.empty() && page.width == kCleanedPageWidth && page.height == kCleanedPageHeight);
    check(page.rgba.size() == size_t(kCleanedPageWidth) * kCleanedPageHeight * 4);
    check(page.regionCount >= 3);
    for (size_t i = 0; i < page.rgba.size(); i += 4)
        check(page.rgba[i] == 0 && page.rgba[i + 1] == 0 && page.rgba[i + 2] == 0 &&
              (page.rgba[i + 3] == 0 || page.rgba[i + 3] == 255));
    return 0;
}
