#pragma once

#include "marketing_poster_service.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

// The poster dialog's state: its poster, the picture's aspect ratio once known, its size in the
// window, and how it ends: the close button, the barrier, or a click on the picture.
class MarketingPosterDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by MarketingPosterDialogUtils")
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool imageReady READ imageReady NOTIFY imageReadyChanged)
    // The picture's width over its height; 0 until known.
    Q_PROPERTY(double ratio READ ratio NOTIFY ratioChanged)
    Q_PROPERTY(int animationMs READ animationMs CONSTANT)

public:
    static constexpr double fallbackRatio = 16.0 / 9.0;

    explicit MarketingPosterDialogState(MarketingPosterModel poster, QObject *parent = nullptr);

    const MarketingPosterModel &poster() const { return m_poster; }
    QString imageUrl() const;
    QString title() const { return m_poster.title; }
    bool imageReady() const { return m_imageReady; }
    std::optional<double> aspectRatio() const { return m_aspectRatio; }
    double ratio() const { return m_aspectRatio.value_or(0); }
    int animationMs() const { return 300; }

    // The box: 400 x 500 for a tablet in landscape, else 90 % of the width by 60 % of the height;
    // the picture fitted into it by its ratio, the whole box without one.
    static QSizeF dialogSize(QSizeF screen, bool tabletLandscape, std::optional<double> ratio);
    // The same for the window, with `ratio` (0 for none).
    Q_INVOKABLE static QSizeF size(double screenWidth, double screenHeight, double ratio);

    // The picture loaded (its pixel size) or failed.
    Q_INVOKABLE void imageLoaded(int width, int height);
    Q_INVOKABLE void imageFailed(const QString &error);
    Q_INVOKABLE static void logDisplayError(const QString &error);

    // The close button once the exit ran, or the barrier at once.
    Q_INVOKABLE void close();
    // The picture was tapped: logged at once, before the exit runs.
    Q_INVOKABLE static void pictureTapped();
    // The picture was tapped and the exit ran: the dialog closes, then the click is handled.
    Q_INVOKABLE void posterClicked();
    bool isClosed() const { return m_closed; }

    // The overlay entry that shows this dialog.
    QPointer<QQuickItem> entry;

signals:
    void imageReadyChanged();
    void ratioChanged();
    // The dialog left the screen.
    void closed();

private:
    MarketingPosterModel m_poster;
    std::optional<double> m_aspectRatio;
    bool m_imageReady = false;
    bool m_closed = false;
};

class MarketingPosterDialogUtils
{
public:
    static constexpr auto retryDelay = std::chrono::milliseconds(500);
    static constexpr auto clickDelay = std::chrono::milliseconds(100);

    static QCoro::Task<void> showPosterDialog(MarketingPosterModel poster);
    static QCoro::Task<void> _showDialogInternal(MarketingPosterModel poster);
    // The open poster dialog's state, or null (also once it has closed).
    static MarketingPosterDialogState *openDialog();
    // Whether a dialog stands on the screen: a queued dialog or the open poster.
    static bool isAnyDialogOpen();
};
