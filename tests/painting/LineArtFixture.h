/*
 * Turns rows of characters into RGBA bytes, one character per pixel in reading order, and loads
 * them into a LineArtPixels whose boundary tolerance the caller may choose.
 */
#pragma once
// Small line-art pictures drawn from text: '#' opaque black outline, '.'
// transparent, 'o' opaque white, 'g' half-transparent grey outline edge,
// 'd' near-black (9, 9, 9, 246), 'D' just off black (10, 0, 0, 255).
#include <string>
#include <vector>

#include "Model/v2.0/LineArtPixels.h"

inline tin::Color4B fixtureColour(char c) {
    switch (c) {
        case '#':
            return {0, 0, 0, 255};
        case 'o':
            return {255, 255, 255, 255};
        case 'g':
            return {0, 0, 0, 128};
        // Each channel is 9 away from opaque black, one less than the default tolerance of 10; 'D'
        // differs by exactly 10, in red alone.
        case 'd':
            return {9, 9, 9, 246};
        case 'D':
            return {10, 0, 0, 255};
        default:
            return {0, 0, 0, 0};
    }
}

inline std::vector<unsigned char> fixtureBytes(const std::vector<std::string>& rows) {
    std::vector<unsigned char> bytes;
    for (const std::string& row : rows)
        for (char c : row) {
            const tin::Color4B col = fixtureColour(c);
            bytes.insert(bytes.end(), {col.r, col.g, col.b, col.a});
        }
    return bytes;
}

inline LineArtPixels makeLineArt(const std::vector<std::string>& rows, int tolerance = 10) {
    LineArtPixels pixels;
    const std::vector<unsigned char> bytes = fixtureBytes(rows);
    // The first row sets the width, so there must be at least one row and all need equal length:
    // two rows of three give 6 pixels, 24 bytes.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    pixels.assign(bytes.data(), width * height, width, height);
    pixels.setBoundaryTolerance(tolerance);
    return pixels;
}
