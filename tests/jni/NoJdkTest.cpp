// Without a JDK the bridge is not built; its tests report themselves skipped.
#ifdef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

TEST(JniBridge, NeedsTheJdk) {
    GTEST_SKIP() << TIN_JNI_TEST_SKIP;
}
#endif
