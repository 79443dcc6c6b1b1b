/*
 * Hands back a shared request at once and fills it in over later Poll calls. A started request
 * sits in `transfers` until curl reports it ended. Complete then finishes it, or passes an image
 * body on to `decodes`, where CollectDecodes finishes it. Between calls an unfinished request is
 * therefore in one of the two containers, and InFlight is their sum. Finish seals a request, so
 * its text or texture has to be in place first.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/WebImageDecoder.h"
#include "platform/services/LinkOpener.h"

// Each request is one curl easy handle inside one multi handle. Poll() calls
// curl_multi_perform (which only moves bytes that are ready, never waits on a socket)
// and then collects the finished transfers with curl_multi_info_read. The body limit is
// enforced twice: an announced Content-Length over it refuses the transfer up front,
// and the write callback aborts as soon as the bytes received pass it, so a body
// without a length (chunked) is never buffered past the limit either.
//
// Decoding an image takes milliseconds, too long for a frame, so a received image body
// is decoded on a thread of its own (std::async); a later Poll picks up the texture and
// only then is the request done. Destroying the client waits for decodes under way
// (bounded by the pixel limit) and ends their requests as closed.

namespace vornask {
namespace {

constexpr const char* kWebProtocols = "http,https";
constexpr const char* kUserAgent = "VornaskDrift";
constexpr long kReceiveBuffer = 64 * 1024; // bytes curl reads at a time: fewer reads a frame

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl could not be initialised");
    });
}

// The floor of 1 matters because curl reads a time-out of 0 as none: 0.0002 s rounds to 0 and
// becomes 1. The ceiling is one day, 86400000 ms, which fits a 32-bit long. NaN and infinity give
// 1.
long Milliseconds(double seconds) {
    const double ms = std::isfinite(seconds) ? std::round(seconds * 1000.0) : 1.0;
    return static_cast<long>(std::clamp(ms, 1.0, 24.0 * 3600.0 * 1000.0));
}

curl_off_t MaxFileSize(std::size_t limit) {
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    return static_cast<curl_off_t>(std::min(limit, largest));
}

std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

} // namespace

// One transfer in flight: the curl handle, the request it fills and the body so far.
struct WebTransfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::string body;
    std::size_t limit = 0; // bytes
    // Tells an abort made by OnBody for size from other write errors, which curl reports with the
    // same code.
    bool overLimit = false;
    // curl writes here through a raw pointer, so the transfer must keep its address while the
    // handle lives; moving its unique_ptr into the map does not move it.
    char curlError[CURL_ERROR_SIZE] = {};

    // curl's write callback: keeps the bytes while they fit under the limit.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<WebTransfer*>(user);
        const std::size_t n = size * count;
        // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 65536
        // and 60000 bytes held, a chunk of 5536 fits and one of 5537 is refused whole.
        if (n > transfer->limit - transfer->body.size()) {
            transfer->overLimit = true;
            return CURL_WRITEFUNC_ERROR; // aborts the transfer
        }
        // An exception must not unwind through curl's C code, so running out of memory becomes a
        // failed write.
        try {
            if (transfer->body.empty()) transfer->ReserveAnnounced();
            transfer->body.append(data, n);
        } catch (const std::bad_alloc&) {
            return CURL_WRITEFUNC_ERROR;
        }
        return n;
    }

    // One allocation for a body whose length was announced (never past the limit).
    void ReserveAnnounced() {
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            body.reserve(std::min(static_cast<std::size_t>(length), limit));
    }
};

// An image body being decoded off the main thread.
struct WebDecode {
    struct Result {
        std::shared_ptr<Texture> texture;
        std::string error;
    };
    std::shared_ptr<WebRequest> request;
    long status = 0;
    std::future<Result> result;
};

struct WebClient::Impl {
    WebClientSettings settings;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<WebTransfer>> transfers;
    std::vector<WebDecode> decodes;
    bool performFailureLogged = false;

    std::shared_ptr<WebRequest> Start(const std::string& url, WebBodyKind kind);
    bool Configure(WebTransfer& transfer, const std::string& url, WebBodyKind kind) const;
    void Complete(CURL* easy, CURLcode result);
    void StartDecode(std::shared_ptr<WebRequest> request, long status, std::string body);
    void CollectDecodes();
    std::string FailureText(const WebTransfer& transfer, CURLcode result) const;
    void Release(WebTransfer& transfer);
};

bool WebClient::Impl::Configure(WebTransfer& transfer, const std::string& url, WebBodyKind kind) const {
    CURL* e = transfer.easy;
    transfer.limit = kind == WebBodyKind::Text ? settings.textLimit : settings.imageLimit;
    const long timeout = Milliseconds(settings.timeoutSeconds);
    // One refused option fails the set-up, so no transfer runs without its protocol or size
    // limits. curl copies the URL but keeps the pointers into `transfer`. The redirect count is
    // floored at 0 because curl reads -1 as unlimited.
    const CURLcode codes[] = {
        curl_easy_setopt(e, CURLOPT_URL, url.c_str()),
        curl_easy_setopt(e, CURLOPT_PRIVATE, &transfer),
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kWebProtocols),
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols),
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::max(settings.maxRedirects, 0L)),
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout),
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout),
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, MaxFileSize(transfer.limit)),
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody),
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer),
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer.curlError),
        curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent),
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBuffer),
    };
    return std::all_of(std::begin(codes), std::end(codes), [](CURLcode c) { return c == CURLE_OK; });
}

// The request is made first so that each refusal below can return it already done, with status 0
// and a reason. On success nothing has been sent yet: Poll moves the bytes.
std::shared_ptr<WebRequest> WebClient::Impl::Start(const std::string& url, WebBodyKind kind) {
    auto request = std::make_shared<WebRequest>(url, kind);
    if (!LinkOpener::IsWebLink(url)) {
        request->Finish(0, true, "only http and https links are fetched");
        return request;
    }
    auto transfer = std::make_unique<WebTransfer>();
    transfer->request = request;
    transfer->easy = multi ? curl_easy_init() : nullptr;
    if (!transfer->easy) {
        request->Finish(0, true, "the web client could not start a transfer");
        return request;
    }
    if (!Configure(*transfer, url, kind) || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        // The handle is not part of the multi handle on this path, so it is only freed, not
        // removed.
        curl_easy_cleanup(transfer->easy);
        request->Finish(0, true, "the web client could not set up the transfer");
        return request;
    }
    CURL* easy = transfer->easy;
    transfers.emplace(easy, std::move(transfer));
    return request;
}

std::string WebClient::Impl::FailureText(const WebTransfer& transfer, CURLcode result) const {
    // Checked ahead of the code, since an abort by the write callback arrives as a general write
    // error.
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        return "the body is over the limit of " + std::to_string(transfer.limit) + " bytes";
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return "no complete answer within " + SecondsText(settings.timeoutSeconds);
    case CURLE_TOO_MANY_REDIRECTS:
        return "more than " + std::to_string(settings.maxRedirects) + " redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "redirected to a link that is not http or https";
    default:
        break;
    }
    std::string text = curl_easy_strerror(result);
    if (transfer.curlError[0]) text += std::string(": ") + transfer.curlError;
    return text;
}

// Order matters: a handle must leave the multi handle before it is cleaned up.
void WebClient::Impl::Release(WebTransfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

// Judges the transport error first, then the status, then the kind. curl counts an answer such as
// 404 as a success, so the range check is what turns it into a failure.
void WebClient::Impl::Complete(CURL* easy, CURLcode result) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    std::unique_ptr<WebTransfer> transfer = std::move(it->second);
    transfers.erase(it);
    long status = 0;
    // Must be read before Release frees the handle; stays 0 when no answer came.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    Release(*transfer);
    WebRequest& request = *transfer->request;
    if (result != CURLE_OK) {
        request.Finish(status, true, FailureText(*transfer, result));
    } else if (status < 200 || status > 299) {
        request.Finish(status, true, "the server answered with status " + std::to_string(status));
    } else if (request.Kind() == WebBodyKind::Text) {
        request.MutableText() = std::move(transfer->body);
        request.Finish(status, false, {});
    } else {
        StartDecode(transfer->request, status, std::move(transfer->body));
    }
}

void WebClient::Impl::StartDecode(std::shared_ptr<WebRequest> request, long status, std::string body) {
    const int maxSide = settings.imageMaxSide;
    auto bytes = std::make_shared<const std::string>(std::move(body));
    // Captures nothing of the client or the request, so the thread shares no changing state with
    // them. The body is held by shared pointer: copying the lambda into async is cheap, and the
    // one left here still works if async throws.
    auto decode = [bytes, maxSide] {
        WebDecode::Result result;
        result.texture = WebImageDecoder::Decode(*bytes, maxSide, result.error);
        return result;
    };
    WebDecode pending{std::move(request), status, {}};
    try {
        // launch::async is required: a deferred task would never report ready to the zero wait in
        // CollectDecodes.
        pending.result = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        // No thread to be had: decode here rather than lose the image.
        std::promise<WebDecode::Result> now;
        // Makes a future that is already ready, so the next Poll finishes this request on the
        // usual path.
        now.set_value(decode());
        pending.result = now.get_future();
    }
    decodes.push_back(std::move(pending));
}

void WebClient::Impl::CollectDecodes() {
    // The index moves on only past an unfinished decode, because erasing entry 1 shifts the old
    // entry 2 into its place.
    for (std::size_t i = 0; i < decodes.size();) {
        WebDecode& pending = decodes[i];
        if (pending.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        WebDecode::Result result = pending.result.get();
        if (result.texture) {
            pending.request->SetTexture(std::move(result.texture));
            pending.request->Finish(pending.status, false, {});
        } else {
            pending.request->Finish(pending.status, true, result.error);
        }
        decodes.erase(decodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

WebClient::WebClient(WebClientSettings settings) : mImpl(std::make_unique<Impl>()) {
    InitCurlOnce();
    mImpl->settings = settings;
    mImpl->multi = curl_multi_init();
    // Later calls still work: Start refuses each request, so `transfers` stays empty and Poll
    // never reaches curl with a null handle.
    if (!mImpl->multi) Log::Error("The web client could not start; web requests will fail");
}

// Easy handles are released first and the multi handle is cleaned up last, as curl requires. A
// decode that is ready but not yet collected also ends as closed, its texture dropped.
WebClient::~WebClient() {
    for (auto& [easy, transfer] : mImpl->transfers) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        mImpl->Release(*transfer);
        transfer->request->Finish(status, true, "the web client closed before the transfer ended");
    }
    mImpl->transfers.clear();
    for (WebDecode& pending : mImpl->decodes) {
        pending.result.wait();
        pending.request->Finish(pending.status, true, "the web client closed before the image was decoded");
    }
    mImpl->decodes.clear();
    if (mImpl->multi) curl_multi_cleanup(mImpl->multi);
}

std::shared_ptr<WebRequest> WebClient::GetText(const std::string& url) { return mImpl->Start(url, WebBodyKind::Text); }

std::shared_ptr<WebRequest> WebClient::GetImage(const std::string& url) { return mImpl->Start(url, WebBodyKind::Image); }

void WebClient::Poll() {
    if (mImpl->transfers.empty() && mImpl->decodes.empty()) return;
    if (!mImpl->decodes.empty()) mImpl->CollectDecodes();
    if (mImpl->transfers.empty()) return;
    int running = 0;
    const CURLMcode code = curl_multi_perform(mImpl->multi, &running);
    if (code != CURLM_OK && !mImpl->performFailureLogged) {
        mImpl->performFailureLogged = true;
        Log::Error("Web transfers stalled: ", curl_multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(mImpl->multi, &queued)) {
        // Complete frees the handle, which invalidates `message`; both values are passed by copy
        // and the message is not touched again.
        if (message->msg == CURLMSG_DONE) mImpl->Complete(message->easy_handle, message->data.result);
    }
}

int WebClient::InFlight() const { return static_cast<int>(mImpl->transfers.size() + mImpl->decodes.size()); }

const WebClientSettings& WebClient::Settings() const { return mImpl->settings; }

} // namespace vornask
