#pragma once
// The Java methods of com.common.android.jni.QVSystemFunction the bridge
// calls, in the order init() looks them up. The contract with the Java side:
// every one must exist with exactly this name and signature.
#include <cstddef>

namespace tin {
namespace jni {

enum SystemFunctionMethod : size_t {
    kSendEmail,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    kEndSession,
    kRefreshDCIM,
    kSystemFunctionMethodCount
};

struct SystemFunctionMethodInfo {
    const char* javaName;
    const char* signature;
    // Named in "get Method <lookupName> id Failed!" when the method is missing.
    const char* lookupName;
    // Named in "SystemFunctionManager::<callName>() failed!" when a call
    // cannot be made.
    const char* callName;
};

const SystemFunctionMethodInfo& systemFunctionMethod(SystemFunctionMethod method);

}  // namespace jni
}  // namespace tin
