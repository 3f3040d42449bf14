// Programs: failures are logged with the driver's reason, uniform values of
// every kind reach the shader, the cache replaces entries by key.
#include <gtest/gtest.h>

#include <functional>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RenderTexture.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

using namespace tin;
using tin::test::near;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;

namespace {

class ProgramTest : public tin::test::GLTest {};

// GLSL ES has no default float precision in fragment shaders, so one must be declared before the
// first float is used. Desktop GLSL does not define GL_ES and skips the line. The final newline
// keeps the #endif apart from the shader text appended to it.
const char* const kHeader = "#ifdef GL_ES\nprecision highp float;\n#endif\n";

// Draws one quad over a 2 by 2 target and returns a pixel as straight alpha. Colours written with
// an alpha below 255 therefore come back divided by it.
Pixel drawWith(GLProgramState* state, Texture2D* texture = nullptr, Color4B colour = Color4B::WHITE) {
    RefPtr<RenderTexture> target(RenderTexture::create(2, 2));
    target->beginWithClear(0, 0, 0, 0);
    // The program slot stays null because the state brings its own. With blending off the shader's
    // output replaces the cleared pixels, so the result does not depend on the background.
    queueQuad({Rect(0, 0, 2, 2), colour, texture, nullptr, state, BlendFunc::DISABLE});
    target->end();
    Image* image = target->newImage();
    Pixel p = pixelAt(image, 0, 0);
    // newImage() hands over a reference that this function has to give back; the pixel was copied
    // out before that.
    image->release();
    return p;
}

// A single texel fills the whole texture, so the result does not depend on the texture coordinates
// or on their direction.
RefPtr<Texture2D> flatTexture(Pixel p) {
    const unsigned char rgba[4] = {p.r, p.g, p.b, p.a};
    RefPtr<Texture2D> texture(Texture2D::create());
    texture->initWithData(rgba, 1, 1);
    return texture;
}

}  // namespace

TEST_F(ProgramTest, BrokenShadersFailWithTheDriversReason) {
    struct Case {
        const char* name;
        std::string vertex, fragment;
        // Part of the message expected in the log. It tells which stage failed, so a shader that
        // fails at the wrong stage does not pass.
        const char* logged;
    };
    const Case cases[] = {
        {"fragment syntax", GLProgram::kStandardVertexShader,
         std::string(kHeader) + "void main() { gl_FragColor = vec4(1.0) }",
         "fragment shader failed to compile"},
        {"undeclared name", GLProgram::kStandardVertexShader,
         std::string(kHeader) + "void main() { gl_FragColor = u_missing; }",
         "fragment shader failed to compile"},
        {"vertex syntax", "void main() { gl_Position = ; }", std::string(kHeader) + "void main() {}",
         "vertex shader failed to compile"},
        // Compiles, but the varying is never written by the vertex shader.
        {"link: unmatched varying", GLProgram::kStandardVertexShader,
         std::string(kHeader) + "varying vec3 v_other;\nvoid main() { gl_FragColor = vec4(v_other, 1.0); }",
         "failed to link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tin::test::LogCapture log;
        EXPECT_EQ(GLProgram::createWithSources(c.vertex, c.fragment), nullptr);
        EXPECT_TRUE(log.contains(c.logged, LogLevel::Error)) << log.joined();
        // The driver's own words follow the colon, not just our summary.
        bool hasInfoLog = false;
        for (const auto& line : log.lines()) {
            // Asks for at least three characters after the colon and space: a message that ends in
            // ": " has nothing from the driver and does not count.
            size_t colon = line.message.find(": ");
            hasInfoLog |= colon != std::string::npos && line.message.size() > colon + 4;
        }
        EXPECT_TRUE(hasInfoLog) << log.joined();
        // GL errors stay pending until they are read, so one left by a failed build would show up
        // in a later, unrelated check.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ProgramTest, EveryKindOfUniformReachesTheShader) {
    struct Case {
        const char* name;
        const char* body;  // declarations and main()
        std::function<void(GLProgramState*)> set;
        Pixel expected;
    };
    // Expected bytes are the shader's values times 255, rounded: 0.25 gives 63.75 and so 64, 0.75
    // gives 191.25 and so 191. Alpha is 1 throughout, so reading back as straight alpha changes
    // nothing.
    const Case cases[] = {
        {"vec4", "uniform vec4 u_colour;\nvoid main() { gl_FragColor = u_colour; }",
         [](GLProgramState* s) { s->setUniformVec4("u_colour", Vec4(1.0f, 0.5f, 0.25f, 1.0f)); },
         Pixel{255, 128, 64, 255}},
        {"float", "uniform float u_f;\nvoid main() { gl_FragColor = vec4(u_f, 0.0, 1.0 - u_f, 1.0); }",
         [](GLProgramState* s) { s->setUniformFloat("u_f", 0.75f); }, Pixel{191, 0, 64, 255}},
        {"int", "uniform int u_i;\nvoid main() { gl_FragColor = vec4(float(u_i) / 4.0, 0.0, 0.0, 1.0); }",
         [](GLProgramState* s) { s->setUniformInt("u_i", 2); }, Pixel{128, 0, 0, 255}},
        {"vec2", "uniform vec2 u_v;\nvoid main() { gl_FragColor = vec4(u_v.y, u_v.x, 0.0, 1.0); }",
         [](GLProgramState* s) { s->setUniformVec2("u_v", Vec2(0.2f, 1.0f)); }, Pixel{255, 51, 0, 255}},
        {"mat4", "uniform mat4 u_m;\nvoid main() { gl_FragColor = u_m * vec4(1.0, 0.0, 0.0, 1.0); }",
         [](GLProgramState* s) {
             // The product is (1, 0, 0, 1) + (0, 1, 0, 0) = (1, 1, 0, 1), which is yellow. A
             // matrix sent with rows and columns swapped would give (1, 0, 0, 1), red, and fail.
             Mat4 m = Mat4::translation(0, 1, 0);  // column 3 adds (0, 1, 0) to w = 1 points
             s->setUniformMat4("u_m", m);
         },
         Pixel{255, 255, 0, 255}},
        {"two samplers on their own units",
         "uniform sampler2D s_a;\nuniform sampler2D s_b;\nvarying vec2 v_texCoord;\n"
         "void main() { gl_FragColor = vec4(texture2D(s_a, v_texCoord).r, texture2D(s_b, v_texCoord).g, 0.0, "
         "1.0); }",
         [](GLProgramState* s) {
             // The temporary reference ends with this statement, before the draw, so the test also
             // depends on the state keeping its own hold on the texture.
             s->setUniformTexture("s_a", flatTexture(Pixel{200, 0, 0, 255}).get());
             s->setUniformTexture("s_b", flatTexture(Pixel{0, 100, 0, 255}).get());
         },
         Pixel{200, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GLProgram> program(GLProgram::createWithFragmentSource(std::string(kHeader) + c.body));
        ASSERT_TRUE(program);
        RefPtr<GLProgramState> state(GLProgramState::create(program.get()));
        c.set(state.get());
        Pixel p = drawWith(state.get());
        // One step of tolerance, because 0.5 * 255 = 127.5 may be rounded either way by the
        // driver.
        EXPECT_TRUE(near(p, c.expected, 1)) << p;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ProgramTest, SamplersGetUnitsAfterTheNodesTexture) {
    // The node's texture (unit 0, "u_texture") and a state sampler together.
    RefPtr<GLProgram> program(GLProgram::createWithFragmentSource(
        std::string(kHeader) +
        "uniform sampler2D u_texture;\nuniform sampler2D s_mask;\nvarying vec2 v_texCoord;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(s_mask, v_texCoord).a; "
        "}"));
    ASSERT_TRUE(program);
    RefPtr<GLProgramState> state(GLProgramState::create(program.get()));
    RefPtr<Texture2D> mask = flatTexture(Pixel{0, 0, 0, 128});
    state->setUniformTexture("s_mask", mask.get());
    EXPECT_EQ(state->getTextureUnit("s_mask"), 1);
    RefPtr<Texture2D> colour = flatTexture(Pixel{255, 255, 0, 255});
    // (128, 128, 0, 128) in the target, read back as straight alpha.
    EXPECT_TRUE(near(drawWith(state.get(), colour.get()), Pixel{255, 255, 0, 128}, 2));
    // Setting the same name again keeps its unit.
    state->setUniformTexture("s_mask", flatTexture(Pixel{0, 0, 0, 255}).get());
    EXPECT_EQ(state->getTextureUnit("s_mask"), 1);
    EXPECT_TRUE(near(drawWith(state.get(), colour.get()), Pixel{255, 255, 0, 255}, 1));
}

TEST_F(ProgramTest, UndeclaredAndMismatchedValuesAreHarmless) {
    RefPtr<GLProgram> program(GLProgram::createWithFragmentSource(
        std::string(kHeader) + "uniform vec4 u_colour;\nvoid main() { gl_FragColor = u_colour; }"));
    RefPtr<GLProgramState> state(GLProgramState::create(program.get()));
    state->setUniformVec4("u_colour", Vec4(0, 1, 0, 1));
    state->setUniformFloat("f_not_declared", 3.0f);  // kept, never sent
    EXPECT_TRUE(state->hasUniformValue("f_not_declared"));
    // Capturing starts after the values are set, so the check below covers what the draw itself
    // logs: an undeclared name must be silent.
    tin::test::LogCapture log;
    EXPECT_EQ(drawWith(state.get()), (Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Sending an int to a vec4 uniform would raise GL_INVALID_OPERATION, so the clean glGetError()
    // at the end shows that the value was never sent. Two draws follow to prove that the warning
    // is not repeated every frame.
    state->setUniformInt("u_colour", 1);  // wrong kind: skipped with a warning, once
    drawWith(state.get());
    drawWith(state.get());
    int warnings = 0;
    // The comparison adds 1 for a line that names the uniform and 0 for others, so unrelated
    // messages do not disturb the count.
    for (const auto& line : log.lines()) warnings += line.message.find("u_colour") != std::string::npos;
    EXPECT_EQ(warnings, 1) << log.joined();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ProgramTest, CacheReplacesByKeyAndMakesTheBuiltIns) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* key : {GLProgramCache::kPositionTextureColor, GLProgramCache::kPositionColor,
                            GLProgramCache::kPositionTextureColorAlphaTest}) {
        SCOPED_TRACE(key);
        GLProgram* builtIn = cache->getGLProgram(key);
        ASSERT_NE(builtIn, nullptr);
        // GL gives -1 for a uniform that a program does not use, so 0 or more means that the
        // built-in really takes the transform.
        EXPECT_GE(builtIn->getMVPLocation(), 0);
        // A second request must return the same object; building a new program for every lookup
        // would fail here.
        EXPECT_EQ(cache->getGLProgram(key), builtIn);
    }
    RefPtr<GLProgram> red(GLProgram::createWithFragmentSource(
        std::string(kHeader) + "void main() { gl_FragColor = vec4(1, 0, 0, 1); }"));
    RefPtr<GLProgram> blue(GLProgram::createWithFragmentSource(
        std::string(kHeader) + "void main() { gl_FragColor = vec4(0, 0, 1, 1); }"));
    cache->addGLProgram(red.get(), "test.brush");
    EXPECT_EQ(cache->getGLProgram("test.brush"), red.get());
    // At this point the test and the cache both hold the program. Replacing the entry must drop
    // exactly one reference, neither leaking the old program nor releasing it twice.
    unsigned before = red->getReferenceCount();
    cache->addGLProgram(blue.get(), "test.brush");
    EXPECT_EQ(cache->getGLProgram("test.brush"), blue.get());
    EXPECT_EQ(red->getReferenceCount(), before - 1);  // the cache let go of the old one
    // A node still drawing with the old program keeps it working.
    RefPtr<GLProgramState> old(GLProgramState::create(red.get()));
    EXPECT_EQ(drawWith(old.get()), (Pixel{255, 0, 0, 255}));
    cache->removeGLProgram("test.brush");
    tin::test::LogCapture log;
    // Unlike the built-ins, which are made on request, a key added by hand is gone once removed:
    // the lookup returns null and logs the key.
    EXPECT_EQ(cache->getGLProgram("test.brush"), nullptr);
    EXPECT_TRUE(log.contains("test.brush"));
}

TEST_F(ProgramTest, AlphaTestProgramDiscardsBelowTheThreshold) {
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColorAlphaTest);
    RefPtr<GLProgramState> state(GLProgramState::create(program));
    state->setUniformFloat("u_alphaValue", 0.5f);
    // Alpha 100 is 100 / 255 = 0.39, below the threshold of 0.5, so the fragment is discarded and
    // the cleared pixel remains.
    EXPECT_EQ(drawWith(state.get(), flatTexture(Pixel{10, 10, 10, 100}).get()), (Pixel{0, 0, 0, 0}));
    // Alpha 200 is 0.78 and passes. The target then holds 10 at alpha 200, which reads back as
    // straight alpha: 10 * 255 / 200 = 12.75, rounded to 13.
    EXPECT_EQ(drawWith(state.get(), flatTexture(Pixel{10, 10, 10, 200}).get()), (Pixel{13, 13, 13, 200}));
}
