#pragma once

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What a page background shows, kept up to date with the theme: the palette (the theme's dark
// mode unless `isDarkMode` forces one) and the user's picture, re-chosen whenever the theme's dark
// mode or background settings change (the file of a "file" picture is looked for each time).
class AppBackgroundState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Undefined follows the theme; true or false forces the dark or light palette.
    Q_PROPERTY(QVariant isDarkMode READ isDarkMode WRITE setIsDarkMode NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool picture READ picture NOTIFY changed)
    Q_PROPERTY(QUrl source READ source NOTIFY changed)
    Q_PROPERTY(QColor scaffold READ scaffold NOTIFY changed)
    Q_PROPERTY(QColor veil READ veil NOTIFY changed)
    Q_PROPERTY(QVariantList gradient READ gradient NOTIFY changed)
    Q_PROPERTY(int fadeInMs READ fadeInMs CONSTANT)

public:
    explicit AppBackgroundState(QObject *parent = nullptr);

    QVariant isDarkMode() const { return m_forced; }
    void setIsDarkMode(const QVariant &value);
    bool dark() const;
    bool picture() const { return m_picture; }
    QUrl source() const { return m_source; }
    QColor scaffold() const;
    QColor veil() const;
    QVariantList gradient() const;
    int fadeInMs() const;

    // Chooses the picture again (a page rebuild).
    Q_INVOKABLE void refresh();

    // Paints, on a worker thread, the gradient and the pattern that a page background of `size`
    // draws in the theme as it is now, so that the first page finds them made.
    static void paintAhead(QSizeF size, double devicePixelRatio);

signals:
    void changed();

private:
    QVariant m_forced;
    bool m_picture = false;
    QUrl m_source;
};
