#pragma once

#include <curl/curl.h>

#include <string>

namespace Engine {

// The libcurl functions the web client calls, opened on first use instead of linked, so a run
// that sends no request never maps libcurl and the two dozen libraries it brings (TLS, HTTP/2,
// Kerberos, LDAP, ...). Its headers still give the types and constants.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_free) free = nullptr;

    // The library, opened and initialised on the first call; null with the reason in error when
    // it is missing or lacks a function. The answer stands for the rest of the run. Thread-safe.
    static const CurlLibrary* Get(std::string& error);
    // Forgets the answer, so the next Get opens again (through SharedLibrary's test loader).
    static void ResetForTesting();
};

} // namespace Engine
