#pragma once
// Compares the shots of two players of the same script (by file name): the
// Java host's against the headless runner's. Both draw with the same GL
// driver, so only rounding may differ (blending into a window surface rather
// than a texture).
#ifndef TIN_JNI_TEST_SKIP
#include <map>
#include <string>
#include <vector>

namespace hosttest {

// A rectangle of one shot that is not compared (pixels, origin top left,
// right and bottom edges excluded).
struct ShotExemption {
    int x0, y0, x1, y1;
};

// Prints one line per shot; returns 0 when both folders hold the same shots
// and each agrees with the other, 1 otherwise. A pixel agrees when no
// channel is off by more than a couple of levels; a shot agrees when all
// but a tiny share of its pixels (outside its exemptions) do.
int compareShots(const std::string& expectedDir, const std::string& actualDir,
                 const std::map<std::string, std::vector<ShotExemption>>& exemptions);

// "NAME@X0,Y0,X1,Y1" (NAME a shot's file name) into `exemptions`; false
// when it is not of that form.
bool parseExemption(const std::string& text, std::map<std::string, std::vector<ShotExemption>>* exemptions);

}  // namespace hosttest
#endif
