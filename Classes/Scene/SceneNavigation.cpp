/*
 * Makes the requested scene, gives it its opening state and hands it to the Director through show.
 * Creation and preparation happen while the old scene still runs, so a failure leaves that one in
 * place and comes back as false.
 */
#include "Scene/SceneNavigation.h"

#include "Scene/ChooseScene.h"
#include "Scene/GalleryScene.h"
#include "Scene/GameScene.h"
#include "Scene/HomeScene.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace {

bool show(tin::Scene* scene, const char* what) {
    if (!scene) {
        TIN_LOGE("navigation", "the %s could not be made", what);
        return false;
    }
    tin::Director::getInstance()->replaceScene(scene);
    return true;
}

}  // namespace

bool openHome(bool cameBack) {
    HomeScene* home = HomeScene::create();
    if (home && cameBack) home->beBack();
    return show(home, "home scene");
}

bool openShelf() {
    return show(ChooseScene::create(true, 0, 0), "book shelf");
}

bool openPageBrowser(int pack, int pictureCount) {
    ChooseScene* choose = ChooseScene::create(false, pack, pictureCount);
    if (choose) choose->beBack();
    return show(choose, "page browser");
}

bool openPicture(int pack, int picture, bool blank) {
    GameScene* scene = GameScene::create(pack, picture);
    // Done before show, so the picture is already blank when the scene takes over.
    if (scene && blank) scene->openBlank();
    if (show(scene, "colouring scene")) return true;
    // show logs only the kind of scene; this adds which picture failed.
    TIN_LOGE("navigation", "pack %d picture %d stays closed", pack, picture);
    return false;
}

bool openGallery() {
    return show(GalleryScene::create(), "gallery");
}
