#pragma once
// Told, on the main-loop thread, of the segmentation of a line-frame
// canvas's picture: its progress every frame and its end.
class ScribbleLineFrameNode;

class ScribbleLineFrameLoadDelegate {
public:
    virtual ~ScribbleLineFrameLoadDelegate() = default;
    virtual void loadPercent(ScribbleLineFrameNode* node, float progress) = 0;
    virtual void loadEnded(ScribbleLineFrameNode* node) = 0;
};
