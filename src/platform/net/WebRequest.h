#pragma once
// WebRequest: one GET made by WebClient, in flight or done. Read it on the main thread;
// it changes only inside WebClient::Poll (or as its client is destroyed). Once done it
// never changes again.
//
// A request is a network error when it could not be made or did not end well: a link
// that is not http or https, no answer, a time-out (10 s by default), a redirect loop, a
// body over its limit (64 KiB text, 4 MiB image), an answer whose status is not 2xx, an
// image body that does not decode, or a client destroyed before the end. The status
// code is recorded whenever the server answered (the last answer, after redirects). A
// failed request keeps no body: its text is empty and its texture null.
#include <memory>
#include <string>
#include <utility>

namespace vornask {

class Texture;

enum class WebBodyKind { Text, Image };

class WebRequest {
public:
    WebRequest(std::string url, WebBodyKind kind) : mUrl(std::move(url)), mKind(kind) {}

    const std::string& Url() const { return mUrl; }
    WebBodyKind Kind() const { return mKind; }
    bool IsDone() const { return mDone; }
    bool IsNetworkError() const { return mNetworkError; }
    long StatusCode() const { return mStatus; }           // 0 until (or unless) a server answered
    const std::string& Text() const { return mText; }     // the body of a text request that succeeded
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; } // image requests: null unless decoded
    const std::string& Error() const { return mError; }   // why it failed, for the log; empty on success

    // Used by WebClient when the transfer ends. The first call wins; a network error
    // drops the body.
    void Finish(long status, bool networkError, std::string error);
    std::string& MutableText() { return mText; }
    void SetTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }

private:
    std::string mUrl;
    WebBodyKind mKind;
    bool mDone = false;
    bool mNetworkError = false;
    long mStatus = 0;
    std::string mText;
    std::shared_ptr<Texture> mTexture;
    std::string mError;
};

} // namespace vornask
