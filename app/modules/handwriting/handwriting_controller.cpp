/*
 * Holds the state of the handwriting converter and exports its preview as a picture. Setters
 * change one value and emit the signal of its group, style or paper, from which the page reads the
 * derived font and labels again. An export runs through three steps in order: render grabs the
 * item, write stores the PNG, share offers the file. The first two throw on failure, and
 * shareAsImage turns that into a toast. As the export suspends several times, it guards against
 * the page and the controller disappearing in between.
 */
#include "handwriting_controller.h"

#include "error_text.h"

#include "base/controller/assign_if_changed.h"

#include "modules/share/share_utils.h"

#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/app_fonts.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "folders.h"
#include "handwriting_pages.h"
#include "router.h"

#include <QBuffer>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickItemGrabResult>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace {

} // namespace

// The picture.

QCoro::Task<QImage> HandwritingPicture::render(QQuickItem *item)
{
    // The checks run before the grab because an item without a window or without an area has
    // nothing to render. They also cover a null item.
    QPointer<QQuickItem> target(item);
    if (!target || !target->window() || target->width() <= 0 || target->height() <= 0)
        throw std::runtime_error("没有可截取的画面");
    // Rounded up so that a fractional size loses no edge: a width of 100.5 gives 301.5 and so 302
    // pixels.
    const QSize size(qCeil(target->width() * pixelRatio), qCeil(target->height() * pixelRatio));
    QSharedPointer<QQuickItemGrabResult> grab = target->grabToImage(size);
    if (!grab)
        throw std::runtime_error("画面截取失败");
    // The local shared pointer keeps the grab result alive while the coroutine is suspended; the
    // image is there only after ready has been emitted.
    co_await qCoro(grab.data(), &QQuickItemGrabResult::ready);
    QImage image = grab->image();
    if (image.isNull())
        throw std::runtime_error("画面截取失败");
    co_return image;
}

QString HandwritingPicture::write(const QImage &image, const QString &prefix)
{
    const QString folder = zf::Folders::temporary();
    if (folder.isEmpty())
        throw std::runtime_error("临时文件夹不可用");
    // The PNG is encoded in memory before the file is created, so a failed encoding leaves no file
    // behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("图片编码失败");
    const QString path = folder + u'/' + prefix + QString::number(zf::Clock::instance().nowMs()) + QStringLiteral(".png");
    QFile file(path);
    // A new file only: a name already there, a link planted under it among them, is refused.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(("图片文件创建失败: " + path).toStdString());
    // A short write or a failed flush counts as failure, and the partial file is removed before
    // throwing so that no truncated picture stays in the folder.
    if (file.write(png) != png.size() || !file.flush()) {
        file.close();
        file.remove();
        throw std::runtime_error(("图片文件写入失败: " + path).toStdString());
    }
    file.close();
    return path;
}

// The strings are taken by value because the coroutine outlives the caller's expression;
// references could dangle after the first suspension. The callbacks copy what they log for the
// same reason. A failure reported through the callback ends in the log only.
QCoro::Task<void> HandwritingPicture::share(QString path, QString subject, QString text, QString tag, QString failure,
                                            QString success)
{
    auto sharing = ShareUtils::shareFiles(
        {path}, [tag, failure](const QString &error) { LogUtils::printLog(tag, failure + error); }, subject, text,
        [tag, success] { LogUtils::printLog(tag, success); });
    co_await sharing;
}

// The converter.

void HandwritingController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(tag, QStringLiteral("onInit"));
}

void HandwritingController::onClose()
{
    LogUtils::printLog(tag, QStringLiteral("onClose"));
    BaseController::onClose();
}

HandwritingController::HandwritingController()
{
    // The rows are filled once, since the choices are fixed and the model properties are declared
    // CONSTANT.
    m_backgroundColorModel.setRows(backgroundColorList());
    m_fontColorModel.setRows(fontColorList());
    m_paperStyleModel.setRows(paperStyles());
}

QString HandwritingController::defaultText()
{
    return QStringLiteral("Привет! Меня зовут Анна.\nЯ изучаю русский язык.\nСегодня прекрасная погода.\n"
                          "Давайте изучать русский вместе!");
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The first entry, paperWhite, is also the paper a new controller starts with.
const QList<QColor> &HandwritingController::paperColors()
{
    static const QList<QColor> colours = handwriting_palette::colors(
        {QStringLiteral("paperWhite"), QStringLiteral("paperCornsilk"), QStringLiteral("paperAliceBlue"),
         QStringLiteral("paperBeige"), QStringLiteral("paperLavender"), QStringLiteral("paperHoneydew")});
    return colours;
}

// Built once like the papers; its first entry, inkSlate, is the starting ink.
const QList<QColor> &HandwritingController::inkColors()
{
    static const QList<QColor> colours = handwriting_palette::colors(
        {QStringLiteral("inkSlate"), QStringLiteral("inkBlack"), QStringLiteral("inkBrown"), QStringLiteral("inkIndigo"),
         QStringLiteral("inkGreen"), QStringLiteral("inkDarkRed")});
    return colours;
}

QString HandwritingController::familyOf(const QString &fontName)
{
    // Registering before the look-up means callers need no font set-up of their own.
    AppFonts::registerBundled();
    return AppFonts::family(fontName);
}

void HandwritingController::setInputText(const QString &text)
{
    assignIfChanged(this, m_inputText, text, &HandwritingController::inputTextChanged);
}

QVariantList HandwritingController::backgroundColorList() const { return handwriting_palette::swatchRows(paperColors()); }

QVariantList HandwritingController::fontColorList() const { return handwriting_palette::swatchRows(inkColors()); }

QFont HandwritingController::currentTextStyle() const
{
    QFont font(familyOf(m_selectedFont));
    // Pixel sizes are whole numbers, so the stored size is rounded: 24.4 gives 24 and 24.6 gives
    // 25.
    font.setPixelSize(qRound(m_fontSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing());
    return font;
}

QString HandwritingController::fontSizeLabel() const { return QString::number(int(m_fontSize)) + QStringLiteral(" px"); }

QVariantList HandwritingController::paperStyles() const
{
    // The "style" numbers are the enum values, because the picker's choice comes back as a number
    // through changePaperStyleTo. Reordering the enum changes both sides together, but the upper
    // bound there must follow a new style.
    return {QVariantMap{{"style", int(PaperStyle::plain)}, {"title", QStringLiteral("空白")}, {"icon", QStringLiteral("crop_portrait")}},
            QVariantMap{{"style", int(PaperStyle::lined)}, {"title", QStringLiteral("横线")}, {"icon", QStringLiteral("format_align_justify")}},
            QVariantMap{{"style", int(PaperStyle::grid)}, {"title", QStringLiteral("网格")}, {"icon", QStringLiteral("grid_on")}},
            QVariantMap{{"style", int(PaperStyle::dotted)}, {"title", QStringLiteral("点状")}, {"icon", QStringLiteral("more_horiz")}}};
}

void HandwritingController::changeFont(const QString &font)
{
    // Returning early on an equal value keeps bindings from being evaluated again for nothing; the
    // other change methods do the same.
    if (font == m_selectedFont)
        return;
    m_selectedFont = font;
    emit styleChanged();
}

void HandwritingController::changeFontSize(double size)
{
    // Clamping comes before the comparison, so at 48 a request for 60 becomes 48 and emits no
    // signal.
    const double clamped = qBound(minFontSize, size, maxFontSize);
    if (clamped == m_fontSize)
        return;
    m_fontSize = clamped;
    emit styleChanged();
}

void HandwritingController::changeFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    emit styleChanged();
}

void HandwritingController::changeBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    // The paper has a signal of its own, so changing it does not make the page rebuild the text
    // font.
    emit paperChanged();
}

void HandwritingController::changePaperStyle(PaperStyle style)
{
    if (style == m_paperStyle)
        return;
    m_paperStyle = style;
    emit paperChanged();
}

// Clamped before the cast so that the value is always a real enumerator: -1 becomes plain and 7
// becomes dotted.
void HandwritingController::changePaperStyleTo(int style) { changePaperStyle(PaperStyle(qBound(0, style, 3))); }

void HandwritingController::clearText() { setInputText(QString()); }

void HandwritingController::setDefaultText() { setInputText(defaultText()); }

QString HandwritingController::shareText() const
{
    // Section 0 is everything before the first line break, or the whole text when there is none.
    // The default text gives "我的俄语手写体练习 - Привет! Меня зовут Анна."; a text that starts with a
    // line break leaves just the prefix.
    return QStringLiteral("我的俄语手写体练习 - ") + m_inputText.section(u'\n', 0, 0);
}

// The invokable share() drops the returned task, so nobody awaits the outcome and rendering or
// file errors must be reported here.
QCoro::Task<void> HandwritingController::shareAsImage(QQuickItem *preview)
{
    if (m_inputText.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先输入要分享的文本"));
        co_return;
    }
    // One share at a time: a tap again while the picture is made or offered would make a second
    // picture and open a second sheet.
    if (m_sharing)
        co_return;
    // Set before the first suspension, so a second tap already finds it. The scope guard clears it
    // on every way out, and its QPointer skips that when the controller is gone.
    m_sharing = true;
    const auto shared = qScopeGuard([self = QPointer<HandwritingController>(this)] {
        if (self)
            self->m_sharing = false;
    });
    // Read before the first suspension, so later typing does not change it and the controller need
    // not exist when it is used.
    const QString text = shareText();
    const QPointer<HandwritingController> self(this);
    QPointer<QQuickItem> target(preview);
    QString path;
    try {
        co_await zf::delay(HandwritingPicture::settle);
        // The page was left meanwhile: there is nothing to share any more, and nothing failed.
        if (!self || (preview && !target))
            co_return;
        // A null preview passes the check above, because only an item that has vanished counts as
        // leaving the page. render then throws for it, and the user sees the error toast.
        auto rendering = HandwritingPicture::render(target);
        const QImage image = co_await rendering;
        path = HandwritingPicture::write(image, QStringLiteral("handwriting_"));
    } catch (...) {
        ToastUtils::showError(QStringLiteral("分享时出现错误: ") + zf::errorText(std::current_exception()));
        co_return;
    }
    // From here on only locals and the static tag are used, so the share sheet can stay open after
    // the controller has been destroyed.
    auto sharing = HandwritingPicture::share(path, QStringLiteral("俄语手写体分享"), text, tag, QStringLiteral("手写体分享失败: "),
                                             QStringLiteral("手写体分享成功"));
    co_await sharing;
}

std::shared_ptr<zf::Binding> handwritingBinding()
{
    // The outer function registers the factory when the binding runs; the inner one makes the
    // controller when it is first asked for.
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<HandwritingController>([] { return std::make_unique<HandwritingController>(); });
    });
}
