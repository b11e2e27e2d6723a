#pragma once

#include "modules/epub_reader/models/epub_reader_settings.h"
#include "modules/epub_reader/reader/epub_reader_look.h"
#include "modules/epub_reader/services/epub_reader_settings_service.h"

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

class BaseController;

// The reader's settings and the settings panel's operations on them: the sizes while a slider
// moves, the page mode, the word action, the colours and the background picture, the defaults
// again; each stored, and the book laid out anew where the layout depends on it. The page-curl
// mode is not stored: every opening starts sliding or vertical.
class EpubSettingsPanel : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize maxBackgroundSize{1920, 1080};
    static constexpr qint64 maxBackgroundSourcePixels = 40LL * 1000 * 1000;

    // What the panel asks of the reader: whether pages were laid out, a new layout keeping the
    // position, and a new layout from the stored position.
    struct Reader
    {
        std::function<bool()> hasPageSize;
        std::function<QCoro::Task<void>()> repaginateKeepingPosition;
        std::function<void()> layOutAgain;
    };

    // `owner` launches the saves (and is its parent).
    EpubSettingsPanel(BaseController *owner, Reader reader);

    bool isVerticalScroll() const { return m_isVerticalScroll; }
    bool isPageCurl() const { return m_isPageCurl; }
    int clickWordAction() const { return m_clickWordAction; }
    double fontSize() const { return m_fontSize; }
    double lineHeight() const { return m_lineHeight; }
    double pagePadding() const { return m_pagePadding; }
    QColor textColor() const { return m_textColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    const QString &backgroundImagePath() const { return m_backgroundImagePath; }
    // 0 sliding pages, 1 page curl, 2 vertical scrolling.
    int pageMode() const { return m_isVerticalScroll ? 2 : m_isPageCurl ? 1 : 0; }

    void applySettings(const EpubReaderSettings &settings);
    QCoro::Task<void> loadSettings();
    QCoro::Task<void> saveReaderSettings();

    void setFontSizeLive(double value);
    void setLineHeightLive(double value);
    QCoro::Task<void> applyReaderSettingsAndRepaginate(bool showToast);
    void setPageMode(int mode);
    void setClickWordAction(int action);
    void setBackgroundColor(const QColor &colour);
    QCoro::Task<void> resetSettings();
    // The picture chosen in the file dialog: checked, scaled and copied into epub_backgrounds.
    QCoro::Task<void> pickBackgroundImage(QUrl picture);

signals:
    void changed();

private:
    BaseController *m_owner;
    Reader m_reader;
    EpubReaderSettingsService m_service;
    bool m_isVerticalScroll = false;
    bool m_isPageCurl = false;
    int m_clickWordAction = 0;
    double m_fontSize = 16;
    double m_lineHeight = 1.6;
    double m_pagePadding = 20;
    // Until the stored settings load.
    QColor m_textColor = EpubReaderLook::color(QStringLiteral("unloadedText"));
    QColor m_backgroundColor = EpubReaderSettings().backgroundColor();
    QString m_backgroundImagePath;
};
