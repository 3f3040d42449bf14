#include "engine/network/curl/CurlApi.h"

#include "engine/base/Log.h"

#ifndef TIN_CURL_LIBRARY
#define TIN_CURL_LIBRARY "libcurl.so.4"
#endif

namespace tin {

namespace {

const CurlApi* loadCurl() {
    static CurlApi table;
    std::string error;
    if (!loadSharedLibrary(TIN_CURL_LIBRARY, {TIN_CURL_FUNCTIONS(TIN_LIBRARY_SLOT)}, &error)) {
        TIN_LOGE("http", "%s: no download can be made", error.c_str());
        return nullptr;
    }
    if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        TIN_LOGE("http", "libcurl did not initialise: no download can be made");
        return nullptr;
    }
    return &table;
}

}  // namespace

const CurlApi* curlApi() {
    static const CurlApi* const api = loadCurl();
    return api;
}

}  // namespace tin
