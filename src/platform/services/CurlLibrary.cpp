/*
 * Opens libcurl at run time and fills a table of function pointers for the web client to call
 * through. Get hands Load to the table; Load opens the library, binds each function by its
 * exported name and then initialises curl. An empty string from Load means success, and other text
 * is the reason for the failure.
 */
#include "platform/services/CurlLibrary.h"

#include "platform/core/LibraryTable.h"
#include "platform/core/SharedLibrary.h"

namespace Engine {

namespace {

// Never destroyed: clips, clients and their threads still call through it while statics end.
LibraryTable<CurlLibrary>& Table() {
    static LibraryTable<CurlLibrary>& table = *new LibraryTable<CurlLibrary>;
    return table;
}

// The ABI the functions below have had since libcurl 7.16; 7.68 brought the last of them
// (curl_multi_poll, curl_multi_wakeup).
std::string Load(CurlLibrary& f) {
    std::string error;
    // Some Linux systems carry only the build against GnuTLS, which has the second name and the
    // same functions.
    const SharedLibrary library = SharedLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, error);
    if (!library.IsOpen()) return "the web request library libcurl could not be loaded (" + error + ")";
    // Shared by the Bind calls below, so that a single message can name whatever the library
    // lacks.
    std::string missing;
    library.Bind(f.global_init, "curl_global_init", missing);
    library.Bind(f.easy_init, "curl_easy_init", missing);
    library.Bind(f.easy_reset, "curl_easy_reset", missing);
    library.Bind(f.easy_cleanup, "curl_easy_cleanup", missing);
    library.Bind(f.easy_setopt, "curl_easy_setopt", missing);
    library.Bind(f.easy_getinfo, "curl_easy_getinfo", missing);
    library.Bind(f.easy_strerror, "curl_easy_strerror", missing);
    library.Bind(f.slist_append, "curl_slist_append", missing);
    library.Bind(f.slist_free_all, "curl_slist_free_all", missing);
    library.Bind(f.multi_init, "curl_multi_init", missing);
    library.Bind(f.multi_cleanup, "curl_multi_cleanup", missing);
    library.Bind(f.multi_add_handle, "curl_multi_add_handle", missing);
    library.Bind(f.multi_remove_handle, "curl_multi_remove_handle", missing);
    library.Bind(f.multi_perform, "curl_multi_perform", missing);
    library.Bind(f.multi_info_read, "curl_multi_info_read", missing);
    library.Bind(f.multi_poll, "curl_multi_poll", missing);
    library.Bind(f.multi_wakeup, "curl_multi_wakeup", missing);
    library.Bind(f.url, "curl_url", missing);
    library.Bind(f.url_cleanup, "curl_url_cleanup", missing);
    library.Bind(f.url_get, "curl_url_get", missing);
    library.Bind(f.url_set, "curl_url_set", missing);
    library.Bind(f.free, "curl_free", missing);
    if (!missing.empty())
        return "the web request library " + library.name() + " is too old (it lacks " + missing + ")";
    // Must come after the check above, since the pointer may be null until then. Curl wants its
    // global setup done before other calls, and older releases do not allow it to run beside them,
    // so it happens here, before a client gets the table.
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return "the web request library " + library.name() + " could not start";
    return {};
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    return Table().Get(Load, error);
}

void CurlLibrary::ResetForTesting() {
    Table().Reset();
}

} // namespace Engine
