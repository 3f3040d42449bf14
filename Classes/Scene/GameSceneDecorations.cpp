// The decorations beside the picture: two flying armatures and two drifting
// clouds in a clipped layer over the left column.
#include "Model/TNUtils.h"
#include "Scene/CloudSprite.h"
#include "Scene/GameScene.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kStencil = "rq/stencil.png";
const char* const kCloud = "rq/cloud_1.png";
// Half the backdrop's width, used to find its left edge from the window's centre.
const float kHalfBackdrop = 386.0f;

}  // namespace

// Builds the clipped layer from the outside in: the stencil and clipping node are placed first,
// then the decoration layer goes inside, then the armatures and clouds are added to it.
// addFlyingArmatures and addClouds rely on m_decorationLayer being set by then.
void GameScene::addDecorations() {
    m_decorationLayer = tin::Layer::create();
    tin::Sprite* stencil = tin::Sprite::create(kStencil);
    tin::ClippingNode* clip = tin::ClippingNode::create(stencil);
    // Over the left column, from the window's left edge to the picture's. On
    // a 16:9 window the picture's left edge is the backdrop's (window centre
    // - 386); on narrower ones the column keeps its width and the picture is
    // cut at the right, so the stencil ends at the column's right border.
    const tin::Size win = quickWinSize();
    // Fallback when the layout has no left border: a window 1136 wide gives 568 - 386 = 182.
    tin::Vec2 at(win.width / 2 - kHalfBackdrop, win.height / 2);
    tin::ui::Widget* border = m_uiRoot ? tin::ui::seekWidgetByName(m_uiRoot, "left_border") : nullptr;
    if (border && stencil) {
        const tin::Vec2 edge = border->getParent()->convertToWorldSpace(border->getPosition());
        // The position is that of the stencil's middle, so half its width is taken off to make its
        // right end meet the border. With the border at 180 and a stencil 100 wide, x is 130.
        at.x = edge.x - stencil->getContentSize().width / 2;
    }
    // The point is in world space, so it is converted when the clip goes into the layout and used
    // as it is when the clip goes straight into the scene.
    if (m_uiRoot) {
        clip->setPosition(m_uiRoot->convertToNodeSpace(at));
        m_uiRoot->addChild(clip, 2);
    } else {
        clip->setPosition(at);
        addChild(clip, 2);
    }
    clip->addChild(m_decorationLayer, 100);
    // The armature data has to be registered before addFlyingArmatures asks for "RQ" armatures.
    tin::ArmatureDataManager::getInstance()->addArmatureFileInfo("RQ.ExportJson");
    addFlyingArmatures();
    addClouds();
    // The clip went in at order 2. The frame at 99 and the two buttons at 100 are lifted so that
    // the decorations don't cover them; local order counts among siblings only.
    if (m_uiRoot) {
        if (tin::ui::Widget* frame = tin::ui::seekWidgetByName(m_uiRoot, "bg-2")) frame->setLocalZOrder(99);
        if (tin::ui::Widget* back = tin::ui::seekWidgetByName(m_uiRoot, "back")) back->setLocalZOrder(100);
        if (tin::ui::Widget* save = tin::ui::seekWidgetByName(m_uiRoot, "save")) save->setLocalZOrder(100);
    }
}

// Two endless flights in opposite directions. Both cycles last 13.5 seconds (4.5 + 5.5 + 3.5 and 6
// + 5.5 + 2), so they stay in step: the first flies from 0 to 4.5 seconds, the second from 6 to
// 11.5. Changing one duration alone makes them drift apart.
void GameScene::addFlyingArmatures() {
    const tin::Vec2 startA(280, 0);
    const tin::Vec2 startB(-220, 0);
    if (tin::Armature* a = quickGetAnimation(0, "RQ", startA)) {
        m_decorationLayer->addChild(a, 1);
        const tin::Vec2 end(-500, 250);
        // The control points are fractions of the end offset: (-125, 75) and (-350, 100) for an
        // end of (-500, 250). The path is relative, so Place puts the armature back at its start;
        // without it each round would begin where the last one ended.
        tin::BezierBy* path =
            tin::BezierBy::create(4.5f, tin::BezierConfig{tin::Vec2(end.x * 0.25f, end.y * 0.3f),
                                                          tin::Vec2(end.x * 0.7f, end.y * 0.4f), end});
        a->runAction(tin::RepeatForever::create(tin::Sequence::create(
            path, tin::DelayTime::create(5.5f), tin::DelayTime::create(3.5f), tin::Place::create(startA))));
    }
    if (tin::Armature* b = quickGetAnimation(0, "RQ", startB)) {
        // Mirrored, because this one flies to the right.
        b->setScaleX(-1);
        m_decorationLayer->addChild(b, 1);
        const tin::Vec2 end(460, 20);
        tin::BezierBy* path =
            tin::BezierBy::create(5.5f, tin::BezierConfig{tin::Vec2(end.x * 0.25f, end.y * 0.3f),
                                                          tin::Vec2(end.x * 0.7f, end.y * 0.4f), end});
        b->runAction(tin::RepeatForever::create(tin::Sequence::create(
            tin::DelayTime::create(6.0f), path, tin::DelayTime::create(2.0f), tin::Place::create(startB))));
    }
}

// Heights are measured from the middle of the visible area: at 640 high the clouds start at 280
// and 200. The types give them different speeds, so their spacing changes as they drift.
void GameScene::addClouds() {
    const float visibleHeight = tin::Director::getInstance()->getVisibleSize().height;
    if (CloudSprite* first = CloudSprite::create(kCloud, CloudSprite::CloudTypeSlow)) {
        first->setPosition(-50, visibleHeight / 2 - 40);
        m_decorationLayer->addChild(first);
    }
    if (CloudSprite* second = CloudSprite::create(kCloud, CloudSprite::CloudTypeSlower)) {
        second->setPosition(90, visibleHeight / 2 - 120);
        m_decorationLayer->addChild(second);
    }
}
