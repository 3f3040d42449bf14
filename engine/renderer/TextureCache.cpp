#include "engine/renderer/TextureCache.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace tin {

namespace {

TextureCache* g_instance = nullptr;

// A decoded image on its way to the main loop. If the queue is destroyed
// before it is drained (the process exits with a load in flight), the image
// still goes away.
class Decoded {
public:
    explicit Decoded(Image* image) : m_image(image) {}
    ~Decoded() {
        if (m_image) m_image->release();
    }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    Image* take() {
        Image* image = m_image;
        m_image = nullptr;
        return image;
    }

private:
    Image* m_image;
};
std::atomic<uint64_t> g_nextId{1};

}  // namespace

// The loader thread: decodes image files in request order and posts each
// result to the main loop. It touches no Ref but the Image it creates (not
// autoreleased, handed over whole through the queue).
class TextureCache::Loader {
public:
    explicit Loader(uint64_t cacheId) : m_cacheId(cacheId) {
        m_thread = std::thread([this] { run(); });
    }
    ~Loader() { stop(); }

    void request(const std::string& key) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            MainQueue::getInstance()->workStarted();
            m_jobs.push_back(key);
        }
        m_wake.notify_one();
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            m_stopping = true;
            MainQueue::getInstance()->workDropped(m_jobs.size());
            m_jobs.clear();
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void run() {
        for (;;) {
            std::string key;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping) return;
                key = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            auto* image = new Image();
            if (!image->initWithFile(key)) {
                delete image;
                image = nullptr;
            }
            uint64_t id = m_cacheId;
            auto decoded = std::make_shared<Decoded>(image);
            MainQueue::getInstance()->postResult([id, key, decoded] {
                Image* result = decoded->take();
                if (g_instance && g_instance->m_id == id) {
                    g_instance->onDecoded(key, result);
                } else if (result) {
                    result->release();
                }
            });
        }
    }

    uint64_t m_cacheId;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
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
    RefPtr<Image> image(Image::create());
    if (!image->initWithFile(key)) {
        TIN_LOGE("texture", "cannot load texture %s", path.c_str());
        return nullptr;
    }
    return addFileImage(image.get(), key);
}

Texture2D* TextureCache::addFileImage(const Image* image, const std::string& key) {
    Texture2D* texture = addImage(image, key);
    // A new context decodes the file again instead of keeping its texels.
    if (texture && !texture->hasReloadSource()) {
        texture->setReloadSource([key](Texture2D* target) {
            RefPtr<Image> again(Image::create());
            return again->initWithFile(key) && target->initWithImage(again.get());
        });
    }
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
    std::string key = fullPathFor(path);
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
            if (g_instance && g_instance->m_id == id) g_instance->onDecoded("", nullptr);
        });
        return;
    }
    if (!m_loader) m_loader = std::make_unique<Loader>(m_id);
    m_loader->request(key);
}

void TextureCache::onDecoded(const std::string& key, Image* image) {
    Texture2D* texture = nullptr;
    if (image) {
        texture = addFileImage(image, key);
        image->release();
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
