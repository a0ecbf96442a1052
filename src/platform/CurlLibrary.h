#pragma once

// Only the types and constants are used from here: the functions come from the library itself.
#include <curl/curl.h>

namespace wb {

// libcurl, opened at the first request rather than with the program. With it come two dozen libraries
// (TLS, Kerberos, LDAP, SSH ...): about 5 MiB of memory and a share of every start, for the one or two
// requests a run makes.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    // The library, opened and started on the first call; null when it cannot be found or started
    // (logged once).
    static const CurlLibrary* Get();
};

} // namespace wb
