/*
 * Shows one saved picture large over the gallery and carries out its three controls. init loads
 * the layout, wires the buttons and the back key, then fits the picture into the frame. Closing
 * also drops the picture's texture from the shared cache. Deleting runs through two callbacks in
 * turn, the parental gate and then the question, and the view holds a reference to itself across
 * both because it may leave the scene in between.
 */
#include "Scene/GalleryViewLayer.h"

#include <algorithm>

#include "Model/GalleryFolder.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/GalleryScene.h"
#include "Scene/GatedServices.h"
#include "Scene/ParentalGate.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

using tin::ui::TouchEventType;

namespace {

// Over the view, as the view is over the gallery.
constexpr int kQuestionZOrder = 20;

}  // namespace

GalleryViewLayer* GalleryViewLayer::create(GalleryScene* gallery, const std::string& path) {
    return tin::createAndInit<GalleryViewLayer>(gallery, path);
}

bool GalleryViewLayer::init(GalleryScene* gallery, const std::string& path) {
    if (!Layer::init()) return false;
    setName(kName);
    m_gallery = gallery;
    m_path = path;
    tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!root) return false;
    // One handler serves the three buttons and tells them apart by node name, so the names tested
    // here, those in the loop below and those in the layout must agree.
    auto handler = [this](tin::Node* sender, TouchEventType type) {
        if (type != TouchEventType::Ended) return;
        const std::string name = sender->getName();
        AudioHelper::getInstance()->playDefaultSound();
        if (name == "close") {
            close();
        } else if (name == "share") {
            share();
        } else if (name == "delete") {
            askToDelete();
        }
    };
    for (const char* name : {"close", "share", "delete"}) quickButton(name, root, handler);
    placePicture(root);
    listenForBackKey(this, [this] { close(); });
    return true;
}

// The picture fills the frame's opening in the direction of the tighter fit.
void GalleryViewLayer::placePicture(tin::Node* root) {
    tin::ui::Widget* paper = tin::ui::seekWidgetByName(root, "paper");
    tin::Texture2D* texture = tin::TextureCache::getInstance()->addImage(m_path);
    if (!paper || !texture) {
        TIN_LOGW("gallery", "%s does not show", m_path.c_str());
        return;
    }
    tin::Sprite* picture = tin::Sprite::createWithTexture(texture);
    const tin::Size room = paper->getContentSize();
    const tin::Size size = picture->getContentSize();
    // The smaller ratio wins, so neither side overflows. For instance, a 1136 x 768 picture in an
    // 800 x 600 opening gives 0.704 and 0.781; at 0.704 it covers about 800 x 541.
    picture->setScale(std::min(room.width / size.width, room.height / size.height));
    picture->setPosition(room.width / 2, room.height / 2);
    paper->addChild(picture, 1);
}

void GalleryViewLayer::close() {
    // The full picture is the view's alone (the cards have their own); the
    // gallery lets it go too, should it go with the view still open.
    tin::TextureCache::getInstance()->removeTextureForKey(m_path);
    removeFromParentAndCleanup(true);
}

void GalleryViewLayer::share() {
    GatedServices::sendPicture(getParent(), m_path);
}

// A picture is deleted for good: a grown-up answers the gate first, then
// the question.
void GalleryViewLayer::askToDelete() {
    tin::Node* scene = getParent();
    if (!scene || scene->getChildByName(DeletePictureDialog::kName)) return;
    tin::RefPtr<GalleryViewLayer> self(this);
    ParentalGate::ask(scene, [self] { self->askDeleteQuestion(); });
}

void GalleryViewLayer::askDeleteQuestion() {
    tin::Node* scene = getParent();
    // Checked again because time has passed at the gate: a view closed meanwhile has no parent,
    // and a question may already be open.
    if (!scene || scene->getChildByName(DeletePictureDialog::kName)) return;
    const std::string path = m_path;
    GalleryScene* gallery = m_gallery;
    tin::RefPtr<GalleryViewLayer> self(this);
    DeletePictureDialog* ask = DeletePictureDialog::create([self, path, gallery] {
        // When the file cannot be removed, the view stays open and the gallery keeps its list.
        if (!GalleryFolder::remove(path)) return;
        // The view goes before the list is rebuilt; self keeps this object alive after it has left
        // its parent.
        self->close();
        if (gallery) gallery->reload();
    });
    if (ask) scene->addChild(ask, kQuestionZOrder);
}
