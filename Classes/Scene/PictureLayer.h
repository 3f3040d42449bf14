#pragma once
// The open book of the choose scene: a two-page spread showing four pictures
// of one pack at a time on four sheets (a coloured picture shows its
// thumbnail, the others their line art), the previous and next page
// controls, and the back control to the shelf.
//
// Page p shows pictures 4 (p - 1) + 1 ... 4 p; slot s of the sheets
// ("paper-1", "paper-3", "paper-2", "paper-4") shows picture 4 (p - 1) + 1 + s.
// A page turn folds the turning page away about the spine while the sheets
// beneath take the new page, and the other half of the new spread unfolds
// on top (0.8 s; the page and sheet controls are off meanwhile, back is not).
// Once a picture is chosen or back is pressed, nothing reacts any more.
// The previous and next controls show only where they can turn a page, the
// sheets only where they hold a picture; the back key is the back control.
// The book "My pages" also has its tools (Scene/MyPagesTools.h): its
// position n shows its n-th stored page, and the book reloads when a page
// is imported or deleted.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace tin::ui {
class Button;
}

class MyPagesTools;

class PictureLayer : public tin::Layer {
public:
    static constexpr const char* kLayout = "choose-2.json";
    static constexpr const char* kCountKey = "count";
    static constexpr int kPerPage = 4;
    static constexpr const char* kPreviousPage = "previois page";
    static constexpr const char* kNextPage = "next page";
    static constexpr float kFoldSeconds = 0.6f;
    static constexpr float kUnfoldSeconds = 0.2f;

    static PictureLayer* create(int pack, int count);
    virtual bool init(int pack, int count);

    void setPackIndex(int pack, int count);
    void initPageData();
    void loadIofo(int firstPicture, int n);
    void onButton(tin::Node* sender, tin::ui::TouchEventType type);
    void turnTopage(const std::string& name);
    void turnPageAction(const std::string& direction);
    void setTouchEnable(bool enabled);
    bool isPictrueExit(const std::string& path);
    bool isPictureReadable(const std::string& path);
    void nextScene(int picture);
    void stayOpen();
    // The pack's pictures were added or removed: counted again and the page
    // shown again (the last one, if the current page is gone).
    void reloadPages();

    // ceil(pictures / 4), and at least one page.
    static int pageCountFor(int pictures);
    // The picture shown in slot `slot` (0 to 3) of page `page` (from 1).
    static int pictureInSlot(int page, int slot) { return kPerPage * (page - 1) + 1 + slot; }

    int getPackIndex() const { return m_packIndex; }
    int getCurrentPage() const { return m_currentPage; }
    int getPageCount() const { return m_pageCount; }
    int getPictureCount() const { return m_pictureCount; }
    bool isLeaving() const { return m_leaving; }
    const std::vector<tin::ui::Button*>& getPapers() const { return m_papers; }
    tin::ui::Widget* getUiRoot() const { return m_uiRoot; }

private:
    tin::ui::Widget* copyOfPage(const char* name);
    void unfoldOtherHalf(bool previous, const tin::Vec2& spine);
    void showPageControls();

    int m_packIndex = 0;
    std::vector<tin::ui::Button*> m_papers;
    int m_currentPage = 1;
    int m_loadSlot = 0;
    int m_pageCount = 1;
    int m_pictureCount = 0;
    tin::ui::Widget* m_uiRoot = nullptr;
    tin::ui::Widget* m_leftCopy = nullptr;
    tin::ui::Widget* m_rightCopy = nullptr;
    tin::ui::Widget* m_bookWidget = nullptr;
    tin::ui::Button* m_previousButton = nullptr;
    tin::ui::Button* m_nextButton = nullptr;
    tin::ui::Button* m_backButton = nullptr;
    bool m_leaving = false;
    MyPagesTools* m_myPages = nullptr;  // only in My pages
};
