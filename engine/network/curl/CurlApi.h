#pragma once
// libcurl, opened when the first transfer or address check needs it.
#include <curl/curl.h>

#include "engine/base/SharedLibrary.h"

// clang-format off
#define TIN_CURL_FUNCTIONS(X)                                                                 \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo)            \
    X(curl_easy_cleanup) X(curl_easy_strerror) X(curl_multi_init) X(curl_multi_add_handle)    \
    X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_wakeup) \
    X(curl_multi_info_read) X(curl_multi_cleanup) X(curl_slist_append) X(curl_slist_free_all) \
    X(curl_url) X(curl_url_set) X(curl_url_get) X(curl_url_cleanup) X(curl_free)
// clang-format on

namespace tin {

struct CurlApi {
    TIN_CURL_FUNCTIONS(TIN_LIBRARY_POINTER)
};

// The library, loaded and initialised once on the first call from any
// thread; nullptr when it cannot be (the reason is logged then, once).
const CurlApi* curlApi();

}  // namespace tin
