#pragma once
// Told of a pattern's segmentation, on the main-loop thread: its progress
// every frame, and its end once the region map is on the texture.
class Pattern;

class PatternLoadDelegate {
public:
    virtual ~PatternLoadDelegate() = default;
    virtual void loadPercent(Pattern* pattern, float progress) = 0;
    virtual void loadEnded(Pattern* pattern) = 0;
};
