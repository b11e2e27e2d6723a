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
    Q_PROPERTY(QVariant isDarkMode READ isDarkMode WRITE setIsDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(bool picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(QColor scaffold READ scaffold NOTIFY scaffoldChanged)
    Q_PROPERTY(QColor veil READ veil NOTIFY veilChanged)
    Q_PROPERTY(QVariantList gradient READ gradient NOTIFY gradientChanged)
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
    void isDarkModeChanged();
    void darkChanged();
    void pictureChanged();
    void sourceChanged();
    void scaffoldChanged();
    void veilChanged();
    void gradientChanged();

private:
    // The palette as its properties last told it.
    struct Palette
    {
        bool dark = false;
        QColor scaffold;
        QColor veil;
        QVariantList gradient;
    };
    Palette palette() const;
    // Tells each palette property that differs from what was last told.
    void retell();

    QVariant m_forced;
    Palette m_palette;
    bool m_picture = false;
    QUrl m_source;
};
