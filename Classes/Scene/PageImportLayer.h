#pragma once
// Importing a picture as a page of "My pages", over whatever screen is
// showing: while the picture is cleaned (on a worker thread) a turning sign;
// then the page as it will be coloured, with keep and cancel; a refused
// picture shows the reason (also logged) and stores nothing. "Keep" stores
// the page as the book's last page and offers "undo" (which deletes it
// again) beside "done". The back key is cancel (done once kept).
//
// Leaving the screen while the picture is cleaned drops the layer with it:
// the cleaning still ends, its result is ignored and nothing is stored.
// Whoever opens the layer has asked the parental gate already.
#include <memory>
#include <string>
#include <vector>

#include "Model/PageImportWork.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace tin {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace tin

class PageImportLayer : public tin::Layer {
public:
    static constexpr const char* kName = "pageImport";
    // Over the screens and their dialogs, under the parental gate.
    static constexpr int kZOrder = 90;
    // Sent once a page was stored or deleted here.
    static constexpr const char* kPagesChanged = "event_my_pages_changed";
    static constexpr const char* kKeep = "import-keep";
    static constexpr const char* kCancel = "import-cancel";
    static constexpr const char* kUndo = "import-undo";
    static constexpr const char* kDone = "import-done";
    static constexpr const char* kOk = "import-ok";
    static constexpr const char* kMessage = "import-message";
    static constexpr const char* kPreview = "import-preview";
    static constexpr const char* kSpinner = "import-spinner";

    enum class State { Cleaning, Preview, Refused, Kept, Closed };

    // Starts cleaning `bytes`; `displayName` names the picture in the log.
    static PageImportLayer* create(std::vector<unsigned char> bytes, const std::string& displayName);
    // Shows a refusal at once (a file that could not be read).
    static PageImportLayer* createRefused(const std::string& displayName, const std::string& reason);
    bool init(std::vector<unsigned char> bytes, const std::string& displayName, const std::string& refusal);
    ~PageImportLayer() override;

    State getState() const { return m_state; }
    const std::string& getMessage() const { return m_message; }
    int getRegionCount() const { return m_result.regionCount; }
    // The slot the kept page took (0 before "keep").
    int getKeptSlot() const { return m_keptSlot; }

    void keep();
    void cancel();
    void undo();
    void close();

private:
    void build();
    tin::ui::Button* addButton(const std::string& name, const std::string& image, float x);
    void cleaned(PageImportWork::Result result);
    void refuse(const std::string& reason);
    void showMessage(const std::string& text);
    void showButtons(std::initializer_list<const char*> names);
    void showPreview();
    void dropPreview();
    void pagesChanged();
    tin::Vec2 cardCentre() const;

    State m_state = State::Cleaning;
    std::string m_name;
    std::string m_message;
    PageImportWork::Result m_result;
    int m_keptSlot = 0;
    std::string m_previewKey;
    tin::ui::Text* m_text = nullptr;
    tin::Sprite* m_preview = nullptr;
    tin::Sprite* m_spinner = nullptr;
    std::vector<tin::ui::Button*> m_buttons;
    // The worker's result finds the layer only while this lives.
    std::shared_ptr<PageImportLayer*> m_self;
};
