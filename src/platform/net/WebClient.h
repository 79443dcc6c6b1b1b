#pragma once
// WebClient: web GET requests on libcurl's multi interface, advanced by Poll() once a
// frame (frame step 8, through WebPollSystem). Poll never blocks: it moves bytes that
// have arrived and finishes the transfers that ended. Requests run side by side.
//
// Only http and https links are fetched (a request for any other scheme, redirects
// included, ends at once as a network error). Each request has a time-out for the whole
// transfer and a body limit; an image body is decoded with stb into an RGBA Texture,
// and a body that does not decode (or decodes larger than the pixel limit) keeps no
// texture.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/WebRequest.h"

namespace vornask {

struct WebClientSettings {
    double timeoutSeconds = 10.0;             // whole transfer, connection included
    std::size_t textLimit = 64 * 1024;        // bytes
    std::size_t imageLimit = 4 * 1024 * 1024; // bytes of the encoded image
    int imageMaxSide = 4096;                  // pixels; larger decoded images are refused
    long maxRedirects = 5;
};

class WebClient {
public:
    explicit WebClient(WebClientSettings settings = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebRequest> GetText(const std::string& url);
    std::shared_ptr<WebRequest> GetImage(const std::string& url);

    void Poll();
    int InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace vornask
