#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>

#include <memory>

// A node that shows a picture made anew at each step, with the texture it shows kept here:
// whether an image node deletes the texture it is given for the one before differs between Qt's
// renderers and releases. Drawn with the nearest pixel, at the picture's own size.
struct PictureNode : QSGNode
{
    explicit PictureNode(QQuickWindow *window) : image(window->createImageNode())
    {
        image->setFiltering(QSGTexture::Nearest);
        appendChildNode(image);
    }

    // Shows `picture` from now on.
    void show(QQuickWindow *window, const QImage &picture)
    {
        std::unique_ptr<QSGTexture> next(window->createTextureFromImage(picture));
        image->setTexture(next.get());
        texture = std::move(next);
        image->setSourceRect(QRectF(0, 0, picture.width(), picture.height()));
    }

    QSGImageNode *image;
    std::unique_ptr<QSGTexture> texture;
};
