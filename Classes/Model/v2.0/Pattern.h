#pragma once
// The segmentation of one picture's line art into regions, each filled with
// a colour of its own from a palette of 117,649. The fill runs on a detached
// worker thread that holds the pattern's lock throughout and keeps the
// pattern alive until the end has been handed to the main loop; there the
// region map is uploaded to the texture and the delegate told. Progress is
// reported to the delegate every frame while the node is running.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "BoundaryFillNode.h"
#include "PatternLoadDelegate.h"

class Pattern : public BoundaryFillNode {
public:
    static const int _patternColorStep;

    Pattern();
    static Pattern* create(const std::string& path);
    static Pattern* create(const tin::Image* image, const std::string& path,
                           Texture texture = Texture::LineArt);
    using BoundaryFillNode::init;
    bool init(const std::string& path) override;
    bool init(const tin::Image* image, const std::string& path, Texture texture) override;
    ~Pattern() override;

    void setDelegate(PatternLoadDelegate* delegate) { m_delegate = delegate; }
    PatternLoadDelegate* getDelegate() const { return m_delegate; }

    // Segments on a new detached thread; the end reaches refreshPatternData
    // on the main loop. A pattern is segmented once.
    void fillPatternAsync();
    // Segments on the calling thread; refreshPatternData still runs on the
    // main loop at its next frame.
    void fillPattern();
    // The per-frame callback (dt unused).
    void loadPercent(float dt);
    void refreshPatternData();

    float getProgress() const { return m_progress.load(std::memory_order_relaxed); }
    const std::vector<tin::Color4B>& getPalette() const { return m_palette; }
    // Regions filled so far; read it once the end has been reported.
    int getNextColor() const { return m_nextColor; }
    // Held by the fill while it runs asynchronously: a thread reading the
    // pixels before the end has been reported must take it.
    std::mutex& getLock() { return m_lock; }

private:
    const std::vector<tin::Color4B>& m_palette;
    int m_nextColor = 0;
    std::atomic<float> m_progress{0.0f};
    std::mutex m_lock;
    bool m_asynchronous = false;
    PatternLoadDelegate* m_delegate = nullptr;
};
