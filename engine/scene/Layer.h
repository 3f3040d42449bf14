#pragma once
// A full-window node that groups others; positioned by its lower-left
// corner. LayerColor (engine/scene/LayerColor.h) also fills itself.
#include "engine/scene/Node.h"

namespace tin {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace tin
