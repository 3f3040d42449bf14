/*
 * Steps the pen colour through a closed table of colours. initColor() turns each row into a colour
 * and its difference from the next row; getColor() adds fifths of that difference, then takes the
 * next row's colour itself, so rounding errors do not build up. The position belongs to the
 * manager, so all users of the shared instance advance the same cycle.
 */
#include "Model/TNPensColorManager.h"

namespace {

constexpr int kCycleLength = 10;
constexpr int kStepsPerEntry = 5;

constexpr unsigned char kCycle[kCycleLength][3] = {
    {230, 0, 18},   {234, 85, 32},  {242, 142, 0}, {254, 209, 0},  {195, 215, 0},
    {21, 173, 103}, {35, 173, 229}, {19, 64, 152}, {115, 91, 158}, {111, 24, 110},
};

// Differences are passed too, so the result may be negative: red from 254 to 195 gives -59 / 255,
// about -0.231.
float channel(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

PensColorManager* s_instance = nullptr;

}  // namespace

PensColorManager* PensColorManager::getColorManager() {
    if (!s_instance) {
        s_instance = new PensColorManager();
        s_instance->initColor();
    }
    return s_instance;
}

bool PensColorManager::initColor() {
    m_pens.clear();
    for (int i = 0; i < kCycleLength; ++i) {
        const unsigned char* from = kCycle[i];
        // The modulo leads the last entry back to the first.
        const unsigned char* to = kCycle[(i + 1) % kCycleLength];
        PensColor pen;
        pen.color = tin::Color4F(channel(from[0]), channel(from[1]), channel(from[2]), 1.0f);
        pen.step =
            tin::Color4F(channel(to[0] - from[0]), channel(to[1] - from[1]), channel(to[2] - from[2]), 1.0f);
        m_pens.push_back(pen);
    }
    m_currentColor = m_pens[0].color;
    m_penIndex = 0;
    m_subStep = 0;
    return true;
}

tin::Color4F PensColorManager::getColor() {
    // Without entries, the modulo by m_pens.size() below would divide by zero.
    if (m_pens.empty()) return m_currentColor;
    ++m_subStep;
    if (m_subStep < kStepsPerEntry) {
        const tin::Color4F& step = m_pens[static_cast<size_t>(m_penIndex)].step;
        // Summed in double precision and stored as float: the fifths then
        // land on the same colours wherever the cycle runs.
        m_currentColor.r = static_cast<float>(static_cast<double>(m_currentColor.r) + step.r / 5.0);
        m_currentColor.g = static_cast<float>(static_cast<double>(m_currentColor.g) + step.g / 5.0);
        m_currentColor.b = static_cast<float>(static_cast<double>(m_currentColor.b) + step.b / 5.0);
        m_currentColor.a = 1.0f;
        return m_currentColor;
    }
    m_subStep = 0;
    m_penIndex = (m_penIndex + 1) % static_cast<int>(m_pens.size());
    m_currentColor = m_pens[static_cast<size_t>(m_penIndex)].color;
    return m_currentColor;
}
