#pragma once
// Photos of the shipped line art as a phone would take them, made at test
// time: the picture printed in dark ink on paper of some grey, turned a few
// degrees, lit unevenly or half in a shadow, out of focus, with the
// sensor's noise, saved as a JPEG or a PNG. `toSource` maps a pixel of the
// photo back onto the picture it was made from.
#include <cstdint>
#include <string>
#include <vector>

namespace tin::test {

struct PhotoRecipe {
    const char* name;
    double scale = 1.5;       // photo pixels per picture pixel
    double degrees = 0;       // turned clockwise about the centre
    int paper = 235;          // grey of the paper in full light
    int ink = 40;             // grey of the lines
    double darkestLight = 1;  // the light falls from 1 at the top left to this at the bottom right
    double shadow = 1;        // the left part of the photo lies in a shadow this bright
    double blur = 0;          // sigma of the focus blur, photo pixels
    double noise = 0;         // sigma of the sensor noise, grey levels
    int jpegQuality = 0;      // 0 saves a PNG
    double pageShare = 1;     // the page fills this share of the photo's width and height, on a table
    int table = 70;           // grey of the table around the page
    uint32_t seed = 1;
};

struct Photo {
    std::vector<unsigned char> file;  // the encoded photo
    int width = 0;
    int height = 0;
    double scale = 1, degrees = 0;
    int sourceWidth = 0, sourceHeight = 0;
    // The point of the picture (pixel units, y down) under photo point (x, y).
    void toSource(double x, double y, double* sx, double* sy) const;
    // The inverse: the photo point over picture point (sx, sy).
    void toPhoto(double sx, double sy, double* x, double* y) const;
};

// `rgba` is the picture (straight alpha, row 0 at the top): its alpha is the
// ink's coverage.
Photo makePhoto(const std::vector<unsigned char>& rgba, int width, int height, const PhotoRecipe& recipe);

// width x height grey paper with the recipe's light, blur and noise and no
// drawing at all.
std::vector<unsigned char> blankPhoto(int width, int height, const PhotoRecipe& recipe);

}  // namespace tin::test
