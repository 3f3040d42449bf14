#include "Pattern.h"

#include <ctime>
#include <thread>

#include "ScribbleUtil.h"
#include "Segmentation.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

static_assert(std::atomic<float>::is_always_lock_free, "progress is read every frame without a lock");

const int Pattern::_patternColorStep = 5;

namespace {

const std::vector<tin::Color4B>& sharedPalette() {
    static const std::vector<tin::Color4B> palette = makeRegionPalette(Pattern::_patternColorStep);
    return palette;
}

const char* const kProgressKey = "Pattern::loadPercent";

long clockMs() {
    return static_cast<long>(ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds());
}
long clockSeconds() {
    return static_cast<long>(std::time(nullptr));
}

}  // namespace

Pattern::Pattern() : m_palette(sharedPalette()) {}

Pattern* Pattern::create(const std::string& path) {
    return tin::createAndInit<Pattern>(path);
}

Pattern* Pattern::create(const tin::Image* image, const std::string& path, Texture texture) {
    return tin::createAndInit<Pattern>(image, path, texture);
}

bool Pattern::init(const std::string& path) {
    return BoundaryFillNode::init(path);
}

// Both ways in end here: the decoding init calls this one.
bool Pattern::init(const tin::Image* image, const std::string& path, Texture texture) {
    if (!BoundaryFillNode::init(image, path, texture)) return false;
    schedule([this](float dt) { loadPercent(dt); }, kProgressKey);
    return true;
}

Pattern::~Pattern() {
    unschedule(kProgressKey);
    TIN_LOG("Pattern::~Pattern()");
}

void Pattern::fillPatternAsync() {
    m_asynchronous = true;
    // The worker's reference; it is given back on the main loop once the end
    // has been handed over (reference counts are main-thread only).
    retain();
    tin::MainQueue::getInstance()->workStarted();
    std::thread([this] { fillPattern(); }).detach();
}

void Pattern::fillPattern() {
    const bool asynchronous = m_asynchronous;
    if (!asynchronous) retain();  // kept until the hand-over has run
    {
        std::unique_lock<std::mutex> lock(m_lock, std::defer_lock);
        if (asynchronous) lock.lock();
        m_nextColor = 0;
        TIN_LOG("start      %ld %ld", clockMs(), clockSeconds());
        const SegmentationResult result = segmentRegions(m_pixels, m_palette, m_progress);
        m_nextColor = result.regions;
        TIN_LOG("pre fill number %d", m_nextColor);
        if (result.uncoloured > 0)
            TIN_LOGW("Pattern",
                     "%d areas left unpainted: the picture has more areas than the %d region colours",
                     result.uncoloured, static_cast<int>(m_palette.size()));
        TIN_LOG("middle     %ld %ld", clockMs(), clockSeconds());
    }
    // Nothing of this pattern may be touched after the post: the main loop
    // may run the hand-over, and destroy the pattern, at once.
    auto handOver = [this] {
        refreshPatternData();
        release();
    };
    if (asynchronous) {
        tin::MainQueue::getInstance()->postResult(handOver);
    } else {
        tin::MainQueue::getInstance()->post(handOver);
    }
}

void Pattern::loadPercent(float) {
    if (m_delegate) m_delegate->loadPercent(this, getProgress());
}

void Pattern::refreshPatternData() {
    updateImage();
    if (m_delegate) m_delegate->loadEnded(this);
}
