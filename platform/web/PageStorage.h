#pragma once
// The writable folder in the page lives in IndexedDB (the page's script
// mounts it and loads it before main runs). Every change the engine makes
// below it is followed by a sync back to IndexedDB, so progress, thumbnails,
// settings and the stored catalog survive a reload.
#include <string>

// The folder the game writes to in the page ("/tintaro").
const char* pageWritableFolder();
// From now on every write or removal below the folder starts a sync; the
// game's tin::whenStored waits for the page's script to have it committed,
// and a failed store nobody waited for shows the "not saved" toast.
void syncStorageAfterEveryChange();
