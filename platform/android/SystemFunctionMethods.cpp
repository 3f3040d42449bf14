/*
 * Holds the strings for JNI method lookup and failure messages in one constant table, indexed
 * directly by the SystemFunctionMethod value.
 */
#include "SystemFunctionMethods.h"

namespace tin {
namespace jni {
namespace {

// In a JNI signature the argument types stand in parentheses and the return type follows: V is
// void, Z boolean, F float.
const char* const kVoid = "()V";
const char* const kStringToVoid = "(Ljava/lang/String;)V";
const char* const kTwoStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kThreeStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Rows must keep the enum's order: kRating is 5 and so picks the sixth row, rateUs. Swapped rows
// still compile but pair a value with another method's strings, and a missing last row leaves null
// pointers.
const SystemFunctionMethodInfo kMethods[kSystemFunctionMethodCount] = {
    {"sendMailByIntent", kTwoStringsToVoid, "SendEmail", "sendEmail"},
    {"popAlertDialog", kStringToVoid, "PopAlertDialog", "popAlertDialog"},
    {"makeToast", kStringToVoid, "MakeToast", "makeToast"},
    {"showMoreGame", kVoid, "ShowMoreGame", "showMoreGame"},
    {"go2MarketDetail", kStringToVoid, "Go2MarketDetail", "Go2MarketDetail"},
    {"rateUs", kVoid, "Rating", "rating"},
    {"contactUs", kVoid, "ContactUs", "ContactUs"},
    {"sendEmailAndAssetPic", kThreeStringsToVoid, "SendEmailAndAssetPic", "sendEmailAndAssetPic"},
    {"sendEmailAndFilePic", kThreeStringsToVoid, "SendEmailAndFilePic", "sendEmailAndFilePic"},
    {"getSdCardPath", "()Ljava/lang/String;", "GetSdCardPath", "getSdCardPath"},
    {"checkNetworkAvailable", "()Z", "CheckNetworkAvailable", "checkNetworkAvailable"},
    {"isTabletAvailable", "()Z", "IsTabletAvailable", "isTabletAvailable"},
    {"densityScale", "()F", "DensityScale", "densityScale"},
    {"endSession", kVoid, "EndSession", "endSession"},
    {"refreshDCIM", kStringToVoid, "RefreshDCIM", "MethodRefreshDCIM"},
};

}  // namespace

// The index is not checked, so method must be below kSystemFunctionMethodCount.
const SystemFunctionMethodInfo& systemFunctionMethod(SystemFunctionMethod method) {
    return kMethods[method];
}

}  // namespace jni
}  // namespace tin
