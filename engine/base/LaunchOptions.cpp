/*
 * Keeps one process-wide copy of the launch options, which holds zeros until setLaunchOptions
 * overwrites it.
 */
#include "engine/base/LaunchOptions.h"

namespace tin {

namespace {
LaunchOptions& storage() {
    static LaunchOptions options;
    return options;
}
}  // namespace

void setLaunchOptions(const LaunchOptions& options) {
    storage() = options;
}

const LaunchOptions& getLaunchOptions() {
    return storage();
}

}  // namespace tin
