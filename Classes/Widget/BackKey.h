#pragma once
// The device's back key (Escape on the desktop) for one screen or dialog.
// `onBack` runs when the key is released; the listener belongs to `owner`
// (it is dispatched in scene order, so a dialog over a screen hears the key
// first, and it goes when the owner goes). A handled key goes no further:
// closing a dialog does not also leave the screen beneath it.
#include <functional>

namespace tin {
class Node;
}

void listenForBackKey(tin::Node* owner, std::function<void()> onBack);
