/*
 * Opens libcurl at run time, fills a table with its functions, and hands that same table to each
 * caller.
 */
#include "engine/network/curl/CurlApi.h"

#include "engine/base/Log.h"

#ifndef TIN_CURL_LIBRARY
#define TIN_CURL_LIBRARY "libcurl.so.4"
#endif

namespace tin {

namespace {

bool initialise(const CurlApi& curl) {
    if (curl.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
    TIN_LOGE("http", "libcurl did not initialise: no download can be made");
    return false;
}

}  // namespace

const CurlApi* curlApi() {
    static CurlApi table;
    // The order matters: initialise calls through the table that loading fills. A failure is kept,
    // not retried.
    static const bool loaded = loadSharedLibrary(TIN_CURL_LIBRARY, {TIN_CURL_FUNCTIONS(TIN_LIBRARY_SLOT)},
                                                 "http", "no download can be made") &&
                               initialise(table);
    return loaded ? &table : nullptr;
}

}  // namespace tin
