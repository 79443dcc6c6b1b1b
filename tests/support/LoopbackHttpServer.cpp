/*
 * Answers GET requests from a table of handlers keyed by path, which the test's thread and the
 * server's workers share under one mutex. Serve counts a request, copies its handler, runs it
 * outside the lock, waits out any delay and passes the reply to Send. Fixed answers end up in
 * Reply, which wraps a LoopbackReply in a handler and stores it through Handle. Shutdown raises a
 * flag and wakes the delayed workers before it joins the listener thread.
 */
#include "LoopbackHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vornask::test {
namespace {

// Largest piece of a chunked answer: a body of 40000 bytes goes out as 16384, 16384 and 7232.
constexpr std::size_t kChunkBytes = 16 * 1024;

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

LoopbackRequest ToRequest(const httplib::Request& in) {
    LoopbackRequest out;
    out.method = in.method;
    out.path = in.path;
    out.target = in.target;
    for (const auto& [name, value] : in.headers) out.headers[Lower(name)] = value;
    return out;
}

} // namespace

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread listener;
    // Filled in by the socket options callback while the port is bound; -1 until then.
    int listenSocket = -1;

    mutable std::mutex mutex; // guards everything below
    // Notified when the server stops; Sleep waits on it.
    mutable std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Handler> routes;
    // Kept apart from routes, so replacing or removing a route leaves its path's count as it was.
    std::map<std::string, int> hits;
    int totalHits = 0;

    void Serve(LoopbackHttpServer& owner, const httplib::Request& request, httplib::Response& response);
    static void Send(LoopbackReply reply, httplib::Response& response);
};

void LoopbackHttpServer::Impl::Serve(LoopbackHttpServer& owner, const httplib::Request& request,
                                     httplib::Response& response) {
    // A copy, so the handler runs without the lock. It may then call Sleep, Hits or Handle, which
    // take the same non-recursive mutex, and it stays alive if its route is removed meanwhile.
    Handler handler;
    {
        std::lock_guard lock(mutex);
        ++hits[request.path];
        ++totalHits;
        auto it = routes.find(request.path);
        if (it != routes.end()) handler = it->second;
    }
    LoopbackReply reply;
    if (handler) {
        reply = handler(ToRequest(request));
    } else {
        reply.status = 404;
        reply.body = "no route";
    }
    if (reply.delaySeconds > 0.0 && !owner.Sleep(reply.delaySeconds)) {
        // Starts from a fresh reply, so that no header, content type or chunked flag of the
        // interrupted answer ends up in the 503.
        reply = LoopbackReply{};
        reply.status = 503;
        reply.body = "stopping";
    }
    Send(std::move(reply), response);
}

void LoopbackHttpServer::Impl::Send(LoopbackReply reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (!reply.chunked) {
        response.set_content(reply.body, reply.contentType);
        return;
    }
    // The library calls the provider after this function has returned, when reply is gone, so the
    // lambda shares ownership of the body.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    response.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes already sent. An empty body ends on the first call, as 0 >=
        // 0.
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        const std::size_t n = std::min(kChunkBytes, body->size() - offset);
        return sink.write(body->data() + offset, n); // false once the client has gone
    });
}

LoopbackHttpServer::LoopbackHttpServer() : mImpl(std::make_unique<Impl>()) {
    httplib::Server& server = mImpl->server;
    // The library owns the pool made here and deletes it when listening ends.
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server.set_keep_alive_max_count(1);
    // This replaces the library's own callback, so the default options have to be applied by hand.
    // It must be set before the bind below, which creates the socket and runs it.
    server.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        mImpl->listenSocket = socket;
    });
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        mImpl->Serve(*this, request, response);
    });
    mPort = server.bind_to_any_port("127.0.0.1");
    if (mPort <= 0) throw std::runtime_error("the loopback HTTP server could not bind a port on 127.0.0.1");
    // The library listens with a backlog of 5: ten clients connecting at once would see
    // some of their connections dropped and retried a second later. Listening again on
    // the bound socket only widens the queue.
    if (mImpl->listenSocket >= 0) ::listen(mImpl->listenSocket, SOMAXCONN);
    mImpl->listener = std::thread([&server] { server.listen_after_bind(); });
    // stop() only takes effect once the server runs; wait for that, so the destructor
    // can never miss it. The socket already listens, so no request is lost meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server.is_running()) {
        mImpl->listener.detach(); // cannot be joined safely; the process is in trouble anyway
        throw std::runtime_error("the loopback HTTP server did not start");
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // The flag changes under the mutex, so a Sleep that has just tested it and is about to
        // block cannot miss the notification.
        std::lock_guard lock(mImpl->mutex);
        mImpl->stopping = true;
    }
    mImpl->wake.notify_all();
    // Comes after the wake-up: the listener thread waits for its workers before it ends, so an
    // answer still in its delay would hold up the join for as long as kMaxDelaySeconds.
    mImpl->server.stop();
    if (mImpl->listener.joinable()) mImpl->listener.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void LoopbackHttpServer::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mImpl->mutex);
    mImpl->routes[path] = std::move(handler);
}

void LoopbackHttpServer::Reply(const std::string& path, LoopbackReply reply) {
    // The lambda keeps the reply and returns a copy for each request, so a route can answer any
    // number of times.
    Handle(path, [reply = std::move(reply)](const LoopbackRequest&) { return reply; });
}

void LoopbackHttpServer::Text(const std::string& path, std::string body, std::string contentType) {
    Bytes(path, std::move(body), std::move(contentType));
}

void LoopbackHttpServer::Bytes(const std::string& path, std::string body, std::string contentType) {
    LoopbackReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    Reply(path, std::move(reply));
}

void LoopbackHttpServer::Png(const std::string& path, std::string pngBytes) {
    Bytes(path, std::move(pngBytes), "image/png");
}

void LoopbackHttpServer::Status(const std::string& path, int status, std::string body) {
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    Reply(path, std::move(reply));
}

void LoopbackHttpServer::Slow(const std::string& path, double seconds, std::string body, int status) {
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    // Stored as given; the limit is applied in Sleep when a request is answered.
    reply.delaySeconds = seconds;
    Reply(path, std::move(reply));
}

void LoopbackHttpServer::Oversized(const std::string& path, std::size_t bytes, std::string contentType, bool chunked) {
    LoopbackReply reply;
    // The whole body sits in memory while the route exists and is copied again for each request,
    // which counts when `bytes` is large.
    reply.body.assign(bytes, 'x');
    reply.contentType = std::move(contentType);
    reply.chunked = chunked;
    Reply(path, std::move(reply));
}

void LoopbackHttpServer::Redirect(const std::string& path, std::string location, int status) {
    LoopbackReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    Reply(path, std::move(reply));
}

// The Location is a bare path, so a client resolves it against this same server and every hop it
// follows adds a hit.
void LoopbackHttpServer::RedirectLoop(const std::string& path) { Redirect(path, path); }

void LoopbackHttpServer::Remove(const std::string& path) {
    std::lock_guard lock(mImpl->mutex);
    mImpl->routes.erase(path);
}

int LoopbackHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mImpl->mutex);
    // Uses find, not [], so asking about a path that was never requested adds no entry.
    auto it = mImpl->hits.find(path);
    return it == mImpl->hits.end() ? 0 : it->second;
}

int LoopbackHttpServer::TotalHits() const {
    std::lock_guard lock(mImpl->mutex);
    return mImpl->totalHits;
}

bool LoopbackHttpServer::Sleep(double seconds) const {
    // Out-of-range values are pulled in: -1 waits 0 seconds, 45 waits 30.
    const auto wait = std::chrono::duration<double>(std::clamp(seconds, 0.0, kMaxDelaySeconds));
    std::unique_lock lock(mImpl->mutex);
    // wait_for returns the predicate's value, true once stopping, hence the negation. The
    // predicate also covers spurious wake-ups, and a call made after the stop began returns false
    // at once.
    return !mImpl->wake.wait_for(lock, wait, [this] { return mImpl->stopping; });
}

} // namespace vornask::test
