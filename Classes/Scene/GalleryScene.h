#pragma once
// "My pictures": the pictures the child saved to the gallery, newest first,
// as thumbnail cards in a list that scrolls up and down (as many cards a
// row as the window is wide). A tap on a card shows the picture large
// (GalleryViewLayer), with sharing behind the parental gate and a delete
// that asks first. With nothing saved yet, an empty frame and a pen show.
// The back control and the back key return to the book shelf.
//
// A card's thumbnail is decoded at card size in the background, only while
// the card is in view or near it (a list's height above or below), and let
// go again once it is two heights away, so hundreds of saved pictures cost
// only the few cards around the view. The large view loads its one picture
// at full size. The textures are dropped from the cache when the scene goes.
#include <string>
#include <vector>

#include "Model/GalleryFolder.h"
#include "Scene/SceneRefit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tin {
class Texture2D;
}
namespace tin::ui {
class ImageView;
class ListView;
}  // namespace tin::ui

class GalleryScene : public tin::Scene, public RefitsItself {
public:
    static constexpr const char* kLayout = "gallery.json";
    static constexpr const char* kCardPicture = "gallery/card.png";
    // The picture's room on a card.
    static constexpr float kThumbWidth = 226, kThumbHeight = 168;

    static GalleryScene* create();
    bool init() override;
    ~GalleryScene() override;

    // Reads the folder again and rebuilds the list (after a delete).
    void reload();
    // Shows picture `index` (0 = newest) large.
    void showPicture(size_t index);

    const std::vector<GalleryFolder::Picture>& getPictures() const { return m_pictures; }
    tin::ui::ListView* getList() const { return m_list; }
    // The card of picture `index`, or null.
    tin::ui::Widget* getCard(size_t index) const;
    // The thumbnail shown on card `index`, or null (not loaded, or let go).
    tin::Node* getThumbnail(size_t index) const;
    // The cache key of card `index`'s thumbnail ("" without one).
    std::string thumbnailKey(size_t index) const;
    int getColumns() const { return m_columns; }

    // The list spreads over the new window, its cards in as many columns as fit.
    void refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) override;

private:
    void fitList();
    void fillList();
    tin::ui::Widget* makeCard(size_t index);
    // Asks for the thumbnails of the cards near the view and lets go of
    // those far from it (when the list moved or was filled).
    void followView();
    void loadThumbnail(size_t index);
    void onThumbnail(size_t index, unsigned generation, tin::Texture2D* texture);
    void dropThumbnail(size_t index);
    void back();
    void forgetTextures();

    tin::ui::Widget* m_root = nullptr;
    tin::ui::ListView* m_list = nullptr;
    tin::ui::Widget* m_empty = nullptr;
    std::vector<GalleryFolder::Picture> m_pictures;
    std::vector<tin::ui::Widget*> m_cards;
    enum class Thumb { None, Loading, Shown };
    std::vector<Thumb> m_thumbs;        // by picture
    std::vector<std::string> m_loaded;  // texture keys this scene asked for
    int m_thumbPixelsWide = 0, m_thumbPixelsHigh = 0;
    unsigned m_generation = 0;  // of the filled list: a load for an older one is let go
    float m_followedAt = -1;    // the list's scroll when last followed
    int m_columns = 1;
    bool m_leaving = false;
};
