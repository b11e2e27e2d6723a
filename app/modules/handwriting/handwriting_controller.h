#pragma once

#include "handwriting_drawing.h"
#include "handwriting_palette.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "container.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QQuickItem;

namespace zf {
class Binding;
}

// The pictures both handwriting pages share: the item rendered at three times its logical size,
// written as PNG to a file of its own in the temporary folder and offered through the share sheet.
class HandwritingPicture
{
public:
    static constexpr qreal pixelRatio = 3.0;
    static constexpr std::chrono::milliseconds settle{100};

    // `item` at three times its size; throws std::runtime_error when it cannot be rendered.
    static QCoro::Task<QImage> render(QQuickItem *item);
    // Writes `image` as "<prefix><ms since the epoch>.png" into the temporary folder. The file is
    // created new (an existing name, a planted link among them, is never opened); throws on failure.
    static QString write(const QImage &image, const QString &prefix);
    // Offers the one file; the picture stays in the temporary folder afterwards.
    static QCoro::Task<void> share(QString path, QString subject, QString text, QString tag, QString failure,
                                   QString success);
};

// The converter: the text, its face, size and ink, and the paper it is set on; exports the text
// alone as a picture. Nothing is kept after the route is left.
class HandwritingController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(QString selectedFont READ selectedFont NOTIFY styleChanged)
    Q_PROPERTY(QStringList availableFonts READ availableFonts CONSTANT)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY styleChanged)
    Q_PROPERTY(QColor fontColor READ fontColor NOTIFY styleChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY paperChanged)
    Q_PROPERTY(double lineHeight READ lineHeight CONSTANT)
    Q_PROPERTY(double letterSpacing READ letterSpacing CONSTANT)
    Q_PROPERTY(double paperPadding READ paperPadding CONSTANT)
    Q_PROPERTY(int paperStyle READ paperStyleValue NOTIFY paperChanged)
    // The swatches of the papers and of the inks: colour.
    Q_PROPERTY(QAbstractItemModel *backgroundColors READ backgroundColorModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *fontColors READ fontColorModel CONSTANT)
    // The text style: family, pixel size and letter spacing (the colour and line height are
    // properties of their own).
    Q_PROPERTY(QFont currentTextStyle READ currentTextStyle NOTIFY styleChanged)
    // "24 px"
    Q_PROPERTY(QString fontSizeLabel READ fontSizeLabel NOTIFY styleChanged)
    // style, title, icon in the picker's order.
    Q_PROPERTY(QAbstractItemModel *paperStyles READ paperStyleModel CONSTANT)

public:
    static inline const QString tag = QStringLiteral("HandwritingController");
    static constexpr double minFontSize = 12, maxFontSize = 48;

    HandwritingController();

    void onInit() override;
    void onClose() override;

    static QString defaultText();
    static const QList<QColor> &paperColors();
    static const QList<QColor> &inkColors();
    // The family to ask for under a bundle name ("MarckScript").
    Q_INVOKABLE static QString familyOf(const QString &fontName);

    QString inputText() const { return m_inputText; }
    void setInputText(const QString &text);
    QString selectedFont() const { return m_selectedFont; }
    QStringList availableFonts() const { return {QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")}; }
    double fontSize() const { return m_fontSize; }
    QColor fontColor() const { return m_fontColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    double lineHeight() const { return 1.5; }
    double letterSpacing() const { return 1.0; }
    double paperPadding() const { return 20; }
    PaperStyle paperStyle() const { return m_paperStyle; }
    int paperStyleValue() const { return int(m_paperStyle); }
    QVariantList backgroundColorList() const;
    QVariantList fontColorList() const;
    QAbstractItemModel *backgroundColorModel() { return &m_backgroundColorModel; }
    QAbstractItemModel *fontColorModel() { return &m_fontColorModel; }
    QAbstractItemModel *paperStyleModel() { return &m_paperStyleModel; }
    QFont currentTextStyle() const;
    QString fontSizeLabel() const;
    QVariantList paperStyles() const;

    Q_INVOKABLE void changeFont(const QString &font);
    Q_INVOKABLE void changeFontSize(double size);
    Q_INVOKABLE void changeFontColor(const QColor &color);
    Q_INVOKABLE void changeBackgroundColor(const QColor &color);
    void changePaperStyle(PaperStyle style);
    Q_INVOKABLE void changePaperStyleTo(int style);
    Q_INVOKABLE void clearText();
    Q_INVOKABLE void setDefaultText();

    // The share sheet's text: "我的俄语手写体练习 - " and the first line of the text.
    QString shareText() const;
    // Exports `preview` (the text block alone, on no background) as a PNG at three times its size.
    QCoro::Task<void> shareAsImage(QQuickItem *preview);
    Q_INVOKABLE void share(QQuickItem *preview) { shareAsImage(preview); }

signals:
    void inputTextChanged();
    void styleChanged();
    void paperChanged();

private:
    bool m_sharing = false;
    QString m_inputText;
    QString m_selectedFont = QStringLiteral("MarckScript");
    double m_fontSize = 24;
    QColor m_fontColor = handwriting_palette::color(QStringLiteral("inkSlate"));
    QColor m_backgroundColor = handwriting_palette::color(QStringLiteral("paperWhite"));
    PaperStyle m_paperStyle = PaperStyle::plain;
    VariantListModel m_backgroundColorModel{{"colour"}};
    VariantListModel m_fontColorModel{{"colour"}};
    VariantListModel m_paperStyleModel{{"style", "title", "icon"}};
};

// The fixed colours of the handwriting pages for QML.
class HandwritingStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // Titles and the phrase.
    Q_INVOKABLE static QColor title(bool dark) { return handwriting_palette::color(QStringLiteral("title"), dark); }
    // Hints, labels and idle tools.
    Q_INVOKABLE static QColor muted(bool dark) { return handwriting_palette::color(QStringLiteral("muted"), dark); }
    // The converter's sheets and the canvas frame.
    Q_INVOKABLE static QColor sheet(bool dark) { return handwriting_palette::color(QStringLiteral("sheet"), dark); }
    // The practice page's dialogs and sheets.
    Q_INVOKABLE static QColor dialog(bool dark) { return handwriting_palette::color(QStringLiteral("dialog"), dark); }
    Q_INVOKABLE static QColor danger() { return handwriting_palette::color(QStringLiteral("danger")); }
};

// The binding of "/handwriting": the controller, lazily.
std::shared_ptr<zf::Binding> handwritingBinding();
