// The handlers of the colouring scene's buttons: the popup menu with reset
// and save-to-gallery, the back control, the "refresh" that brings the pens
// back and the character's "suggest" area. Pens and colours are in
// GameScenePens.cpp.
#include <string>

#include "Model/TNBrushManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Scene/SaveLayer.h"
#include "Scene/SceneNavigation.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

// The count is stored under this key as a double; leave() casts it to int and gets 0 when nothing
// is stored.
const char* const kPictureCountKey = "count";
const float kMenuSlide = 0.3f;
// Both drops are measured from the save button, where the menu buttons wait, so the open menu
// shows reset 85 below it and save-to-gallery 73.1 below that.
const float kResetDrop = 85.0f;
const float kSaveDrop = 158.1f;

// Accepts one or two decimal digits: "7" and "12" pass, while "", "123" and "undo" do not.
// onButton relies on this before std::stoi, which would throw on a name without digits.
bool isPenName(const std::string& name) {
    if (name.empty() || name.size() > 2) return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Controls are told apart by node name alone, so a name set in the layout or in addMenuButton must
// match a branch here. Only the release of a touch acts, and once leave() has set m_leaving
// further taps are dropped, so the scene is not left twice.
void GameScene::onButton(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended || m_leaving || !sender) return;
    const std::string name = sender->getName();
    // Played before the action is chosen, so a pen tapped while pens are disabled still clicks
    // although nothing follows.
    playButtonSound(name);
    if (name == "save") {
        popupMenu();
    } else if (name == "save-1") {
        openSaveLayer();
    } else if (name == "back") {
        leave();
    } else if (name == "refresh") {
        resumePensList();
    } else if (name == "refresh-1") {
        askToReset();
    } else if (name == "undo") {
        undo();
    } else if (name == "redo") {
        redo();
    } else if (name == "suggest") {
        // Pens come last and have numbers for names: "12" reaches choosePen as 12.
        takeSuggestion();
    } else if (isPensEnabled() && isPenName(name)) {
        m_pens.choosePen(std::stoi(name));
    }
}

void GameScene::playButtonSound(const std::string& name) {
    AudioHelper* audio = AudioHelper::getInstance();
    if (name == "refresh-1") {
        audio->playSound("sfx/sfx_reset.mp3", false);
    } else if (name == "save") {
        audio->playSound("sfx/sfx_setting_out.mp3", false);
    } else if (name == "save-1") {
        audio->playSound("sfx/sfx_pop.mp3", false);
    } else {
        audio->playDefaultSound();
    }
}

// The picture has to be generated first, because the layer is built from what getPaintingImage()
// then returns; with no image nothing opens. Order 10 puts the layer above the menu buttons, which
// are added at 1.
void GameScene::openSaveLayer() {
    generateCurrentPaintingPicture();
    if (!getPaintingImage()) return;
    m_saveLayer = SaveLayer::create(getPaintingImage(), this);
    if (m_saveLayer) addChild(m_saveLayer, 10);
}

// m_leaving is set before anything else, so that button taps and a waiting autosave do nothing
// from here on. save() writes its files before it returns, so the progress is on disk when the
// page browser opens.
void GameScene::leave() {
    m_leaving = true;
    save();
    const int pictureCount =
        static_cast<int>(tin::Settings::getInstance()->getDoubleForKey(kPictureCountKey, 0.0));
    if (!openPageBrowser(m_packIndex, pictureCount)) {
        TIN_LOGW("GameScene", "no scene to go back to: the run ends");
        tin::Director::getInstance()->end();
    }
}

// A suggestion takes the same path as a tap on a colour: a bare node named after the colour's
// index, "3" for index 3, is handed to onColorPen as a finished touch. useSuggestColor is asked
// only while a suggestion is active, and a refusal leaves the current colour alone.
void GameScene::takeSuggestion() {
    if (!isSuggestActive() || !BrushManager::getInstance()->useSuggestColor(getSuggestColour())) return;
    tin::Node* item = tin::Node::create();
    item->setName(std::to_string(getSuggestColourIndex()));
    onColorPen(item, tin::ui::TouchEventType::Ended);
    BrushManager::getInstance()->setChooseIndex(getSuggestColourIndex());
}

// Toggles the menu with relative moves, so closing must reverse exactly the distances used for
// opening. Without a layout root no menu buttons are made, and the size check then keeps the
// indexing below in range.
void GameScene::popupMenu() {
    if (m_menuButtons.size() < 2) return;
    tin::MoveBy* reset = tin::MoveBy::create(kMenuSlide, tin::Vec2(0, -kResetDrop));
    tin::MoveBy* gallery = tin::MoveBy::create(kMenuSlide, tin::Vec2(0, -kSaveDrop));
    if (m_menuOpen) {
        m_menuOpen = false;
        m_menuButtons[0]->runAction(reset->reverse());
        m_menuButtons[1]->runAction(gallery->reverse());
    } else {
        m_menuOpen = true;
        m_menuButtons[0]->runAction(reset);
        m_menuButtons[1]->runAction(gallery);
    }
}

// Loading step 2: the buttons, the popup menu, the character.
void GameScene::loadControls() {
    if (m_uiRoot) {
        m_paletteWidget = tin::ui::seekWidgetByName(m_uiRoot, "palette");
        m_centerWidget = tin::ui::seekWidgetByName(m_uiRoot, "center");
        if (m_centerWidget) m_centerWidget->setLocalZOrder(2);
        auto onButtonCallback = [this](tin::Node* sender, tin::ui::TouchEventType type) {
            onButton(sender, type);
        };
        m_saveButton = quickButton("save", m_uiRoot, onButtonCallback);
        m_refreshButton = quickButton("refresh", m_uiRoot, onButtonCallback);
        quickLayout("back", m_uiRoot, onButtonCallback);
        if (m_refreshButton) m_refreshButton->setVisible(false);
        loadUndoControls();
        // The order matters: popupMenu moves entry 0 by the reset drop and entry 1 by the save
        // drop. Both calls also need m_saveButton, found above, to take their starting place from.
        addMenuButton("refresh-1", "rq/refresh-1.png");
        addMenuButton("save-1", "rq/save-1.png");
    }
    initAnimation();
    if (m_centerWidget) {
        if (tin::Armature* rest = quickGetAnimation(1, "RQ", tin::Vec2(12, -15)))
            m_centerWidget->addChild(rest, 1);
    }
}

void GameScene::initAnimation() {
    m_character.init(m_centerWidget, m_refreshButton, getLoadingLayer(),
                     [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); });
}

// Loading step 3: the pens, and the brushes paint into this canvas.
void GameScene::loadPens() {
    // Pens report to onButton, which recognises them by their numeric names; colours go straight
    // to onColorPen.
    auto onPen = [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); };
    auto onColour = [this](tin::Node* sender, tin::ui::TouchEventType type) { onColorPen(sender, type); };
    if (!m_pens.load(m_uiRoot, m_refreshButton, this, onPen, onColour))
        TIN_LOGE("GameScene", "no pens: %s has no list \"pens\"", kLayoutFile);
    // Has to follow loading step 1, which makes the canvas; m_scribble is null here if that
    // failed.
    BrushManager::getInstance()->init(m_scribble);
}

// A button of the popup menu, waiting behind the save button.
void GameScene::addMenuButton(const std::string& name, const std::string& image) {
    tin::ui::Button* button = tin::ui::Button::create(image);
    button->setName(name);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); });
    addChild(button, 1);
    // The save button sits inside the layout while this one is a child of the scene, so its place
    // is converted through world coordinates.
    if (m_saveButton)
        button->setPosition(m_saveButton->getParent()->convertToWorldSpace(m_saveButton->getPosition()));
    m_menuButtons.push_back(button);
}
