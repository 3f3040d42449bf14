#pragma once
// The book shelf of the choose scene: a scrolling row of books on a shelf
// board (one per entry of the local catalog, then the server books), a back control to the home scene, a
// character idling beside the shelf, small decorations and a sparkle on one of the first three books every 4
// s. Tapping a book flies its opening animation to the middle of the screen; the shelf announces the start
// ("event_start_turning") and the end
// ("event_end_turning") to the choose scene, which brings in the page
// browser. From the first tap on, the shelf takes no more touches. The back
// key is the back control (and off with it). The button in the top corner
// opens "My pictures" (GalleryScene). A server book still waiting for its
// pictures follows them as the pack manager announces them
// (Model/ServerBookChange.h).
#include <memory>
#include <string>

#include "Scene/SceneRefit.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace tin {
class Armature;
class EventListenerCustom;
class Bone;
enum class MovementEventType;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace tin

class ArmatureManager;
struct ServerBookChange;

class PackLayer : public tin::Layer, public RefitsItself {
public:
    static constexpr const char* kLayout = "choose-1.json";

    static PackLayer* create();
    ~PackLayer() override;
    bool init() override;
    void onExit() override;

    void onButton(tin::Node* sender, tin::ui::TouchEventType type);
    tin::ui::Button* quickBtn(const std::string& name, const tin::ui::TouchCallback& callback);
    void playAnimation(const std::string& name);
    void onEndTurning(tin::Armature* armature, tin::MovementEventType type);
    void initAniamtion();
    void onMovementEvent(tin::Armature* armature, tin::MovementEventType type);
    void onFrameEvent(tin::Bone* bone, const std::string& event, int originFrame, int currentFrame);
    void addParticle(float dt);
    tin::Vec2 getPriclePos();
    tin::ui::Widget* getBook();

    tin::ui::ListView* getBookList() const { return m_bookList; }
    tin::ui::Button* getBackButton() const { return m_backButton; }
    tin::ui::Button* getGalleryButton() const { return m_galleryButton; }
    tin::Armature* getBookArmature() const { return m_bookArmature; }
    const std::shared_ptr<ArmatureManager>& getCharacterManager() const { return m_characterManager; }
    // The shelf follows the new window; the character keeps its place
    // beside the book list.
    void refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) override;

private:
    // Beside the book list, halfway from the window's left edge.
    tin::Vec2 characterPlace() const;
    void addBooks();
    void addServerBooks(const tin::ui::TouchCallback& handler);
    // A coming-soon book the change concerns shows its stored pictures again,
    // and turns plain once they are all there.
    void onServerBookChanged(const ServerBookChange& change);
    void dressServerBookArmature(int pack, tin::ui::Widget* book);
    // A book opening in another book's animation wears its own shelf cover.
    void dressLocalBookArmature(tin::ui::Widget* book);
    void dressCover(tin::Node* skin);
    tin::ui::Widget* seekBook(const std::string& name) const;
    void addDecorations();
    void setTouchesEnabled(bool enabled);

    tin::ui::Widget* m_uiRoot = nullptr;
    tin::ui::ListView* m_bookList = nullptr;
    tin::ui::Button* m_backButton = nullptr;
    tin::ui::Button* m_galleryButton = nullptr;
    int m_firstStarBook = 1;
    tin::Armature* m_bookArmature = nullptr;
    std::shared_ptr<ArmatureManager> m_characterManager;
    // Hears of server books' changes while the shelf exists; held, so that
    // removing it stays safe after the dispatcher dropped it.
    tin::RefPtr<tin::EventListenerCustom> m_bookChanges;
};
