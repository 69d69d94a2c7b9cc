/*
 * Decides whether an address may be contacted, answering with an empty string for yes and a reason
 * for no. The address is split by libcurl's URL functions; the scheme then picks the rule, and the
 * loopback test is consulted for plain http alone. A browser build refuses every address.
 */
#include "platform/services/HttpUrlPolicy.h"

#if !defined(__EMSCRIPTEN__)
#include "platform/services/CurlLibrary.h"
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace Engine {

namespace {

#if !defined(__EMSCRIPTEN__)
struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->url_cleanup(url); }
};

// The text belongs to libcurl, so it is copied and then freed with libcurl's own function. A part
// that is absent gives an empty string.
std::string Part(const CurlLibrary& c, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (c.url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    c.free(text);
    return out;
}
#endif

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for most negative values, which a
    // plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsIPv4Loopback(const std::string& host) {
    // Four decimal octets, the first 127; anything looser (octal, fewer parts) is not ours.
    int parts[4] = {};
    const char* p = host.data();
    const char* end = host.data() + host.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // from_chars takes a minus sign, hence the lower bound. 127.1 fails on the second turn,
        // where a dot must follow the 1.
        if (ec != std::errc() || next == p || parts[i] < 0 || parts[i] > 255) return false;
        p = next;
        if (i < 3) {
            if (p == end || *p != '.') return false;
            ++p;
        }
    }
    return p == end && parts[0] == 127;
}

} // namespace

bool HttpUrlPolicy::IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    // An IPv6 host may come with its URL brackets or bare.
    return h == "localhost" || h == "[::1]" || h == "::1" || IsIPv4Loopback(h);
}

std::string HttpUrlPolicy::Problem(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // The browser build has no client of its own yet (see UnavailableHttpClient): no address is.
    (void)url;
    return "web requests are not available in this build";
#else
    std::string error;
    const CurlLibrary* c = CurlLibrary::Get(error);
    if (c == nullptr) return error;
    std::unique_ptr<CURLU, UrlDeleter> parsed(c->url(), UrlDeleter{c});
    if (!parsed) return "out of memory";
    // Parsed by the same library that will connect, so the host checked is the host contacted.
    if (c->url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "not a URL";
    const std::string scheme = Lower(Part(*c, parsed.get(), CURLUPART_SCHEME));
    const std::string host = Part(*c, parsed.get(), CURLUPART_HOST);
    if (host.empty()) return "no host";
    if (scheme == "https") return {};
    if (scheme == "http") {
        if (IsLoopbackHost(host)) return {};
        return "plain http is only for the loopback address; use https";
    }
    return "only https addresses are contacted";
#endif
}

} // namespace Engine
