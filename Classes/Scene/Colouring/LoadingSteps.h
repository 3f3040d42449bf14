#pragma once
// The colouring scene's loading cover and its count of what loading waits
// for: the last loading step and the canvas's segmentation, in either order
// (a scene without a canvas counts the segmentation as done). When both
// have reported, the cover shows its tap-to-start prompt. Main-loop thread
// only.
#include <functional>

namespace tin {
class Node;
}  // namespace tin

class LoadingLayer;

class LoadingSteps {
public:
    // The loading layer over `scene` (z 2); `onStarted` runs when the child
    // taps to start. Without a layer loading still counts.
    void cover(tin::Node* scene, const std::function<void()>& onStarted);
    // One completion; true when it is the second (loading has ended).
    bool complete();

    LoadingLayer* getLayer() const { return m_layer; }
    int getCount() const { return m_count; }

private:
    LoadingLayer* m_layer = nullptr;
    int m_count = 0;
};
