#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

#include "clock.h"

class QQuickItemGrabResult;

// The frosted glass's blur where the renderer runs no shaders (Qt Quick's software renderer):
// what `backdrop` draws, blurred on the CPU by a Gaussian of `sigma` (0: as it is), the part under
// this item (`region`, the item's box in the backdrop's coordinates) cut to a rounded rectangle of
// `radius`.
// A painted backdrop (a page's gradient, any CachedPaintItem) is blurred once for each of its
// looks and sizes and kept for the process. Any other item (a page's content) is taken as it
// draws when the blur shows, when its size changes, and once the window has drawn nothing for
// `settleMs` after a frame (what it draws may have moved; a frame that only takes a backdrop, its
// own or another's, is none): at rest nothing is taken, and while
// an animation runs anywhere in the window the blur waits for it to end. The blur is made at a
// fraction of the size (a Gaussian of 20 pixels keeps nothing finer than a few pixels) and drawn
// scaled up.
class BlurredBackdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma NOTIFY sigmaChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QRectF region READ region WRITE setRegion NOTIFY regionChanged)
    // True while the blurred picture drawn is that of the backdrop as last taken: drawn, and no
    // new one being made.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // What the item draws: the blurred backdrop under it at the window's pixel ratio (null until ready).
    Q_PROPERTY(QImage picture READ picture NOTIFY pictureChanged)

public:
    // How long the window draws nothing before a backdrop that is not painted is taken again.
    static constexpr qint64 settleMs = 250;

    explicit BlurredBackdrop(QQuickItem *parent = nullptr);
    ~BlurredBackdrop() override;

    QQuickItem *backdrop() const { return m_backdrop; }
    void setBackdrop(QQuickItem *backdrop);
    double sigma() const { return m_sigma; }
    void setSigma(double sigma);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QRectF region() const { return m_region; }
    void setRegion(const QRectF &region);
    bool ready() const;

    QImage picture() const { return m_shown; }
    // Takes a backdrop that is not painted again now, not once the window rests: for content
    // that must show its change at once (a stroke being drawn).
    Q_INVOKABLE void takeAgain();
    // How often a backdrop was blurred rather than taken from the kept ones.
    static int blurCount();

    // The blur of `source` by `sigma` of its own pixels, made at the fraction of its size the
    // blur allows, over the source and the margin its edges blur into: the answer's device pixel
    // ratio says how many of its pixels make one of the source's logical pixels, and its offset
    // where the source's top left corner lies in it.
    static QImage blurred(const QImage &source, double sigma);

signals:
    void backdropChanged();
    void sigmaChanged();
    void radiusChanged();
    void regionChanged();
    void readyChanged();
    void pictureChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool active() const;
    // The backdrop's picture is to be blurred again.
    void invalidateBlur();
    // The part under the item is to be cut again.
    void invalidateShown();
    // The backdrop is an item whose drawing is taken, not a painted picture.
    bool live() const;
    void grabBackdrop();
    // Follows the window's frames while the blur of a live backdrop shows.
    void watchFrames(bool watch);
    void takeAgainAfter(qint64 ms);
    void setShown(const QImage &image);
    // Tells `ready` when it changed.
    void retellReady();

    QPointer<QQuickItem> m_backdrop;
    double m_sigma = 10;
    double m_radius = 0;
    QRectF m_region;
    QImage m_blurred; // the whole backdrop, blurred
    QImage m_shown;   // the part under the item, cut to its shape
    bool m_shownDirty = true;
    qint64 m_nodeImage = 0;
    QSharedPointer<QQuickItemGrabResult> m_grab;
    QImage m_taken; // a live backdrop as last taken
    QMetaObject::Connection m_frames;
    zf::TimerHandle m_settle;
    qint64 m_lastFrameMs = 0;
    int m_ownFrames = 0; // frames to come that the blur itself asked for
    bool m_takeAgain = false; // asked to take it again while a grab was under way
    bool m_toldReady = false;
    QList<QMetaObject::Connection> m_backdropConnections;
};
