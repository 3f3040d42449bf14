#pragma once
// Asked over the colouring scene before its picture is wiped, in pictures
// only: a blank page with a tick ("yes": wipe it) and the coloured page with
// a cross ("no": keep it). The answer goes to the callback, after which the
// dialog removes itself. Its cover takes every touch while it is open.
#include <functional>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class ResetLayer : public tin::Layer {
public:
    static constexpr const char* kName = "resetLayer";
    static constexpr const char* kLayout = "reset.json";

    using Answer = std::function<void(bool reset)>;
    static ResetLayer* create(Answer answer);
    using tin::Layer::init;
    virtual bool init(Answer answer);

    void onButton(tin::Node* sender, tin::ui::TouchEventType type);
    tin::ui::Widget* getRoot() const { return m_root; }

private:
    Answer m_answer;
    tin::ui::Widget* m_root = nullptr;
    bool m_answered = false;
};
