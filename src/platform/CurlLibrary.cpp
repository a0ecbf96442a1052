/*
 * Loads libcurl at run time and fills a table of function pointers that callers use in place of
 * linked functions. The work happens once per process, on the first request for the table, and its
 * outcome is final: after a failure later calls get null again without another try. Callers
 * therefore have to check for null before using a pointer from the table.
 */
#include "platform/CurlLibrary.h"

#include "engine/Log.h"

#include <dlfcn.h>

#include <mutex>

namespace wb {

namespace {

// Debian ships libcurl built against OpenSSL or GnuTLS under these names; the ABI is the same.
constexpr const char* LIBRARY_NAMES[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};

// F is deduced from the table member passed in, so the untyped symbol address is cast to exactly
// the signature declared in curl's header.
template <class F> bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag once;
    static CurlLibrary curl;
    static bool ready = false;
    // Threads arriving during the first call wait here until it has finished, so none sees a
    // half-filled table.
    std::call_once(once, [] {
        void* library = nullptr;
        for (const char* name : LIBRARY_NAMES) {
            // RTLD_NOW resolves the library's symbols at once, so a broken candidate fails here,
            // where the next name can still be tried. RTLD_LOCAL keeps its symbols out of the
            // lookup of other libraries.
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr)
                break;
        }
        if (library == nullptr) {
            Debug::LogError("HttpRequest: libcurl cannot be loaded (", dlerror(), "); nothing is fetched");
            return;
        }
        CurlLibrary& c = curl;
        // The chain stops at the first missing name and leaves the later pointers null. That table
        // is never handed out, since ready stays false.
        const bool found = Find(library, "curl_global_init", c.global_init) &&
                           Find(library, "curl_multi_init", c.multi_init) &&
                           Find(library, "curl_multi_add_handle", c.multi_add_handle) &&
                           Find(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
                           Find(library, "curl_multi_perform", c.multi_perform) &&
                           Find(library, "curl_multi_info_read", c.multi_info_read) &&
                           Find(library, "curl_multi_cleanup", c.multi_cleanup) &&
                           Find(library, "curl_easy_init", c.easy_init) &&
                           Find(library, "curl_easy_setopt", c.easy_setopt) &&
                           Find(library, "curl_easy_getinfo", c.easy_getinfo) &&
                           Find(library, "curl_easy_strerror", c.easy_strerror) &&
                           Find(library, "curl_easy_cleanup", c.easy_cleanup) &&
                           Find(library, "curl_slist_append", c.slist_append) &&
                           Find(library, "curl_slist_free_all", c.slist_free_all);
        if (!found) {
            Debug::LogError(
                "HttpRequest: the libcurl found lacks functions the game needs; nothing is fetched");
            return;
        }
        // The library stays loaded for the rest of the run, as if it had been linked.
        ready = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!ready)
            Debug::LogError("HttpRequest: libcurl did not start; nothing is fetched");
    });
    return ready ? &curl : nullptr;
}

} // namespace wb
