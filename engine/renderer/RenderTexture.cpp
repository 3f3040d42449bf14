/*
 * Implements an off-screen target whose drawing is recorded first and executed later. begin(), the
 * clears and end() change the projection stack at once but queue onBegin(), onClear() and onEnd(),
 * which switch the framebuffer when the Renderer runs its queue. m_beginDepth therefore counts at
 * queue time, while m_saved is a stack used at execution time. The read-back methods run the queue
 * first, and saving goes through newImage(), an encoder and an atomic write. makeFramebuffer()
 * serves both first creation and a new context.
 */
#include "engine/renderer/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Renderer.h"

namespace tin {

// Queued commands hold a reference to the target, so this cannot run while one is waiting. The
// cache is told because GL may hand the same framebuffer name out again. Renderbuffer names that
// are 0 are ignored by GL.
RenderTexture::~RenderTexture() {
    GLStateCache* cache = GLStateCache::getInstance();
    if (m_framebuffer) {
        cache->onFramebufferDeleted(m_framebuffer);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    glDeleteRenderbuffers(2, m_renderbuffers);
}

RenderTexture* RenderTexture::create(int width, int height, DepthStencil depthStencil) {
    return createInitialised<RenderTexture>(
        [&](RenderTexture* target) { return target->initWithSize(width, height, depthStencil); });
}

bool RenderTexture::initWithSize(int width, int height, DepthStencil depthStencil) {
    // A target is initialised once; a second call would lose the framebuffer name it holds.
    if (m_framebuffer) return false;
    m_texture = Texture2D::create();
    if (!m_texture->initWithData(nullptr, width, height, true)) {
        TIN_LOGE("rendertarget", "cannot make a %dx%d render target texture", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_depthStencil = depthStencil;
    m_projection =
        Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1024, 1024);
    return makeFramebuffer(true);
}

void RenderTexture::restoreInNewContext() {
    // Without a framebuffer the target was never set up, and there is nothing to rebuild.
    if (!m_framebuffer) return;
    // Names of the old context; the texture was restored before us.
    m_framebuffer = 0;
    m_renderbuffers[0] = m_renderbuffers[1] = 0;
    // The saved framebuffer names belong to the old context too. An end command that still runs
    // afterwards finds the stack empty and does nothing.
    m_saved.clear();
    // No clear here: it would wipe the painting that the texture has kept.
    if (!makeFramebuffer(false)) TIN_LOGE("rendertarget", "the render target could not be made again");
}

// Builds the framebuffer and then puts back the target that was wanted before, so it can be called
// while another target is in use. The depth/stencil buffers are made here as well, since attaching
// needs this framebuffer bound.
bool RenderTexture::makeFramebuffer(bool clear) {
    int width = m_width, height = m_height;
    GLStateCache* cache = GLStateCache::getInstance();
    GLuint wanted = cache->getFramebuffer();
    Viewport wantedViewport = cache->getViewport();
    glGenFramebuffers(1, &m_framebuffer);
    cache->bindFramebuffer(m_framebuffer);
    // Attachment calls act on the framebuffer bound in GL, and bindFramebuffer() alone only
    // records the wish.
    cache->applyTarget();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    bool ok = m_depthStencil == DepthStencil::None || attachDepthStencil();
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // A complete framebuffer with `clear` false takes neither branch and keeps its contents.
    if (ok && status == GL_FRAMEBUFFER_COMPLETE && clear) {
        cache->setViewport(0, 0, width, height);
        cache->applyTarget();
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (hasDepthStencil() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    } else if (!ok || status != GL_FRAMEBUFFER_COMPLETE) {
        TIN_LOGE("rendertarget", "%dx%d render target framebuffer incomplete (0x%04X)", width, height,
                 status);
        ok = false;
    }
    cache->bindFramebuffer(wanted);
    cache->setViewport(wantedViewport);
    return ok;
}

bool RenderTexture::attachDepthStencil() {
    // Drops errors left by earlier calls, so that the check at the end reports only what happens
    // in this method.
    discardStaleGLErrors("RenderTexture depth/stencil");
    // One packed renderbuffer serves both attachment points, and m_renderbuffers[1] stays 0.
    if (hasGLExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &m_renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[0]);
    } else {
        // Without the packed format: a 16-bit depth and an 8-bit stencil buffer.
        glGenRenderbuffers(2, m_renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[1]);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return checkGLError("RenderTexture depth/stencil") == GL_NO_ERROR;
}

// The projection is pushed now because draws capture it while they are being queued; the
// framebuffer switch waits for its turn in the queue. The captured reference keeps the target
// alive until then.
void RenderTexture::begin() {
    Renderer* renderer = Renderer::getInstance();
    renderer->pushProjection(m_projection);
    ++m_beginDepth;
    RefPtr<RenderTexture> self(this);
    renderer->addCommand([self] { self->onBegin(); });
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a, 1.0f, 0);
}

// The clear is queued straight after begin()'s command, so it hits this target and comes before
// the draws queued later. Depth and stencil join the mask only if the target has them.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    GLbitfield mask =
        GL_COLOR_BUFFER_BIT | (hasDepthStencil() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0);
    RefPtr<RenderTexture> self(this);
    Color4F color(r, g, b, a);
    Renderer::getInstance()->addCommand(
        [self, mask, color, depth, stencil] { self->onClear(mask, color, depth, stencil); });
}

void RenderTexture::end() {
    // An unmatched end() must not pop a projection that somebody else pushed.
    if (m_beginDepth == 0) {
        TIN_LOGW("rendertarget", "end() without begin()");
        return;
    }
    --m_beginDepth;
    Renderer* renderer = Renderer::getInstance();
    renderer->popProjection();
    RefPtr<RenderTexture> self(this);
    renderer->addCommand([self] { self->onEnd(); });
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::onBegin() {
    GLStateCache* cache = GLStateCache::getInstance();
    // Saved on a stack, so nested begins unwind in reverse: if the screen was wanted at the first
    // begin, the last end returns to it.
    m_saved.push_back(SavedTarget{cache->getFramebuffer(), cache->getViewport()});
    cache->bindFramebuffer(m_framebuffer);
    cache->setViewport(0, 0, m_width, m_height);
}

void RenderTexture::onClear(GLbitfield mask, const Color4F& color, float depth, int stencil) {
    // onBegin() only recorded the target; without this the clear would hit the framebuffer that
    // was bound before.
    GLStateCache::getInstance()->applyTarget();
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    glClear(mask);
}

void RenderTexture::onEnd() {
    if (m_saved.empty()) return;
    // Only the wish is recorded: a begin of this target that follows at
    // once binds nothing (see GLStateCache).
    GLStateCache* cache = GLStateCache::getInstance();
    cache->bindFramebuffer(m_saved.back().framebuffer);
    cache->setViewport(m_saved.back().viewport);
    m_saved.pop_back();
}

Image* RenderTexture::newImage() {
    Renderer::getInstance()->render();
    // The read-back is told whether the texture holds premultiplied colours, so that the image can
    // come out with straight alpha.
    RefPtr<Image> image =
        readFramebuffer(m_framebuffer, 0, 0, m_width, m_height, m_texture->hasPremultipliedAlpha());
    if (!image) return nullptr;
    Image* owned = image.get();
    // The extra reference outlives the local RefPtr and becomes the caller's.
    owned->retain();
    return owned;
}

bool RenderTexture::readRows(PixelRows* out) {
    Renderer::getInstance()->render();
    if (!readFramebufferRows(m_framebuffer, 0, 0, m_width, m_height, out)) return false;
    // Set only after a successful read, so the caller knows how to interpret the colours.
    out->premultiplied = m_texture->hasPremultipliedAlpha();
    return true;
}

// An empty result means there is no usable path, which saveToFile() reports as a failure. The
// folder and name are joined as they are, with no separator added.
std::string RenderTexture::pathForSave(const std::string& fileName) {
    if (fileName.empty()) return fileName;
    if (FileUtils::isAbsolutePath(fileName)) return fileName;
    std::string folder = FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? folder : folder + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    Image::Format format = Image::formatForPath(fileName);
    if (format == Image::Format::Unknown) {
        TIN_LOGE("rendertarget", "cannot save %s: the extension must be .png, .jpg or .jpeg",
                 fileName.c_str());
        return false;
    }
    // Only PNG and the JPEG extensions get this far, so anything that is not PNG is JPEG.
    return saveToFile(fileName, format == Image::Format::PNG ? Format::PNG : Format::JPEG, withAlpha);
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool withAlpha) {
    // Resolved before any rendering or read-back, so a name without a usable path fails early.
    std::string path = pathForSave(fileName);
    if (path.empty()) {
        TIN_LOGE("rendertarget", "cannot save to \"%s\": no writable directory for a relative name",
                 fileName.c_str());
        return false;
    }
    return writeImage(path, format, withAlpha);
}

// Owns the image from newImage() and releases it whether or not the save succeeds.
bool RenderTexture::writeImage(const std::string& path, Format format, bool withAlpha) {
    Image* image = newImage();
    if (!image) {
        TIN_LOGE("rendertarget", "cannot save %s: read-back failed", path.c_str());
        return false;
    }
    Image::SaveOptions options;
    options.withAlpha = withAlpha;
    std::vector<unsigned char> bytes;
    // If encoding fails, the && stops before the write and any existing file at the path is left
    // as it was.
    bool ok =
        image->encode(format == Format::PNG ? Image::Format::PNG : Image::Format::JPEG, options, &bytes) &&
        writeFileAtomically(path, bytes.data(), bytes.size());
    image->release();
    if (!ok) TIN_LOGE("rendertarget", "saving the render target to %s failed", path.c_str());
    return ok;
}

}  // namespace tin
