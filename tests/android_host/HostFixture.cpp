#ifndef TIN_JNI_TEST_SKIP
#include "HostFixture.h"

#include <filesystem>

#include "AndroidGameHost.h"
#include "Model/ContentServer.h"
#include "engine/app/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"

namespace hosttest {

namespace fs = std::filesystem;

namespace {

bool isRed(const unsigned char* p) {
    return p[0] > 200 && p[1] < 90 && p[2] < 90;
}

// The picture's part of the colouring scene (pixels from the top left):
// right of the character's column, above the pens, where nothing moves by
// itself.
constexpr int kPictureLeft = 364, kPictureBottom = 530;

}  // namespace

std::string freshFolder(const std::string& name) {
    fs::path dir = fs::path(TIN_BINARY_DIR) / "android-host-test" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void HostFixture::SetUp() {
    if (tin::AndroidGameHost::getInstance()->isLaunched()) {
        GTEST_SKIP() << "one launch per process, as on a device: run each test alone (ctest does)";
    }
    // The launch asks the content server for its catalog: a real one, on
    // loopback (an empty folder: no catalog), never the public name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_serverFolder = freshFolder(std::string("server-") + test->name());
    // It ends with the test process, also when a sanitizer or a crash ends
    // that without its tear-down (the parent's death sends it SIGKILL).
    static const char* const kServer =
        "import ctypes, functools, http.server, sys\n"
        "ctypes.CDLL(None).prctl(1, 9)\n"
        "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
        "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)\n"
        "print('PORT', server.server_address[1], flush=True)\n"
        "server.serve_forever()\n";
    m_server = std::make_unique<tintest::ServerProcess>(
        std::vector<std::string>{"python3", "-u", "-c", kServer, m_serverFolder});
    ASSERT_GT(m_server->port(), 0);
    tin::setContentServerBaseUrl(m_server->url("/"));
}

void HostFixture::TearDown() {
    m_server.reset();
}

void HostFixture::launch(const std::string& name) {
    m_writable = freshFolder(name);
    ASSERT_TRUE(m_host.create(m_writable));
    ASSERT_TRUE(m_host.surface(kWidth, kHeight));
    m_host.seconds(3);  // the home scene's entrance
}

bool HostFixture::sceneHas(const char* child) {
    return m_host.onGLThread([child] {
        tin::Scene* scene = tin::Director::getInstance()->getRunningScene();
        return scene && scene->getChildByName(child) != nullptr;
    });
}

void HostFixture::openPicture() {
    m_host.tap({568, 140});  // the logo: the shelf
    m_host.seconds(1.5f);
    m_host.tap({706, 317});  // book 3
    m_host.seconds(4.5f);
    m_host.tap({393, 451});  // picture 1
    m_host.seconds(5);
    m_host.tap({568, 320});  // tap to start
    m_host.seconds(1);
    ASSERT_TRUE(sceneHas("colouringLayer"));
}

std::vector<unsigned char> HostFixture::screen() {
    int w = 0, h = 0;
    std::vector<unsigned char> frame = m_host.pixels(&w, &h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    return frame;
}

std::vector<size_t> HostFixture::paintStroke(float y) {
    std::vector<unsigned char> before = screen();
    // Starting in the picture's background (its largest region), left of the line art.
    m_host.drag({400, y}, {540, y}, 0.4f);
    m_host.seconds(0.3f);
    std::vector<unsigned char> after = screen();
    std::vector<size_t> red;
    if (before.size() != after.size()) return red;
    for (int row = 0; row < kPictureBottom; ++row) {
        for (int x = kPictureLeft; x < kWidth; ++x) {
            size_t i = (static_cast<size_t>(row) * kWidth + x) * 4;
            if (isRed(&after[i]) && !isRed(&before[i])) red.push_back(i);
        }
    }
    return red;
}

size_t HostFixture::stillRed(const std::vector<unsigned char>& frame, const std::vector<size_t>& pixels) {
    size_t kept = 0;
    for (size_t i : pixels) kept += i + 3 < frame.size() && isRed(&frame[i]) ? 1 : 0;
    return kept;
}

size_t HostFixture::redPixelsOnDisk() {
    const std::string progress = m_writable + "/TintaroPacks/Pack3/L01_history_picture.png";
    if (!fs::exists(progress)) return 0;
    // Decoded by the engine on the game's thread (its objects are the game's).
    return m_host.onGLThread([&progress] {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        EXPECT_TRUE(image->initWithFile(progress)) << progress;
        size_t red = 0;
        for (size_t i = 0; i + 3 < image->getDataLen(); i += 4) red += isRed(image->getData() + i) ? 1 : 0;
        return red;
    });
}

}  // namespace hosttest
#endif
