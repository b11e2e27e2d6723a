#pragma once

#include <QNetworkReply>
#include <QPointer>

#include <memory>
#include <stdexcept>

// The caller abandoned a download (HttpCancelToken::cancel).
class HttpCancelledError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lets the caller of HttpUtils::downloadToFile abandon the transfer under way: cancel() aborts
// the reply at once, no further progress is reported, the call throws HttpCancelledError and the
// destination stays as it was. A token cancelled before the call starts sends nothing. One token
// per transfer.
class HttpCancelToken
{
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // The reply the transfer reads now (each hop of a redirect attaches its own).
    void attach(QNetworkReply *reply) { m_reply = reply; }

private:
    bool m_cancelled = false;
    QPointer<QNetworkReply> m_reply;
};

// Hands `token` to the next HttpUtils::downloadToFile started on this thread while the scope
// lives (the call takes it as it starts, before its first wait):
//
//     HttpCancelScope scope(token);
//     auto transfer = HttpUtils::_instance().downloadToFile(path, target, progress, options);
class HttpCancelScope
{
public:
    explicit HttpCancelScope(std::shared_ptr<HttpCancelToken> token);
    ~HttpCancelScope();
    HttpCancelScope(const HttpCancelScope &) = delete;
    HttpCancelScope &operator=(const HttpCancelScope &) = delete;

    // The token of the innermost scope, once; none outside a scope.
    static std::shared_ptr<HttpCancelToken> take();

private:
    std::shared_ptr<HttpCancelToken> m_previous;
};
