/*
 * Counts completions: the call that brings the count to 2 returns true and calls setVisibleFalse
 * on the cover; later ones return false.
 */
#include "Scene/Colouring/LoadingSteps.h"

#include "Scene/LoadingLayer.h"

void LoadingSteps::cover(tin::Node* scene, const std::function<void()>& onStarted) {
    m_layer = LoadingLayer::create();
    if (!m_layer) return;
    scene->addChild(m_layer, 2);
    m_layer->setOnStarted(onStarted);
}

bool LoadingSteps::complete() {
    ++m_count;
    if (m_count != 2) return false;
    if (m_layer) m_layer->setVisibleFalse();
    return true;
}
