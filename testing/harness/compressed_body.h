#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include <zlib.h>

namespace zt {

// `data` compressed as one stream for a reply body: gzip (windowBits 31) or zlib-wrapped deflate
// (15). A failure of zlib fails the test that asked.
inline QByteArray compressed(const QByteArray &data, int windowBits)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace zt
