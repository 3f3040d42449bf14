#include "Scene/ColouringOpener.h"

#include "engine/base/Log.h"

// The colouring scene is not in the game yet; until it is, choosing a
// picture only says so.
void openColouringScene(int pack, int picture) {
    TIN_LOGE("choose", "the colouring scene for pack %d picture %d is not part of the game yet", pack,
             picture);
}
