#pragma once

#include <QImage>

// Blurs pictures on the CPU, for the places where no shader draws the blur.
class ImageBlur
{
public:
    // A Gaussian blur of `sigma` pixels of `image` in place, approximated by three box blurs each
    // way; what lies outside the image counts as transparent. `image` is premultiplied ARGB32.
    static void gaussian(QImage &image, double sigma);
};
