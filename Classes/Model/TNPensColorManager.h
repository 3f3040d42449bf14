#pragma once
// The rainbow pen's colour: a cycle of ten colours through which the current
// colour moves in fifths, so that a stroke painted while the cycle advances
// changes colour continuously. Four calls of getColor() move four fifths of
// the way from one entry toward the next, the fifth lands on the next entry
// exactly; a whole cycle takes 50 calls.
//
// Main-loop thread only.
#include <vector>

#include "engine/base/Math.h"

struct PensColor {
    tin::Color4F color;  // the cycle colour
    tin::Color4F step;   // the next cycle colour minus this one (alpha 1)
};

class PensColorManager {
public:
    // The game's instance, created (and filled) on first use; it lives to
    // the end of the process, so the cycle carries on across scenes.
    static PensColorManager* getColorManager();

    // An empty manager; call initColor() before use.
    PensColorManager() = default;

    // Fills the ten cycle entries and starts at entry 0.
    bool initColor();
    // The current colour; changes nothing.
    tin::Color4F getUseColor() const { return m_currentColor; }
    // Advances one step and returns the new current colour.
    tin::Color4F getColor();

    const std::vector<PensColor>& getPens() const { return m_pens; }

private:
    std::vector<PensColor> m_pens;
    tin::Color4F m_currentColor;
    int m_penIndex = 0;
    int m_subStep = 0;
};
