#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/base/ThreadPriority.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace tin {

namespace {

TextureCache* g_instance = nullptr;
std::atomic<uint64_t> g_nextId{1};

// The file's texels, premultiplied; null (logged) when it does not decode.
// Any thread: the Image is never autoreleased.
template <typename Source>
std::unique_ptr<PremultipliedTexels> decodeTexels(const Source& source) {
    RefPtr<Image> image(new Image());
    image->release();  // the RefPtr holds the only reference
    if (!image->initWithFileFitting(source.file, source.maxWidth, source.maxHeight)) return nullptr;
    const int width = image->getWidth(), height = image->getHeight();
    return std::make_unique<PremultipliedTexels>(premultiplyTexels(image->releaseData(), width, height));
}

}  // namespace

// One file for the loader: queued, being decoded, or decoded and on its way
// to the main loop. Texels nobody took go away with it (the process exits
// with a load in flight).
struct TextureCache::LoadJob {
    LoadJob(std::string cacheKey, Source from) : key(std::move(cacheKey)), source(std::move(from)) {}

    const std::string key;
    const Source source;
    std::unique_ptr<PremultipliedTexels> texels;  // null when the file did not decode
    bool done = false;
    bool taken = false;  // by a synchronous load on the main thread
};

// The loader: threads that decode image files, taken in request order, and
// premultiply their texels; the results reach the main loop in request order
// too, whichever thread finished first. They touch no Ref but the Image they
// decode into. A synchronous load of a file the loader has taken on takes it
// over instead of decoding it a second time (see take()).
class TextureCache::Loader {
public:
    // Two: a launch decodes its first scene's pictures while it makes the GL
    // context, and one thread alone would still be decoding when the context
    // is made; each more holds one more decoded picture at a time.
    static constexpr int kThreads = 2;

    explicit Loader(uint64_t cacheId) : m_cacheId(cacheId) {
        for (int i = 0; i < kThreads; ++i) m_threads.emplace_back([this] { run(); });
    }
    ~Loader() { stop(); }

    void request(const std::string& key, const Source& source) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            MainQueue::getInstance()->workStarted();
            auto job = std::make_shared<LoadJob>(key, source);
            m_queue.push_back(job);
            m_unposted.push_back(job);
            m_jobs[key] = job;
        }
        m_wake.notify_one();
    }

    // The main thread wants `key` now. A job still queued is dropped (the
    // caller decodes the file itself, false); one being decoded is waited
    // for; its texels (null when the file did not decode) go to *texels and
    // the job's result, when it reaches the main loop, only delivers.
    bool take(const std::string& key, std::unique_ptr<PremultipliedTexels>* texels) {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto found = m_jobs.find(key);
        if (found == m_jobs.end()) return false;
        std::shared_ptr<LoadJob> job = found->second;
        auto queued = std::find(m_queue.begin(), m_queue.end(), job);
        if (queued != m_queue.end()) {
            m_queue.erase(queued);
            m_unposted.erase(std::find(m_unposted.begin(), m_unposted.end(), job));
            m_jobs.erase(found);
            MainQueue::getInstance()->workDropped(1);
            postFinished();
            return false;
        }
        m_decoded.wait(lock, [&job, this] { return job->done || m_stopping; });
        if (!job->done) return false;
        job->taken = true;
        *texels = std::move(job->texels);
        return true;
    }

    // Texels the main thread has uploaded: freed on a loader thread, where
    // giving megabytes back to the system holds up no frame.
    void retire(std::unique_ptr<PremultipliedTexels> texels) {
        if (!texels) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_retired.push_back(std::move(texels));
        }
        m_wake.notify_one();
    }

    // The main loop got the job's result.
    void forget(const std::shared_ptr<LoadJob>& job) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_jobs.find(job->key);
        if (found != m_jobs.end() && found->second == job) m_jobs.erase(found);
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            m_stopping = true;
            MainQueue::getInstance()->workDropped(m_queue.size());
            for (const auto& job : m_queue)
                m_unposted.erase(std::find(m_unposted.begin(), m_unposted.end(), job));
            m_queue.clear();
            postFinished();
        }
        m_wake.notify_all();
        m_decoded.notify_all();
        for (std::thread& thread : m_threads) {
            if (thread.joinable()) thread.join();
        }
    }

private:
    void run() {
        lowerCurrentThreadPriority();
        for (;;) {
            std::shared_ptr<LoadJob> job;
            std::vector<std::unique_ptr<PremultipliedTexels>> retired;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty() || !m_retired.empty(); });
                if (m_stopping) return;
                retired.swap(m_retired);
                if (!m_queue.empty()) {
                    job = m_queue.front();
                    m_queue.pop_front();
                }
            }
            retired.clear();
            if (!job) continue;
            std::unique_ptr<PremultipliedTexels> texels = decodeTexels(job->source);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                job->texels = std::move(texels);
                job->done = true;
                postFinished();
            }
            m_decoded.notify_all();
        }
    }

    // Posts the results of the finished jobs no earlier job is still ahead
    // of, oldest first. With m_mutex held.
    void postFinished() {
        while (!m_unposted.empty() && m_unposted.front()->done) {
            std::shared_ptr<LoadJob> job = std::move(m_unposted.front());
            m_unposted.pop_front();
            MainQueue::getInstance()->postResult([id = m_cacheId, job] {
                if (!g_instance || g_instance->m_id != id) return;
                if (g_instance->m_loader) g_instance->m_loader->forget(job);
                if (job->taken) {
                    g_instance->deliver(job->key);
                    return;
                }
                g_instance->onDecoded(job->key, job->source, job->texels.get());
                // A callback may have destroyed the cache.
                if (g_instance && g_instance->m_id == id) g_instance->retire(std::move(job->texels));
            });
        }
    }

    uint64_t m_cacheId;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_decoded;
    std::deque<std::shared_ptr<LoadJob>> m_queue;  // not taken by a thread yet
    // Every job queued or being decoded, and the finished ones behind them,
    // in request order: what has not been posted yet.
    std::deque<std::shared_ptr<LoadJob>> m_unposted;
    std::vector<std::unique_ptr<PremultipliedTexels>> m_retired;
    // Every job whose result has not reached the main loop, by key.
    std::unordered_map<std::string, std::shared_ptr<LoadJob>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

namespace {

// A loader still decoding at exit would post into a queue being destroyed:
// stop it first (registered after the queue exists, so it runs before the
// queue's destructor).
void stopLoaderAtExit() {
    if (g_instance) g_instance->unbindAllImageAsync();
    TextureCache::destroyLoaderAtExit();
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_instance) {
        MainQueue::getInstance();
        // The loader reads files until the exit handler below has stopped
        // it: the file utilities are made first, so they go after it.
        FileUtils::getInstance();
        static bool registered = false;
        if (!registered) {
            std::atexit(stopLoaderAtExit);
            registered = true;
        }
        g_instance = new TextureCache();
    }
    return g_instance;
}

void TextureCache::destroyInstance() {
    TextureCache* cache = g_instance;
    g_instance = nullptr;
    delete cache;
}

void TextureCache::destroyLoaderAtExit() {
    if (g_instance) g_instance->m_loader.reset();
}

void TextureCache::stopLoader() {
    unbindAllImageAsync();
    m_loader.reset();
}

TextureCache::TextureCache() : m_id(g_nextId++) {}

TextureCache::~TextureCache() {
    m_loader.reset();
}

std::string TextureCache::fullPathFor(const std::string& path) {
    if (path.empty() || FileUtils::isAbsolutePath(path)) return path;
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        TIN_LOGE("texture", "cannot load a texture from an empty path");
        return nullptr;
    }
    std::string key = fullPathFor(path);
    if (key.empty()) {
        TIN_LOGE("texture", "cannot load texture %s: no such file in the search paths", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    // A file the loader has taken on is not decoded a second time.
    std::unique_ptr<PremultipliedTexels> texels;
    const Source source{key};
    const bool taken = m_loader && m_loader->take(key, &texels);
    if (!taken) texels = decodeTexels(source);
    Texture2D* texture = texels ? addFileTexels(*texels, key, source) : nullptr;
    if (!texture) TIN_LOGE("texture", "cannot load texture %s", path.c_str());
    retire(std::move(texels));
    if (taken) return texture;
    // Callbacks of an asynchronous request whose job this load took over.
    if (m_waiting.count(key)) {
        MainQueue::getInstance()->post([id = m_id, key] {
            if (g_instance && g_instance->m_id == id) g_instance->deliver(key);
        });
    }
    return texture;
}

Texture2D* TextureCache::addFileTexels(const PremultipliedTexels& texels, const std::string& key,
                                       const Source& source) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture =
        createInitialised<Texture2D>([&texels](Texture2D* made) { return made->initWithTexels(texels); });
    if (!texture) {
        TIN_LOGE("texture", "cannot make a texture for %s", key.c_str());
        return nullptr;
    }
    // A new context decodes the file again instead of keeping its texels.
    texture->setReloadSource([source](Texture2D* target) {
        std::unique_ptr<PremultipliedTexels> again = decodeTexels(source);
        return again && target->initWithTexels(*again);
    });
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        TIN_LOGE("texture", "cannot make a texture for %s", key.c_str());
        return nullptr;
    }
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    const std::string key = fullPathFor(path);
    requestAsync(path, key, Source{key}, std::move(callback));
}

std::string TextureCache::fittedKey(const std::string& path, int maxWidth, int maxHeight) {
    const std::string file = fullPathFor(path);
    if (file.empty()) return file;
    return file + "@" + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
}

void TextureCache::addImageAsyncFitting(const std::string& path, int maxWidth, int maxHeight,
                                        Callback callback) {
    requestAsync(path, fittedKey(path, maxWidth, maxHeight), Source{fullPathFor(path), maxWidth, maxHeight},
                 std::move(callback));
}

void TextureCache::requestAsync(const std::string& path, const std::string& key, const Source& source,
                                Callback callback) {
    if (Texture2D* cached = key.empty() ? nullptr : getTextureForKey(key)) {
        RefPtr<Texture2D> texture(cached);
        if (callback) MainQueue::getInstance()->post([texture, callback] { callback(texture.get()); });
        return;
    }
    auto it = m_waiting.find(key);
    bool loading = it != m_waiting.end();
    auto& callbacks = m_waiting[key];
    if (callback) callbacks.push_back(std::move(callback));
    if (loading) return;
    if (key.empty()) {
        TIN_LOGE("texture", "cannot load texture \"%s\": no such file in the search paths", path.c_str());
        MainQueue::getInstance()->post([id = m_id] {
            if (g_instance && g_instance->m_id == id) g_instance->onDecoded("", Source{}, nullptr);
        });
        return;
    }
    if (!m_loader) m_loader = std::make_unique<Loader>(m_id);
    m_loader->request(key, source);
}

void TextureCache::retire(std::unique_ptr<PremultipliedTexels> texels) {
    if (m_loader) m_loader->retire(std::move(texels));
}

void TextureCache::onDecoded(const std::string& key, const Source& source,
                             const PremultipliedTexels* texels) {
    Texture2D* texture = nullptr;
    if (texels) {
        texture = addFileTexels(*texels, key, source);
    } else if (!key.empty()) {
        TIN_LOGE("texture", "cannot load texture %s", key.c_str());
    }
    auto it = m_waiting.find(key);
    if (it == m_waiting.end()) return;
    std::vector<Callback> callbacks = std::move(it->second);
    m_waiting.erase(it);
    // The texture stays alive through the callbacks even if one removes it.
    RefPtr<Texture2D> keep(texture);
    for (auto& callback : callbacks) callback(texture);
}

void TextureCache::deliver(const std::string& key) {
    auto it = m_waiting.find(key);
    if (it == m_waiting.end()) return;
    std::vector<Callback> callbacks = std::move(it->second);
    m_waiting.erase(it);
    RefPtr<Texture2D> texture(getTextureForKey(key));
    for (auto& callback : callbacks) callback(texture.get());
}

void TextureCache::unbindImageAsync(const std::string& path) {
    auto it = m_waiting.find(path);
    if (it == m_waiting.end() && FileUtils::getInstance()->isFileExist(path))
        it = m_waiting.find(fullPathFor(path));
    if (it != m_waiting.end()) it->second.clear();
}

void TextureCache::unbindAllImageAsync() {
    for (auto& entry : m_waiting) entry.second.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it == m_textures.end() && !key.empty() && !FileUtils::isAbsolutePath(key) &&
        FileUtils::getInstance()->isFileExist(key)) {
        it = m_textures.find(fullPathFor(key));
    }
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (m_textures.erase(key) != 0) return;
    if (Texture2D* texture = getTextureForKey(key)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

}  // namespace tin
