#include "utils/image_blur.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box-blur pass of `radius` pixels along rows (horizontal) or columns, on premultiplied
// pixels; what lies outside the image counts as transparent. Both directions walk the image a
// row at a time: the column pass keeps a running sum for every column and moves them all down
// together, reading from a copy of the pixels (the rows it drops are already written over).
void boxPass(QImage &image, int radius, bool horizontal)
{
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    // A sum divided by the window's width, as a multiplication: with the reciprocal rounded up to
    // 32 fractional bits the quotient is exact for every sum below 2^32 / window. The largest sum
    // is 255 times the window, so that holds for any window under 4,096 pixels (past it, divide).
    const quint64 window = quint64(2 * radius + 1);
    const quint64 reciprocal = (quint64(1) << 32) / window + 1;
    const bool multiply = window < 4096;
    const auto divided = [reciprocal, window, multiply](long sum) {
        return multiply ? int((quint64(sum) * reciprocal) >> 32) : int(quint64(sum) / window);
    };
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<QRgb *>(bits + y * stride); };
    const auto put = [divided](QRgb &pixel, const long *sum) {
        pixel = qRgba(divided(sum[1]), divided(sum[2]), divided(sum[3]), divided(sum[0]));
    };
    const auto add = [](long *sum, QRgb p, long sign) {
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    if (horizontal) {
        std::vector<QRgb> line(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            QRgb *row = rowAt(y);
            std::copy(row, row + width, line.begin());
            long sum[4] = {0, 0, 0, 0};
            for (int x = 0; x <= std::min(radius, width - 1); ++x)
                add(sum, line[std::size_t(x)], 1);
            for (int x = 0; x < width; ++x) {
                put(row[x], sum);
                if (x - radius >= 0)
                    add(sum, line[std::size_t(x - radius)], -1);
                if (x + radius + 1 < width)
                    add(sum, line[std::size_t(x + radius + 1)], 1);
            }
        }
        return;
    }
    std::vector<QRgb> source(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(rowAt(y), rowAt(y) + width, source.begin() + std::ptrdiff_t(y) * width);
    const auto sourceRow = [&source, width](int y) { return source.data() + std::ptrdiff_t(y) * width; };
    std::vector<long> sums(std::size_t(width) * 4, 0);
    const auto addRow = [&](int y, long sign) {
        const QRgb *from = sourceRow(y);
        for (int x = 0; x < width; ++x)
            add(&sums[std::size_t(x) * 4], from[x], sign);
    };
    for (int y = 0; y <= std::min(radius, height - 1); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        QRgb *row = rowAt(y);
        for (int x = 0; x < width; ++x)
            put(row[x], &sums[std::size_t(x) * 4]);
        if (y - radius >= 0)
            addRow(y - radius, -1);
        if (y + radius + 1 < height)
            addRow(y + radius + 1, 1);
    }
}

} // namespace

void ImageBlur::gaussian(QImage &image, double sigma)
{
    if (sigma <= 0)
        return;
    // Box widths whose three passes give the variance of the Gaussian.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    for (int pass = 0; pass < 3; ++pass) {
        const int size = pass < m ? lower : upper;
        const int radius = (size - 1) / 2;
        boxPass(image, radius, true);
        boxPass(image, radius, false);
    }
}

