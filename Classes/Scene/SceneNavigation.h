#pragma once
// Every change of scene in the game, in one place. A scene asks for the next
// one by what the child is to see; only this module makes scenes, so no scene
// includes another. Each change replaces the running scene at once, without a
// transition. A scene that cannot be made is logged and nothing changes.

// The home scene; `cameBack` when the child comes back to it from the shelf.
bool openHome(bool cameBack);
// The choose scene on its book shelf.
bool openShelf();
// The choose scene on the page browser of pack `pack` (1-based) with
// `pictureCount` pictures, as the colouring scene's back control opens it.
bool openPageBrowser(int pack, int pictureCount);
// The colouring scene of picture `picture` of pack `pack`; `blank`: opened
// blank, its saved colouring one undo tap away (GameScene::openBlank).
bool openPicture(int pack, int picture, bool blank = false);
// "My pictures", the gallery of the pictures the child saved.
bool openGallery();
