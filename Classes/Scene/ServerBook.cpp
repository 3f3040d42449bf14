/*
 * Builds the shelf's books for server packs and keeps their coming-soon state. createCover makes
 * the blank cover and dress puts the logo and name on it; dress also works on a node made
 * elsewhere. No state is held outside the nodes: a book is coming soon while it has the veil as a
 * named child, and its progress is the text of another. The pack number likewise travels in the
 * button's name, written by buttonName and read back by packOf.
 */
#include "Scene/ServerBook.h"

#include <algorithm>
#include <cstdlib>

#include "Model/TNPackCatalog.h"
#include "Model/TNPackInfo.h"
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Shared by button names and cover files, so changing it also changes which pictures are loaded.
const char* const kPrefix = "server-book-";
const char* const kComingSoon = "coming-soon";
const char* const kSpinner = "spinner";
const char* const kStored = "stored";
// The cover's window and label (cover pixels, y up) and the largest logo shown.
const tin::Vec2 kWindowCentre(69.7f, 103.7f);
const tin::Size kWindow(82, 84);
const tin::Vec2 kLabelCentre(69.7f, 35.0f);
const float kLabelWidth = 88;
// One turn takes 1.2 seconds.
const float kSpinDegreesPerSecond = 300;

// The stored logo, when it is a plain name, is there and decodes to a sane
// size. Its header is read first: a logo that declares more than the shelf
// shows is never decoded. One refused is removed, so it is asked for again
// (and does not keep its room in the writable folder).
tin::Sprite* createLogo(const PackInfo& entry) {
    // The name is checked before it is joined to the folder, since the path built from it may
    // later be deleted.
    if (!isPlainLogoName(entry.logoFile)) return nullptr;
    const std::string path = PackManager::getInstance()->getPacksLogoDir() + entry.logoFile;
    tin::FileUtils* files = tin::FileUtils::getInstance();
    if (!files->isFileExist(path)) return nullptr;
    const int side = PackManager::kMaxLogoSide;
    int width = 0;
    int height = 0;
    std::string reason;
    // The sides are compared only when the header could be read; a side of exactly kMaxLogoSide
    // still passes.
    if (!tin::Image::readFileSize(path, &width, &height, &reason) || width > side || height > side) {
        if (reason.empty())
            reason = std::to_string(width) + "x" + std::to_string(height) + ", more than " +
                     std::to_string(side) + " on a side";
        TIN_LOGW("shelf", "logo %s of pack \"%s\" removed: %s", path.c_str(), entry.packName.c_str(),
                 reason.c_str());
        files->removeFile(path);
        return nullptr;
    }
    tin::Sprite* logo = tin::Sprite::create(path);
    if (!logo) {
        TIN_LOGW("shelf", "logo %s of pack \"%s\" does not read: removed", path.c_str(),
                 entry.packName.c_str());
        files->removeFile(path);
        return nullptr;
    }
    const tin::Size size = logo->getContentSize();
    // The smaller ratio fits the whole logo into the window with its proportions kept: 256 x 128
    // gives min(0.320, 0.656) and shows as 82 x 41. A logo smaller than the window is enlarged.
    logo->setScale(std::min(kWindow.width / size.width, kWindow.height / size.height));
    return logo;
}

}  // namespace

// The downloads fetch the files of the packs the shelf can show, no more.
static_assert(ServerBook::kMaxBooks == static_cast<int>(PackManager::kMaxShelfBooks), "one shelf limit");

namespace ServerBook {

std::string buttonName(int pack) {
    return kPrefix + std::to_string(pack);
}

bool isButtonName(const std::string& name) {
    // A name shorter than the prefix compares unequal, so it needs no length check. The bare
    // prefix passes here, and packOf then refuses it for having no digits.
    return name.compare(0, std::string(kPrefix).size(), kPrefix) == 0;
}

int packOf(const std::string& name) {
    if (!isButtonName(name)) return -1;
    const char* digits = name.c_str() + std::string(kPrefix).size();
    char* end = nullptr;
    const long pack = std::strtol(digits, &end, 10);
    // The whole rest must be a number: "server-book-12" gives 12, while "server-book-1.png" stops
    // at the dot and gives -1. The upper limit also catches the value strtol returns on overflow
    // and keeps the cast to int exact.
    if (end == digits || *end != '\0' || pack < 1 || pack > 1000000) return -1;
    return static_cast<int>(pack);
}

int colourOf(int position) {
    // Positions 0 to 4 give colours 1 to 5 and position 5 starts again at 1. A negative position
    // would fall outside the cycle.
    return position % kColours + 1;
}

std::string coverFile(int colour) {
    return kPrefix + std::to_string(colour) + ".png";
}

// Adds children without looking for earlier ones, so call it once per cover. Without a usable logo
// the window stays blank and the name is still added.
void dress(tin::Node* cover, const PackInfo& entry) {
    if (tin::Sprite* logo = createLogo(entry)) {
        logo->setPosition(kWindowCentre);
        logo->setName("logo");
        cover->addChild(logo, 1);
    }
    tin::ui::Text* name = tin::ui::Text::create(entry.packName, "", 17);
    if (!name) return;
    name->setTextColor(tin::Color3B(90, 60, 130));
    const float width = name->getContentSize().width;
    // Long names shrink to the label, short ones keep their size: a width of 132 is scaled by 88 /
    // 132, about 0.67.
    if (width > kLabelWidth) name->setScale(kLabelWidth / width);
    name->setPosition(kLabelCentre);
    name->setName("name");
    cover->addChild(name, 1);
}

tin::Node* createCover(const PackInfo& entry, int colour) {
    tin::Sprite* cover = tin::Sprite::create(coverFile(colour));
    if (!cover) return nullptr;
    dress(cover, entry);
    return cover;
}

void setComingSoon(tin::Node* book, bool on) {
    // Asking for the state the book already has does nothing, so repeated calls neither stack
    // veils nor restart the spinner.
    if (!book || isComingSoon(book) == on) return;
    if (!on) {
        // The veil goes together with the spinner and the progress text, as showStored would no
        // longer update that text.
        book->removeChildByName(kComingSoon);
        book->removeChildByName(kSpinner);
        book->removeChildByName(kStored);
        return;
    }
    const tin::Size size = book->getContentSize();
    if (tin::Sprite* veil = tin::Sprite::create("coming-soon.png")) {
        veil->setPosition(tin::Vec2(size.width / 2, size.height / 2));
        veil->setName(kComingSoon);
        book->addChild(veil, 3);
    }
    if (tin::Sprite* spinner = tin::Sprite::create("spinner.png")) {
        spinner->setPosition(tin::Vec2(size.width / 2 - 3, size.height * 0.68f));
        spinner->setName(kSpinner);
        spinner->schedule(
            [spinner](float dt) {
                spinner->setRotation(spinner->getRotation() + kSpinDegreesPerSecond * dt);
            },
            "spin");
        book->addChild(spinner, 3);
    }
}

void showStored(tin::Node* book, int stored, int count) {
    // Call setComingSoon first: without the veil no text is added. A pack with no pictures gets
    // none either.
    if (!book || !isComingSoon(book) || count <= 0) return;
    const std::string text = std::to_string(stored) + " of " + std::to_string(count);
    auto* label = dynamic_cast<tin::ui::Text*>(book->getChildByName(kStored));
    if (label) {
        // The label is reused, and its text is set only when the numbers have changed.
        if (label->getString() != text) label->setString(text);
        return;
    }
    label = tin::ui::Text::create(text, "", 15);
    if (!label) return;
    label->setTextColor(tin::Color3B(90, 60, 130));
    const tin::Size size = book->getContentSize();
    // The same x as the spinner, lower down: on a book 200 high the spinner sits at 136 and the
    // text at 100.
    label->setPosition(tin::Vec2(size.width / 2 - 3, size.height * 0.5f));
    label->setName(kStored);
    book->addChild(label, 3);
}

std::string storedText(const tin::Node* book) {
    const auto* label = book ? dynamic_cast<const tin::ui::Text*>(book->getChildByName(kStored)) : nullptr;
    return label ? label->getString() : std::string();
}

bool isComingSoon(const tin::Node* book) {
    return book && book->getChildByName(kComingSoon) != nullptr;
}

}  // namespace ServerBook
