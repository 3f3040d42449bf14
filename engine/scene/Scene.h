#pragma once
// The root of a tree the Director runs: as large as the window (in design
// units), positioned by its lower-left corner at the origin.
#include "engine/scene/Node.h"

namespace tin {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace tin
