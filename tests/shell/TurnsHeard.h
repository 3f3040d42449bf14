#pragma once
// What the shelf announces when a book has finished turning open, as
// {pack, pages, first page}, heard from listen() until stop().

#include <vector>

#include "Scene/ChooseEvents.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

namespace shelltest {

struct TurnsHeard {
    std::vector<std::vector<int>> ended;

    void listen() {
        m_listener = tin::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ChooseEvents::kEndTurning, [this](tin::EventCustom* e) {
                const int* n = static_cast<const int*>(e->getUserData());
                ended.push_back({n[0], n[1], n[2]});
            });
    }
    void stop() {
        tin::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }

private:
    tin::EventListener* m_listener = nullptr;
};

}  // namespace shelltest
