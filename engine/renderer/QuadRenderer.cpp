/*
 * Draws batches of quads as indexed triangles through one shared vertex buffer and one shared
 * index buffer. drawQuads() splits oversized batches, picks the program, applies the pending
 * target, sets texture, uniforms and blending, then has QuadBuffers upload the vertices before the
 * draw call. Bindings go through GLStateCache, whose two generation counters tell QuadBuffers when
 * its buffer names or its vertex pointers no longer hold. makeQuad() builds the input, and
 * liesTexelOnPixel() decides when a single quad can be sampled without filtering.
 */
#include "engine/renderer/QuadRenderer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace tin {

namespace {

// setPointers() describes this layout to GL, and bind() uploads an array of Quad as one plain run
// of vertices, so padding would shift every vertex after the first.
static_assert(sizeof(QuadVertex) == 20, "vertex layout is 2 floats, 4 bytes, 2 floats");
constexpr size_t kMaxQuadsPerDraw = 16384;  // 16-bit indices: 4 * 16384 = 65536 vertices

// One vertex buffer refilled per draw and one index buffer for the largest
// batch so far. Their names belong to the context; a new context
// (invalidated cache generation) starts afresh.
class QuadBuffers {
public:
    // Leaves both buffers bound and the vertex pointers set for the draw that follows. The vertex
    // buffer is bound first because both glBufferData and setPointers() act on whatever
    // GL_ARRAY_BUFFER holds.
    void bind(const Quad* quads, size_t count) {
        GLStateCache* cache = GLStateCache::getInstance();
        if (m_context != cache->getContextGeneration() || !m_vertexBuffer) create(cache);
        cache->bindArrayBuffer(m_vertexBuffer);
        // Replaces the whole store on each draw, so data that an earlier draw may still be reading
        // is not overwritten.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Quad)), quads, GL_STREAM_DRAW);
        cache->bindElementArrayBuffer(m_indexBuffer);
        if (count > m_indexedQuads) growIndices(count);
        // Vertex pointers are global state: set again whenever outside code
        // may have changed them (the cache was invalidated).
        if (m_pointers != cache->getGeneration()) setPointers(cache);
    }

private:
    void create(GLStateCache* cache) {
        // Names of a previous context are not ours to delete in this one.
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_indexBuffer);
        // The new index buffer has no storage yet; zero makes the next bind() fill it, and the
        // reset of m_pointers below makes it point the attributes at the new vertex buffer.
        m_indexedQuads = 0;
        m_pointers = ~0ull;
        m_context = cache->getContextGeneration();
    }

    // Fills the bound element buffer for at least `count` quads. Doubling from 64 keeps refills
    // rare: 100 quads give 128. The per-draw limit of 16384 is itself a power of two, so the size
    // never passes it and the highest index is 65535, which still fits 16 bits.
    void growIndices(size_t count) {
        size_t quads = 64;
        while (quads < count) quads *= 2;
        std::vector<uint16_t> indices(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            auto base = static_cast<uint16_t>(q * 4);
            // Two triangles over the corner order of Quad: bl, br, tl and tl, br, tr. Quad 2 has
            // base 8 and gets 8, 9, 10, 10, 9, 11.
            const uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
            for (size_t k = 0; k < 6; ++k) indices[q * 6 + k] = static_cast<uint16_t>(base + corners[k]);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        m_indexedQuads = quads;
    }

    // GL stores the buffer bound to GL_ARRAY_BUFFER with each pointer, so the vertex buffer must
    // be bound before this runs. Refilling that buffer later keeps the pointers valid.
    void setPointers(GLStateCache* cache) {
        cache->setEnabledAttribArrays((1u << GLProgram::kAttribPosition) | (1u << GLProgram::kAttribColor) |
                                      (1u << GLProgram::kAttribTexCoord));
        auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
        // Normalised: a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, texCoord)));
        m_pointers = cache->getGeneration();
    }

    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    // Quads the index buffer covers; smaller batches use its beginning.
    size_t m_indexedQuads = 0;
    uint64_t m_pointers = ~0ull;  // state generation the pointers were set in
    // Context generation the buffer names were made in; the start value matches none, so the first
    // bind() creates them.
    uint64_t m_context = ~0ull;
};

QuadBuffers& quadBuffers() {
    static QuadBuffers* buffers = new QuadBuffers();
    return *buffers;
}

GLProgram* programFor(const QuadDraw& draw) {
    if (draw.state) return draw.state->getGLProgram();
    if (draw.program) return draw.program;
    return GLProgramCache::getInstance()->getGLProgram(draw.texture ? GLProgramCache::kPositionTextureColor
                                                                    : GLProgramCache::kPositionColor);
}

}  // namespace

Quad makeQuad(const Rect& rect, const Rect& texRect, const Color4B& color) {
    float left = rect.getMinX(), right = rect.getMaxX(), bottom = rect.getMinY(), top = rect.getMaxY();
    float u0 = texRect.getMinX(), u1 = texRect.getMaxX();
    // t grows downward while y grows upward, so the bottom corners take the larger t: a texRect of
    // (0, 0, 1, 1) gives bl t = 1 and tl t = 0.
    float tTop = texRect.getMinY(), tBottom = texRect.getMaxY();
    Quad quad;
    quad.bl = {Vec2(left, bottom), color, Vec2(u0, tBottom)};
    quad.br = {Vec2(right, bottom), color, Vec2(u1, tBottom)};
    quad.tl = {Vec2(left, top), color, Vec2(u0, tTop)};
    quad.tr = {Vec2(right, top), color, Vec2(u1, tTop)};
    return quad;
}

bool liesTexelOnPixel(const Quad& quad, const Mat4& mvp, const Texture2D& texture) {
    const Viewport& v = GLStateCache::getInstance()->getViewport();
    // Maps -1..1 to viewport pixels: with x = 0 and width 800, ndc.x = -0.5 lands on pixel 200.
    auto pixel = [&](const QuadVertex& corner) {
        const Vec2 ndc = mvp.transformPoint(corner.position);
        return Vec2(v.x + (ndc.x + 1) * 0.5f * v.width, v.y + (ndc.y + 1) * 0.5f * v.height);
    };
    const float w = static_cast<float>(texture.getPixelsWide()),
                h = static_cast<float>(texture.getPixelsHigh());
    auto texel = [w, h](const QuadVertex& corner) {
        return Vec2(corner.texCoord.x * w, corner.texCoord.y * h);
    };
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    const Vec2 bl = pixel(quad.bl), br = pixel(quad.br), tl = pixel(quad.tl), tr = pixel(quad.tr);
    const Vec2 tbl = texel(quad.bl), tbr = texel(quad.br), ttl = texel(quad.tl), ttr = texel(quad.tr);
    const bool upright = same(bl.y, br.y) && same(tl.y, tr.y) && same(bl.x, tl.x) && same(br.x, tr.x);
    const bool texelsUpright =
        same(tbl.y, tbr.y) && same(ttl.y, ttr.y) && same(tbl.x, ttl.x) && same(tbr.x, ttr.x);
    // Only the bottom-left corner has to be whole: with equal sizes in pixels and texels, each
    // pixel centre is then a whole number of steps from a texel centre. The fabs() lets mirrored
    // quads pass.
    return upright && texelsUpright && whole(bl.x) && whole(bl.y) && whole(tbl.x) && whole(tbl.y) &&
           same(std::fabs(br.x - bl.x), std::fabs(tbr.x - tbl.x)) &&
           same(std::fabs(tl.y - bl.y), std::fabs(ttl.y - tbl.y));
}

void drawQuads(const QuadDraw& draw, const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    if (count > kMaxQuadsPerDraw) {
        // 40000 quads become draws of 16384, 16384 and 7232, in order, so later quads still cover
        // earlier ones.
        drawQuads(draw, quads, kMaxQuadsPerDraw);
        drawQuads(draw, quads + kMaxQuadsPerDraw, count - kMaxQuadsPerDraw);
        return;
    }
    GLProgram* program = programFor(draw);
    if (!program) return;
    GLStateCache* cache = GLStateCache::getInstance();
    // Asks for the wanted framebuffer, not the bound one, and returns before applyTarget(), so a
    // skipped screen draw leaves the bind pending. Draws into other framebuffers go on.
    if (cache->getFramebuffer() == cache->getDefaultFramebuffer() &&
        Renderer::getInstance()->screenDrawsSkipped())
        return;
    cache->applyTarget();
    // Before any binding: changing the texture's parameters binds it to the
    // active unit, where a sampler of the state may be.
    if (draw.texture) {
        // The filter applies to the whole draw, so only a lone quad is tested. A custom program
        // may sample at coordinates of its own, for which the test proves nothing. Passing false
        // matters too: it undoes an earlier nearest setting.
        const bool builtIn = !draw.state && !draw.program;
        draw.texture->setSampledNearest(builtIn && count == 1 &&
                                        liesTexelOnPixel(*quads, draw.mvp, *draw.texture));
    }
    if (draw.state) {
        draw.state->apply(draw.mvp);
    } else {
        program->use();
        program->setUniformMat4(program->getMVPLocation(), draw.mvp);
    }
    // Comes after the state is applied, so unit 0 ends up with this draw's texture, or with none,
    // whatever was bound there before.
    cache->bindTexture(0, draw.texture ? draw.texture->getName() : 0);
    program->setUniformInt(program->getTextureLocation(), 0);
    cache->setBlendFunc(draw.blend);
    quadBuffers().bind(quads, count);
    // The null pointer is offset 0 in the bound element buffer; each quad takes 6 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace tin
