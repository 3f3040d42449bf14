#pragma once
// A photo's light made even: the paper's brightness is estimated at a
// large scale (a grey closing wider than any line: the brightest of each
// neighbourhood, then the darkest of those) and divided out, so paper reads white and a line reads as dark
// in a shadow as in full light, on grey paper as on white.
#include "Plane.h"

// `grey` 0 black to 255 white; `reach` in pixels, more than half the widest
// line expected and less than the distance over which the light changes.
Plane flattenLight(const Plane& grey, int reach);

// Each pixel the mean of the 3 x 3 around it (the edges repeated): the
// sensor's and the compression's noise is averaged before anything is judged.
Plane smoothed(const Plane& grey);
