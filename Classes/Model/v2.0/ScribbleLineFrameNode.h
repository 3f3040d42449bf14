#pragma once
// The canvas the colouring scene paints on. It shows the line art over the
// painting, segments the same picture into regions and masks every stroke
// with the resulting region map: the region under a stroke's first point is
// the only one the stroke paints, wherever it goes afterwards.
//
// Until the current picture's segmentation has ended, strokes paint nothing:
// the worker may still be writing the pixels and the texture still shows
// the line art as loaded.
#include <memory>
#include <string>
#include <vector>

#include "PaperComposite.h"
#include "Pattern.h"
#include "PatternLoadDelegate.h"
#include "RegionPixelFill.h"
#include "ScribbleLineFrameLoadDelegate.h"
#include "ScribblePatternNode.h"
#include "engine/renderer/Texture2D.h"

class CanvasHistory;

class ScribbleLineFrameNode : public ScribblePatternNode, public PatternLoadDelegate {
public:
    static ScribbleLineFrameNode* create(const tin::Size& size);
    ScribbleLineFrameNode();
    ~ScribbleLineFrameNode() override;

    void setDelegate(ScribbleLineFrameLoadDelegate* delegate) { m_delegate = delegate; }
    ScribbleLineFrameLoadDelegate* getDelegate() const { return m_delegate; }
    Pattern* getPattern() const { return m_pattern; }
    tin::Node* getLineFrame() const { return m_lineFrame; }
    // True once the current picture's region map is in use.
    bool isRegionMapLive() const { return m_regionMapLive; }

    // The line art shown over the painting (none removes it).
    void setLineFrame(tin::Node* node, const tin::Vec2& position);
    // Opaque paper under the whole canvas (transparent: none, the default).
    // With paper the canvas shows as one opaque picture: whatever is under
    // it is hidden, and the painting, the paper and a plain sprite's line
    // art are drawn in one pass (PaperComposite).
    void setPaper(const tin::Color4B& paper) { m_paper = paper; }
    const tin::Color4B& getPaper() const { return m_paper; }
    // Segments the picture (asynchronously: on a worker thread) with the
    // boundary tolerance, or uses it as it is as the region map. The delegate
    // gets loadEnded in every case, also when the picture cannot be loaded:
    // at once when not asynchronous, else from the main loop.
    void setPattern(const std::string& path, bool asynchronous, int tolerance);
    // The same from the picture already decoded (none: as a file that
    // cannot be loaded); `path` names it in the log.
    void setPattern(const tin::Image* image, const std::string& path, bool asynchronous, int tolerance);

    // With it on, a stroke begun on an outline pixel or on a pixel the
    // segmentation left as it was (a glint inside a pupil) takes the nearest
    // region within the brush's radius instead. Off at first.
    void setSnapToRegion(bool on) { m_snapToRegion = on; }
    bool getSnapToRegion() const { return m_snapToRegion; }
    // Paints the whole region under the point (found as a stroke's first
    // point finds it) with the colour source, through the region mask, as
    // one stamp over the region's box would. False, painting nothing, when
    // no region is found there or the region map is not live yet.
    //
    // With a history whose copy is the canvas (every earlier draw recorded),
    // a fill the CPU can work out exactly (one opaque flat colour, the map on
    // the canvas pixel for pixel) is painted there and recorded in it as one
    // step: one upload, nothing drawn or read back. Any other fill is drawn,
    // and its pixels go to the dirty area for the caller's next step.
    bool fillRegion(const tin::Vec2& point, CanvasHistory* history = nullptr);

    // A stamp sprite drawn unclipped.
    void paint(tin::Sprite* sprite, const tin::Vec2& point) override;
    // Begins a stroke: the region under the point becomes the pattern colour.
    void paint(const tin::Vec2& point) override;
    void paint(const tin::Vec2& from, const tin::Vec2& to) override;
    void paint(const std::vector<tin::Vec2>& points) override;

    void visit(tin::Renderer* renderer, const tin::Mat4& parentTransform) override;
    void loadPercent(Pattern* pattern, float progress) override;
    void loadEnded(Pattern* pattern) override;

private:
    // The region colour a stroke begun at the world point paints; false when
    // the point is off the picture.
    bool strokeColourAt(const tin::Vec2& point, tin::Color4B* colour) const;
    // The canvas pixels of a rectangle of the picture's pixels.
    PixelRect pictureToCanvas(const PixelRect& picture) const;
    bool fillOnCpu(int region, const tin::Color4B& colour, const PixelRect& area, CanvasHistory& history);
    // Where the map lies and what a fill paints, when the CPU can tell.
    bool exactOnCpu(MapPlacement* placement, tin::Color4B* paint) const;
    bool fillOnGpu(const PixelRect& area);
    void dropPattern();
    void usePattern(Pattern* pattern, const std::string& path, bool asynchronous, int tolerance);
    void reportLoadEndedLater();

    bool queueComposite(tin::Renderer* renderer, const tin::Mat4& transform);
    void queuePaper(tin::Renderer* renderer, const tin::Mat4& transform);

    Pattern* m_pattern = nullptr;
    tin::Node* m_lineFrame = nullptr;
    tin::Color4B m_paper;
    PaperComposite m_composite;
    ScribbleLineFrameLoadDelegate* m_delegate = nullptr;
    bool m_regionMapLive = false;
    bool m_snapToRegion = false;
    // For fills: every region's box, found at the first fill of a picture,
    // and the small brush a drawn fill stretches over the region's box.
    std::vector<PixelRect> m_regionBounds;
    // By region, found at its first fill: whether the CPU can tell its fill,
    // and its pixels' runs when it can.
    struct RegionFill {
        enum State : signed char { Unknown, Exact, Drawn } state = Unknown;
        RegionRuns runs;
    };
    std::vector<RegionFill> m_regionRuns;
    tin::RefPtr<tin::Texture2D> m_fillBrush;
    // Lets a report queued for the main loop find out whether this canvas,
    // and the picture it was queued for, are still there.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
