#pragma once

#include <QImage>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The record's disc for Qt Quick's software renderer: its layers drawn once, then shown turned by
// `angle` degrees clockwise as a picture that stands still, turned here at each of the disc's
// steps (each pixel mixed from the four nearest of the picture, as a filtered transform does).
//
// The software renderer draws a turned item through the raster engine's filtered transform at
// every frame, in slices handed to Qt's thread pool, each one a wake-up and a wait: most of what
// the turning record costs there. Turned here, a frame is one pass over the disc on the GUI
// thread, and the renderer copies the picture as it stands.
class TurningDisc : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList layers READ layers WRITE setLayers NOTIFY layersChanged)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY angleChanged)

public:
    explicit TurningDisc(QQuickItem *parent = nullptr);

    QVariantList layers() const { return m_layers; }
    void setLayers(const QVariantList &value);
    double angle() const { return m_angle; }
    void setAngle(double value);

    // The disc's layers drawn unturned on a square of `side` logical pixels, premultiplied.
    static QImage picture(const QVariantList &layers, double side, double devicePixelRatio);

    // A square picture, kept with what its turns need, and turned.
    class Turner
    {
    public:
        Turner() = default;
        explicit Turner(const QImage &picture);
        bool isNull() const { return m_side == 0; }
        // The picture turned by `degrees` clockwise about its centre.
        QImage turned(double degrees);

    private:
        struct Span
        {
            int first; // the row's first pixel within the disc's reach
            int end;
        };
        int m_side = 0;
        // The picture with a transparent border, so that a pixel's four neighbours are always in it.
        QImage m_source;
        std::vector<Span> m_spans;
        // Two pictures in turn: the one shown is not written to.
        QImage m_frames[2];
        int m_next = 0;
    };

signals:
    void layersChanged();
    void angleChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QVariantList m_layers;
    double m_angle = 0;
    Turner m_turner;
    // The look changed: the picture is drawn again before the next frame.
    bool m_lookChanged = true;
    bool m_turned = true;
};
