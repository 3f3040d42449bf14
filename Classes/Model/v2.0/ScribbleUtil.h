#pragma once
// Process-wide helpers of the painting engine: the clock of the
// segmentation's log lines.
#include <cstdint>

class ScribbleUtil {
public:
    static ScribbleUtil* getInstance();
    // Wall-clock milliseconds (seconds * 1000 + microseconds / 1000), wrapping in 32 bits.
    int32_t getCurrentTimeByMicroseconds();

private:
    ScribbleUtil() = default;
};
