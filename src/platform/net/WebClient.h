#pragma once
// WebClient: web GET requests on libcurl's multi interface, advanced by Poll() once a
// frame (frame step 8, through WebPollSystem). Poll never blocks: it moves bytes that
// have arrived and finishes the transfers that ended. Requests run side by side.
//
// Only http and https links are fetched: a request for any other scheme ends at once
// (it is returned done) as a network error, and a redirect to one ends the transfer as
// a network error. Redirects are followed up to maxRedirects; one more (a loop) is a
// network error. Each request has a time-out for the whole transfer and a body limit
// that is enforced while the bytes arrive (the transfer is aborted when the body passes
// it, nothing past it is kept). An image body must be a PNG or JPEG no larger than
// imageMaxSide pixels a side; it is decoded with stb into an RGBA8 Texture (rows from
// the top), and one that does not decode keeps no texture and is a network error. The
// decode runs on a thread of its own, so a frame never pays for it: the request is done
// at the first Poll after the decode finished.
//
// Threads: call from the main thread only; requests change only inside Poll (and in
// the destructor). Destroying the client cancels the transfers in flight (and waits for
// image decodes under way): their requests end as network errors, so a holder of a
// request never waits on a client that is gone.
// Nothing is logged per request; WebRequest::Error says why one failed.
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
    long maxRedirects = 5;                    // redirects followed; 0 follows none
};

class WebClient {
public:
    explicit WebClient(WebClientSettings settings = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Start a GET. The request is never null; it may already be done (a refused link).
    std::shared_ptr<WebRequest> GetText(const std::string& url);
    std::shared_ptr<WebRequest> GetImage(const std::string& url);

    // Advances every transfer without waiting; returns at once when none is in flight.
    void Poll();
    int InFlight() const; // requests started and not yet done (receiving or decoding)
    const WebClientSettings& Settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace vornask
