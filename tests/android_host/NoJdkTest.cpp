// Without a JDK the device library is not built here; its tests report themselves skipped.
#ifdef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

TEST(AndroidHost, NeedsTheJdk) {
    GTEST_SKIP() << TIN_JNI_TEST_SKIP;
}
#endif
