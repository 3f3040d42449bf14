/*
 * Makes the colouring scene and puts it in place of the running one; if it cannot be made, this is
 * logged and the running scene stays.
 */
#include "Scene/ColouringOpener.h"

#include "Scene/GameScene.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

void openColouringScene(int pack, int picture) {
    GameScene* colouring = GameScene::create(pack, picture);
    if (!colouring) {
        TIN_LOGE("choose", "the colouring scene for pack %d picture %d could not be made", pack, picture);
        return;
    }
    tin::Director::getInstance()->replaceScene(colouring);
}
