#pragma once

#include <QNetworkReply>
#include <QPointer>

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
