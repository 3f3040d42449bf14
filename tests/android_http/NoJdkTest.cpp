// Without a JDK the Android transport is not built; its tests report themselves skipped.
#ifdef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

TEST(AndroidHttpTransport, NeedsTheJdk) {
    GTEST_SKIP() << TIN_JNI_TEST_SKIP;
}
#endif
