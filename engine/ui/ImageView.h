#pragma once
// A picture widget. It takes its picture's size unless given a content
// size, to which the picture is then stretched.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    // An image view of `file` (without a picture, logged, when it cannot be loaded).
    static ImageView* create(const std::string& file);
    bool init() override;
    bool init(const std::string& file);

    // "" removes the picture; false (logged) when the file cannot be loaded.
    bool loadTexture(const std::string& file);
    // A texture already made (a snapshot, a render target's picture).
    void setTexture(Texture2D* texture);
    const std::string& getFile() const { return m_picture.getFile(); }
    Texture2D* getTexture() const { return m_picture.getTexture(); }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSize();
    Picture m_picture;
};

}  // namespace tin::ui
