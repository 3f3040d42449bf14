/*
 * Hands out one object, created on first use and null if allocation fails, whose clock reads wall
 * time.
 */
#include "ScribbleUtil.h"

#include <sys/time.h>

#include <new>

#include "engine/base/Log.h"

namespace {

ScribbleUtil* s_instance = nullptr;

}  // namespace

ScribbleUtil* ScribbleUtil::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) ScribbleUtil();
    if (!s_instance) TIN_LOGE("ScribbleUtil", "FATAL: Not enough memory");
    return s_instance;
}

int32_t ScribbleUtil::getCurrentTimeByMicroseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Unsigned arithmetic makes the overflow wrap, so uint32_t differences between readings
    // survive it.
    const uint32_t ms = static_cast<uint32_t>(now.tv_sec) * 1000u + static_cast<uint32_t>(now.tv_usec / 1000);
    return static_cast<int32_t>(ms);
}
