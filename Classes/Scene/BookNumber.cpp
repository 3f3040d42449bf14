/*
 * Maps book names to pack numbers, and packs to the number of an opening animation.
 */
#include "Scene/BookNumber.h"

#include <cstdlib>

#include "Model/TNPackManager.h"
#include "Scene/ServerBook.h"
#include "engine/platform/FileUtils.h"

namespace {

bool hasOpeningAnimation(int d) {
    return tin::FileUtils::getInstance()->isFileExist("Book" + std::to_string(d) + ".ExportJson");
}

}  // namespace

int bookNumberIn(const std::string& name, const char* digits) {
    // Parsing starts at the first character found in `digits`; a name with none gives -1.
    const size_t at = name.find_first_of(digits);
    if (at == std::string::npos) return -1;
    return static_cast<int>(std::strtod(name.c_str() + at, nullptr));
}

int shelfBookPack(const std::string& name) {
    if (name == kMyPagesBook) return PackManager::kMyPagesPack;
    return ServerBook::isButtonName(name) ? ServerBook::packOf(name) : bookNumberIn(name, kBookDigits);
}

int openingAnimationOf(int pack) {
    if (pack < 1) return 1;
    if (hasOpeningAnimation(pack)) return pack;
    int count = 0;
    while (hasOpeningAnimation(count + 1)) ++count;
    // Packs without their own animation cycle through the unbroken series from 1: with 5 files,
    // pack 7 gets 6 % 5 + 1 = 2.
    return count > 0 ? (pack - 1) % count + 1 : 1;
}
