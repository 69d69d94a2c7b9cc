#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One web request as the game asks for it. The limits are part of every request, so nothing the
// game sends can hang for ever or fill the memory with what a server sends back.
struct HttpRequest {
    enum class Method { Get, Post };

    std::string Url;
    Method Verb = Method::Get;
    std::string Body; // sent with Post
    std::vector<std::pair<std::string, std::string>> Headers;

    // The whole exchange, connection and redirects included.
    double TimeoutSeconds = 15.0;
    // A body longer than this is not read; the request ends as BodyTooLarge.
    std::size_t MaxBodyBytes = 1024 * 1024;
    // Redirects followed before the request ends as a protocol error; each target is checked like
    // the first address.
    int MaxRedirects = 3;

    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.Url = std::move(url);
        return r;
    }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        HttpRequest r;
        r.Url = std::move(url);
        r.Verb = Method::Post;
        r.Body = std::move(body);
        r.Headers.emplace_back("Content-Type", std::move(contentType));
        return r;
    }
};

} // namespace Engine
