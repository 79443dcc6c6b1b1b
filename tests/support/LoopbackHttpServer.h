#pragma once
// LoopbackHttpServer: a real HTTP server (cpp-httplib) for tests and benchmarks,
// listening on 127.0.0.1 on a free port from the moment it is made, served from
// background threads and stopped (threads joined) in its destructor.
//
//     LoopbackHttpServer server;
//     server.Text("/switch", "1.3");
//     server.Status("/missing", 404);
//     server.Slow("/slow", 2.0, "late");          // answers after 2 s
//     server.Png("/icon.png", EncodePng(...));    // see ImageBytes.h
//     std::string url = server.Url("/switch");    // "http://127.0.0.1:<port>/switch"
//     ...
//     EXPECT_EQ(server.Hits("/switch"), 1);
//
// Routes answer GET by exact path (the query string is ignored for matching). A path
// with no route answers 404 "no route". Routes may be added, replaced or removed at any
// time, also while requests are being served: a request uses the route as it was when
// the request arrived. Hits count every request that reached a path, routed or not,
// counted on arrival (before any delay).
//
// Delays are bounded: no answer waits longer than kMaxDelaySeconds, and destroying the
// server wakes every waiting answer at once (it then answers 503), so a test never
// hangs on it. Every answer closes its connection (no keep-alive), so nothing idles on
// a server thread either. Up to kThreads requests are served at the same time.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vornask::test {

// What a route answers.
struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers; // extra headers, e.g. {"Location", "/b"}
    double delaySeconds = 0.0; // wait before answering; bounded by kMaxDelaySeconds
    bool chunked = false;      // send in chunks without a Content-Length
};

// The request a handler sees.
struct LoopbackRequest {
    std::string method;
    std::string path;                          // without the query
    std::string target;                        // path and query as sent
    std::map<std::string, std::string> headers; // names in lower case; the last of repeats
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    static constexpr double kMaxDelaySeconds = 30.0;
    static constexpr std::size_t kThreads = 32;

    // Throws std::runtime_error when no port can be bound.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return mPort; }
    std::string Url(const std::string& path) const; // path starts with '/'

    // Routes. Each replaces any earlier route of the same path.
    void Text(const std::string& path, std::string body, std::string contentType = "text/plain; charset=utf-8");
    void Bytes(const std::string& path, std::string body, std::string contentType);
    void Png(const std::string& path, std::string pngBytes); // served as image/png
    void Status(const std::string& path, int status, std::string body = {});
    void Slow(const std::string& path, double seconds, std::string body, int status = 200);
    // A body of `bytes` filler bytes; chunked leaves out the Content-Length, so a client
    // learns the size only while receiving.
    void Oversized(const std::string& path, std::size_t bytes, std::string contentType = "text/plain",
                   bool chunked = false);
    void Redirect(const std::string& path, std::string location, int status = 302);
    void RedirectLoop(const std::string& path); // redirects to itself, forever
    void Reply(const std::string& path, LoopbackReply reply);
    // A handler runs on a server thread for each request; wait in it with Sleep.
    void Handle(const std::string& path, Handler handler);
    void Remove(const std::string& path);

    int Hits(const std::string& path) const;
    int TotalHits() const;

    // Waits up to `seconds` (at most kMaxDelaySeconds); false when cut short because
    // the server is stopping.
    bool Sleep(double seconds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mPort = 0;
};

} // namespace vornask::test
