#include "content_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype blockBytes = 256 * 1024;

} // namespace

struct ContentDecoder::Stream
{
    enum class Coding { identity, gzip, deflate, unknown };
    Coding coding = Coding::identity;
    QByteArray name;
    z_stream z{};
    bool initialised = false;
    bool inMember = false;   // a compressed stream has begun and not yet ended
    bool raw = false;        // deflate sent without its zlib wrapper
    QByteArray head;         // a deflate body's first byte, until the second tells its form
    bool ended = false;      // a deflate stream ended: nothing may follow it
    qint64 taken = 0;        // compressed bytes read, over every member
    qint64 given = 0;        // decoded bytes made

    bool init(int windowBits)
    {
        if (initialised)
            inflateEnd(&z);
        z = z_stream{};
        initialised = inflateInit2(&z, windowBits) == Z_OK;
        return initialised;
    }
    ~Stream()
    {
        if (initialised)
            inflateEnd(&z);
    }
};

QByteArray ContentDecoder::acceptedEncodings()
{
    return QByteArrayLiteral("gzip, deflate");
}

ContentDecoder::ContentDecoder(const QByteArray &contentEncoding) : m_stream(std::make_unique<Stream>())
{
    const QByteArray name = contentEncoding.trimmed().toLower();
    m_stream->name = name;
    if (name.isEmpty() || name == "identity")
        m_stream->coding = Stream::Coding::identity;
    else if (name == "gzip" || name == "x-gzip")
        m_stream->coding = Stream::Coding::gzip;
    else if (name == "deflate")
        m_stream->coding = Stream::Coding::deflate;
    else
        m_stream->coding = Stream::Coding::unknown;
}

ContentDecoder::~ContentDecoder() = default;

ContentDecoder::Result ContentDecoder::feed(QByteArrayView input, const std::function<bool(QByteArrayView)> &output)
{
    Stream &s = *m_stream;
    if (!m_failure.isEmpty())
        return Result::failed;
    if (input.isEmpty())
        return Result::ok;
    switch (s.coding) {
    case Stream::Coding::identity:
        return output(input) ? Result::ok : Result::stopped;
    case Stream::Coding::unknown:
        m_failure = QStringLiteral("Reply body undecodable: Content-Encoding \"%1\" was not asked for")
                        .arg(QString::fromLatin1(s.name.left(40)));
        return Result::failed;
    default:
        break;
    }
    if (s.ended) {
        m_failure = QStringLiteral("Reply body incomplete: bytes after the end of the compressed stream");
        return Result::failed;
    }
    // A deflate body is zlib-wrapped or raw, told by its first two bytes (a zlib header is a
    // multiple of 31 with method 8): until two have come, the first waits.
    QByteArray joined;
    if (s.coding == Stream::Coding::deflate && !s.initialised) {
        if (s.head.size() + input.size() < 2) {
            s.head.append(input);
            return Result::ok;
        }
        joined = s.head + input.toByteArray();
        s.head.clear();
        input = joined;
        const auto cmf = quint8(input[0]);
        const auto flg = quint8(input[1]);
        s.raw = (cmf & 0x0f) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0;
    }
    // gzip and zlib wrappers are told apart by their header (15 + 32).
    if (!s.initialised && !s.init(s.raw ? -MAX_WBITS : MAX_WBITS + 32)) {
        m_failure = QStringLiteral("Reply body undecodable: the decoder could not start");
        return Result::failed;
    }
    QByteArray block(blockBytes, Qt::Uninitialized);
    const auto *start = reinterpret_cast<const Bytef *>(input.data());
    const auto *next = start;
    qsizetype left = input.size();
    while (left > 0) {
        s.inMember = true;
        s.z.next_in = const_cast<Bytef *>(next);
        s.z.avail_in = uInt(std::min<qsizetype>(left, std::numeric_limits<uInt>::max()));
        s.z.next_out = reinterpret_cast<Bytef *>(block.data());
        s.z.avail_out = uInt(block.size());
        const uInt offered = s.z.avail_in;
        const int ret = inflate(&s.z, Z_NO_FLUSH);
        const qsizetype used = qsizetype(offered - s.z.avail_in);
        const qsizetype produced = block.size() - qsizetype(s.z.avail_out);
        if (ret != Z_OK && ret != Z_STREAM_END) {
            m_failure = QStringLiteral("Reply body incomplete: the compressed stream is damaged");
            return Result::failed;
        }
        next += used;
        left -= used;
        s.taken += used;
        s.given += produced;
        // A bomb: past a few megabytes, a body that unpacks to many times its size.
        if (s.given > bombThreshold && s.given > bombRatio * s.taken) {
            m_failure = QStringLiteral("Reply too large: the compressed body unpacks to more than %1 times its size")
                            .arg(bombRatio);
            m_refused = true;
            return Result::failed;
        }
        // Its opposite: megabytes of empty blocks that unpack to nothing, which no bound on the
        // decoded bytes would ever stop.
        if (s.given == 0 && s.taken > emptyThreshold) {
            m_failure = QStringLiteral("Reply refused: %1 compressed bytes unpack to nothing").arg(s.taken);
            m_refused = true;
            return Result::failed;
        }
        if (produced > 0 && !output(QByteArrayView(block.constData(), produced)))
            return Result::stopped;
        if (ret == Z_STREAM_END) {
            s.inMember = false;
            if (s.coding == Stream::Coding::deflate) {
                s.ended = true;
                if (left > 0) {
                    m_failure = QStringLiteral("Reply body incomplete: bytes after the end of the compressed stream");
                    return Result::failed;
                }
            } else if (inflateReset(&s.z) != Z_OK) {
                // Another gzip member may follow: a body of several is the bytes of each in turn.
                m_failure = QStringLiteral("Reply body undecodable: the decoder could not start");
                return Result::failed;
            }
        }
    }
    return Result::ok;
}

bool ContentDecoder::finish()
{
    if (!m_failure.isEmpty())
        return false;
    if (m_stream->inMember || !m_stream->head.isEmpty()) {
        m_failure = QStringLiteral("Reply body incomplete: the compressed stream stops before its end");
        return false;
    }
    return true;
}

ContentDecoder::Whole ContentDecoder::decodeWhole(const QByteArray &contentEncoding, const QByteArray &body, qint64 bound)
{
    Whole whole;
    ContentDecoder decoder(contentEncoding);
    if (decoder.m_stream->coding == Stream::Coding::identity) {
        whole.bytes = body;
        return whole;
    }
    const Result result = decoder.feed(body, [&](QByteArrayView block) {
        if (whole.bytes.size() + block.size() > bound) {
            whole.tooLarge = true;
            return false;
        }
        whole.bytes.append(block);
        return true;
    });
    if (result == Result::failed || (result == Result::ok && !decoder.finish()))
        whole.failure = decoder.failure();
    whole.refused = whole.tooLarge || decoder.refused();
    return whole;
}
