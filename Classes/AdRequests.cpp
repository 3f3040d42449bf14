/*
 * Log each advertising request under the "ads" tag and do nothing else; the functions share no
 * state.
 */
#include "AdRequests.h"

#include "engine/base/Log.h"

namespace ads {

void showBanner() {
    TIN_LOGD("ads", "banner shown");
}

void hideBanner() {
    TIN_LOGD("ads", "banner hidden");
}

void hideAll() {
    TIN_LOGD("ads", "every ad hidden");
}

void startLaunchSet() {
    TIN_LOGD("ads", "every kind preloaded, the launch set and the banner shown");
}

}  // namespace ads
