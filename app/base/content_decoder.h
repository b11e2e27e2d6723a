#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// Undoes a reply body's Content-Encoding (gzip or deflate; identity passes through) as the body
// comes in, and knows whether the compressed stream reached its end. The network layer does not
// tell a stream that stops early from a whole one, so the client asks for the encoded body and
// decodes it here.
class ContentDecoder
{
public:
    // The Accept-Encoding every request sends: the codings this class undoes.
    static QByteArray acceptedEncodings();

    // From the reply's Content-Encoding header; an empty value or "identity" passes through.
    explicit ContentDecoder(const QByteArray &contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder &) = delete;
    ContentDecoder &operator=(const ContentDecoder &) = delete;

    enum class Result { ok, stopped, failed };
    // Decodes `input` and hands the decoded bytes to `output` in blocks; `output` answers false to
    // stop. After `failed`, failure() says why.
    Result feed(QByteArrayView input, const std::function<bool(QByteArrayView)> &output);
    // The body as a whole is complete: every compressed stream that began also ended. Sets
    // failure() when not.
    bool finish();
    QString failure() const { return m_failure; }
    // The failure is a bound's (a bomb), not a broken stream: asking again brings the same.
    bool refused() const { return m_refused; }

    // Past this many decoded bytes a body may unpack to at most `bombRatio` times its compressed
    // size, as the network layer holds its own decoding to.
    static constexpr qint64 bombThreshold = 10 * 1024 * 1024;
    static constexpr qint64 bombRatio = 40;
    // Past this many compressed bytes that decoded to nothing at all, a body is refused.
    static constexpr qint64 emptyThreshold = 4 * 1024 * 1024;

    // A whole body decoded at once, over `bound` decoded bytes a failure: `tooLarge` is then set
    // and `bytes` holds no more than the bound. `refused` for either bound, or a bomb.
    struct Whole
    {
        QByteArray bytes;
        QString failure;
        bool tooLarge = false;
        bool refused = false;
    };
    static Whole decodeWhole(const QByteArray &contentEncoding, const QByteArray &body, qint64 bound);

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    QString m_failure;
    bool m_refused = false;
};
