#pragma once
// What the page browser adds when the open book is "My pages": the import
// button (behind the parental gate it asks the device for a picture), a bin
// on each sheet that shows a page (behind the gate, then the yes/no
// question, it deletes that page with its progress), and, while the book is
// empty, a line telling a grown-up what to do. The browser reloads its pages
// whenever a page is imported or deleted.
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class PictureLayer;

namespace tin {
class EventListenerCustom;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace tin

class MyPagesTools : public tin::Node {
public:
    static constexpr const char* kName = "myPagesTools";
    static constexpr const char* kImportButton = "import-page";
    static constexpr const char* kHint = "my-pages-hint";
    static constexpr const char* kImportImage = "choose-2/add-page.png";
    static constexpr const char* kBinImage = "gallery/delete.png";
    // The bin of sheet `sheet` (1 to 4, in the browser's sheet order).
    static std::string binName(int sheet);

    static MyPagesTools* create(PictureLayer* browser);
    bool init(PictureLayer* browser);
    void onEnter() override;
    void onExit() override;

    // The sheets were filled: the bins follow them and the hint shows on an empty book.
    void pageShown();
    void setTouchEnabled(bool enabled);

private:
    void askToDelete(int sheet);
    void deletePage(int slot);

    PictureLayer* m_browser = nullptr;  // the parent
    tin::ui::Button* m_import = nullptr;
    tin::ui::Text* m_hint = nullptr;
    std::vector<tin::ui::Button*> m_bins;
    tin::EventListenerCustom* m_listener = nullptr;
};
