/*
 * Checks the pen colour that changes a little with every request. getColor moves one step on and
 * returns the new colour, while getUseColor reads the current one without moving. Five steps lead
 * from one table entry to the next, so ten entries make a cycle of 50 calls. A manager made
 * directly needs initColor first; the shared instance comes already filled.
 */
#include <gtest/gtest.h>

#include "Model/TNPensColorManager.h"

namespace {

using tin::Color4F;

// Dividing in float gives the same values as the table entries, which lets the tests compare whole
// entries with ==.
Color4F bytes(int r, int g, int b) {
    return Color4F(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// Steps between entries carry rounding errors, hence the tolerance, which is far below one 8-bit
// level (1/255, about 0.0039).
void expectNear(const Color4F& actual, const Color4F& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_EQ(actual.a, 1.0f) << what;
}

TEST(PensColorTest, FourFifthsTowardTheNextEntryThenExactlyOnIt) {
    PensColorManager pens;
    ASSERT_TRUE(pens.initColor());
    ASSERT_EQ(pens.getPens().size(), 10u);
    EXPECT_EQ(pens.getUseColor(), bytes(230, 0, 18));
    // Entry 0 (230, 0, 18) steps by (4, 85, 14) toward entry 1.
    for (int k = 1; k <= 4; ++k) {
        // The first call gives (230.8, 17, 20.8) / 255, one fifth of the way.
        const Color4F c = pens.getColor();
        expectNear(c,
                   Color4F((230 + 4 * k / 5.0f) / 255, (85 * k / 5.0f) / 255, (18 + 14 * k / 5.0f) / 255, 1),
                   "fifth step");
    }
    // The fifth call must hit the entry exactly, so rounding from the steps is not carried on.
    EXPECT_EQ(pens.getColor(), bytes(234, 85, 32));
    EXPECT_EQ(pens.getUseColor(), bytes(234, 85, 32));
}

TEST(PensColorTest, TheCycleVisitsTheTenEntriesAndIsBackOnEntryZeroAfter50Calls) {
    const int cycle[10][3] = {{230, 0, 18},   {234, 85, 32},  {242, 142, 0}, {254, 209, 0},  {195, 215, 0},
                              {21, 173, 103}, {35, 173, 229}, {19, 64, 152}, {115, 91, 158}, {111, 24, 110}};
    PensColorManager pens;
    pens.initColor();
    for (int round = 0; round < 2; ++round) {
        for (int entry = 1; entry <= 10; ++entry) {
            Color4F c;
            for (int k = 0; k < 5; ++k) {
                c = pens.getColor();
                EXPECT_GE(c.r, 0.0f);
                EXPECT_LE(c.r, 1.0f);
            }
            // Entry 10 wraps to index 0. The second round would show any drift left by the first.
            const int* e = cycle[entry % 10];
            EXPECT_EQ(c, bytes(e[0], e[1], e[2])) << "round " << round << " entry " << entry;
        }
    }
    EXPECT_EQ(pens.getUseColor(), bytes(230, 0, 18));
}

TEST(PensColorTest, ReadingTheCurrentColourChangesNothing) {
    PensColorManager pens;
    pens.initColor();
    pens.getColor();
    const Color4F before = pens.getUseColor();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pens.getUseColor(), before);
    pens.getColor();
    pens.getColor();
    pens.getColor();
    EXPECT_EQ(pens.getColor(), bytes(234, 85, 32));  // the fifth call after creation still lands on entry 1
}

TEST(PensColorTest, TheGamesInstanceIsFilledAndKept) {
    PensColorManager* pens = PensColorManager::getColorManager();
    ASSERT_NE(pens, nullptr);
    EXPECT_EQ(pens, PensColorManager::getColorManager());
    EXPECT_EQ(pens->getPens().size(), 10u);
    // The instance is shared by the whole process, so the test compares with what getColor
    // returned and assumes no position in the cycle.
    const Color4F next = pens->getColor();
    EXPECT_EQ(PensColorManager::getColorManager()->getUseColor(), next);
}

}  // namespace
