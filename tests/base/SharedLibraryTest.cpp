// Function tables filled from a library opened at run time, and the reasons
// given when the library or one of its functions is missing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/base/SharedLibrary.h"

namespace {

// One list makes both the table's pointers and the slots passed to the loader, so a function added
// here reaches both.
#define ZLIB_FUNCTIONS(X) X(zlibVersion) X(crc32)

struct ZlibTable {
    ZLIB_FUNCTIONS(TIN_LIBRARY_POINTER)
};

TEST(SharedLibraryTest, FillsEveryFunctionOfTheTableFromTheLibrary) {
    ZlibTable table;
    std::string error;
    ASSERT_TRUE(tin::loadSharedLibrary("libz.so.1", {ZLIB_FUNCTIONS(TIN_LIBRARY_SLOT)}, &error)) << error;
    // The test is also linked with zlib, whose direct calls give the expected answers.
    EXPECT_STREQ(table.zlibVersion(), zlibVersion());
    const unsigned char text[] = "Tintaro";
    EXPECT_EQ(table.crc32(0, text, 7), crc32(0, text, 7));
}

TEST(SharedLibraryTest, SaysWhichLibraryOrFunctionIsMissing) {
    struct Case {
        const char* library;
        const char* symbol;
        const char* said;
    };
    // The first message ends in a colon because the system's own reason follows, so only the
    // beginning is compared.
    const Case cases[] = {
        {"libtintaro-no-such-library.so.9", "zlibVersion", "cannot load libtintaro-no-such-library.so.9: "},
        {"libz.so.1", "tintaro_no_such_function", "libz.so.1 has no tintaro_no_such_function"},
    };
    for (const Case& c : cases) {
        void (*function)() = nullptr;
        std::string error;
        EXPECT_FALSE(tin::loadSharedLibrary(c.library, {{c.symbol, &function}}, &error)) << c.library;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
        EXPECT_EQ(function, nullptr);
    }
}

}  // namespace
