#pragma once
// What the host tests share: one launch of the game through its Java host
// (a fresh writable folder, the content server on loopback), the way to a
// picture in the colouring scene, strokes and the pixels they left.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostDriver.h"
#include "network/NetworkTestSupport.h"

namespace hosttest {

constexpr int kWidth = 1136, kHeight = 640;

// An empty folder of the test's own below the build folder.
std::string freshFolder(const std::string& name);

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // onCreate, the first surface and the home scene's entrance.
    void launch(const std::string& name);
    // Home, shelf, book 3, picture 1, tap to start: the colouring scene.
    void openPicture();
    bool sceneHas(const char* child);
    std::vector<unsigned char> screen();
    // A stroke with the first pen (red) at height `y` (design units, from the
    // bottom; the picture spans 120 to 630) of the
    // picture's background; the screen's offsets (RGBA) it turned red.
    std::vector<size_t> paintStroke(float y);
    // How many of `pixels` (offsets into a screen) are still red in `frame`.
    static size_t stillRed(const std::vector<unsigned char>& frame, const std::vector<size_t>& pixels);
    // The red pixels of the progress picture on disk (0 when there is none).
    size_t redPixelsOnDisk();

    HostDriver m_host;
    std::string m_writable;
    std::unique_ptr<tintest::ServerProcess> m_server;
    std::string m_serverFolder;
};

}  // namespace hosttest
#endif
