#pragma once
// A camera stores its photo as the sensor saw it and says in the JPEG's
// Exif block how to turn it for viewing (a phone held upright takes a photo
// stored on its side): the page is made from the photo turned as it asks.
#include <cstddef>

#include "Plane.h"

// The Exif orientation of a JPEG, 1 to 8 (1: as stored, 6: turn a quarter
// clockwise, 3: half a turn, 8: a quarter anticlockwise; 2, 4, 5 and 7 add
// a mirror); 1 for a picture that says nothing or nothing sane.
int photoOrientation(const unsigned char* bytes, size_t size);

// `plane` turned (and mirrored) as the orientation asks.
Plane turnedUpright(const Plane& plane, int orientation);
