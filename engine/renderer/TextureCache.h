#pragma once
// Textures by key: the full path of the image file they were made from (or
// the key given with an Image). Synchronous and asynchronous loading; an
// asynchronous load decodes on one of the loader's threads and uploads on
// the main loop (through MainQueue), so its callback always runs on the
// main-loop thread during a MainQueue drain, never inside addImageAsync;
// callbacks come in the order the files were asked for.
//
// Textures from files are premultiplied (see Texture2D). All functions are
// for the main thread, with the context current.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace tin {

class Image;

class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Stops the loader thread (pending callbacks are dropped) and releases
    // every texture. The next getInstance() makes a fresh cache.
    static void destroyInstance();

    // The cached texture of `path`, loading it now when absent; nullptr
    // (with a logged reason) when the file cannot be found or decoded. A
    // file already loading in the background is taken over (waited for if
    // it is being decoded), never decoded twice.
    Texture2D* addImage(const std::string& path);
    // Caches a texture of `image` under `key` (replacing nothing: an
    // existing entry under the key is returned as it is).
    Texture2D* addImage(const Image* image, const std::string& key);
    // Loads `path` in the background. `callback` runs on the main loop with
    // the texture, or with nullptr when the file could not be loaded. A path
    // already cached or already loading is not decoded again.
    void addImageAsync(const std::string& path, Callback callback);
    // Loads `path` in the background reduced to fit within maxWidth x
    // maxHeight (see Image::initWithFileFitting), cached under
    // fittedKey(path, maxWidth, maxHeight), apart from the picture at its
    // own size. `callback` as for addImageAsync.
    void addImageAsyncFitting(const std::string& path, int maxWidth, int maxHeight, Callback callback);
    // The key of a reduced picture: "" when the file is not found.
    static std::string fittedKey(const std::string& path, int maxWidth, int maxHeight);
    // Drops the callbacks still waiting for `path` (the texture still loads
    // and is cached), e.g. when the scene that asked goes away.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Releases the textures only the cache holds.
    void removeUnusedTextures();
    // Releases every texture.
    void removeAllTextures();
    void purge() { removeAllTextures(); }
    size_t getTextureCount() const { return m_textures.size(); }
    // Loads requested and not yet delivered.
    size_t getPendingAsyncCount() const { return m_waiting.size(); }

    // How a path becomes a cache key (and the file read): absolute paths as
    // they are, relative ones through FileUtils::fullPathForFilename ("" when
    // no search path has the file).
    static std::string fullPathFor(const std::string& path);

    ~TextureCache();
    // Joins the loader thread without touching textures (process exit).
    static void destroyLoaderAtExit();
    // The same at the end of the game, while every thread can still end
    // normally: the callbacks still waiting are dropped; a later background
    // load starts the loader again.
    void stopLoader();

private:
    class Loader;
    struct LoadJob;
    TextureCache();
    // What a job decodes.
    struct Source {
        std::string file;  // its full path
        int maxWidth = 0;  // 0: at its own size
        int maxHeight = 0;
    };
    void requestAsync(const std::string& path, const std::string& key, const Source& source,
                      Callback callback);
    void onDecoded(const std::string& key, const Source& source, const PremultipliedTexels* texels);
    // Texels uploaded: freed off the main thread when there is a loader.
    void retire(std::unique_ptr<PremultipliedTexels> texels);
    // Runs the callbacks waiting for `key` with its cached texture (or null).
    void deliver(const std::string& key);
    // Caches a texture of the texels of the file `key`, which is decoded
    // again when a new context needs the texture made again.
    Texture2D* addFileTexels(const PremultipliedTexels& texels, const std::string& key, const Source& source);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_map<std::string, std::vector<Callback>> m_waiting;
    std::unique_ptr<Loader> m_loader;
    uint64_t m_id;
};

}  // namespace tin
