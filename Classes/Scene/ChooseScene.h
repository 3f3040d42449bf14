#pragma once
// The scene in which the child picks a book, then a page. It shows either
// the book shelf or the page browser and swaps them on the events of
// ChooseEvents.h.
#include <vector>

#include "Scene/ChooseEvents.h"
#include "engine/scene/Scene.h"

namespace tin {
class EventCustom;
class EventListenerCustom;
class LayerColor;
class ParticleSystem;
}  // namespace tin

class PackLayer;
class PictureLayer;

class ChooseScene : public tin::Scene {
public:
    static constexpr const char* kEventStartTurning = ChooseEvents::kStartTurning;
    static constexpr const char* kEventEndTurning = ChooseEvents::kEndTurning;
    static constexpr const char* kEventFromPictureToPack = ChooseEvents::kFromPictureToPack;

    // The shelf (showShelf), or the page browser of `pack` with `count` pictures.
    static ChooseScene* create(bool showShelf, int pack, int count);
    virtual bool init(bool showShelf, int pack, int count);
    ~ChooseScene() override;
    void onEnterTransitionFinished() override;

    // Opened by the colouring scene's back control (SceneNavigation).
    void beBack() { m_cameBack = true; }

    void onEventStartTurning(tin::EventCustom* event);
    void onEventEndTurning(tin::EventCustom* event);
    void onEventFromPictureToPack(tin::EventCustom* event);
    void onScheduleFromPictureToPack(float dt);

    PictureLayer* getPageBrowser() const { return m_pageBrowser; }
    PackLayer* getShelf() const { return m_shelf; }
    tin::LayerColor* getWhiteOverlay() const { return m_whiteOverlay; }
    tin::ParticleSystem* getBookParticle() const { return m_bookParticle; }
    const std::vector<int>& getHandOver() const { return m_handOver; }

private:
    void listen();
    void swapShelfForPageBrowser();

    PictureLayer* m_pageBrowser = nullptr;
    PackLayer* m_shelf = nullptr;
    tin::LayerColor* m_whiteOverlay = nullptr;
    std::vector<int> m_handOver;
    tin::ParticleSystem* m_bookParticle = nullptr;
    bool m_cameBack = false;
    std::vector<tin::EventListenerCustom*> m_listeners;
};
