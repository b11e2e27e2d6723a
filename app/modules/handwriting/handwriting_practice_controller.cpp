/*
 * Runs the tracing canvas: points gather in a current stroke, ending it files it in the stroke
 * list, and undo and redo move whole strokes between that list and a redo stack. Strokes hold
 * points without colour or width, so a brush change applies to the entire drawing. Setters clamp
 * their input and signal QML to read again. Sharing is a coroutine that waits, renders the
 * surface, writes an image and offers it, with a flag that keeps a second run out. The bindings
 * and route table at the end connect the pages to their controllers.
 */
#include "handwriting_practice_controller.h"

#include "handwriting_controller.h"
#include "handwriting_drawing.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "handwriting_pages.h"
#include "router.h"

#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>

#include <stdexcept>

namespace {

// The short wait before the picture is taken.
QCoro::Task<void> settled() { co_await zf::delay(HandwritingPicture::settle); }

} // namespace

HandwritingPracticeController::HandwritingPracticeController() { m_brushColorModel.setRows(brushColorList()); }

HandwritingPracticeController::~HandwritingPracticeController() = default;

void HandwritingPracticeController::onInit()
{
    BaseController::onInit();
    m_practiceIndex = 0;
    m_practiceText = practiceTexts().first();
    emit practiceTextChanged();
}

const QStringList &HandwritingPracticeController::practiceTexts()
{
    static const QStringList texts{
        QStringLiteral("Привет"),         QStringLiteral("Спасибо"),
        QStringLiteral("Пожалуйста"),     QStringLiteral("Извините"),
        QStringLiteral("До свидания"),    QStringLiteral("Доброе утро"),
        QStringLiteral("Добрый день"),    QStringLiteral("Добрый вечер"),
        QStringLiteral("Как дела?"),      QStringLiteral("Меня зовут..."),
        QStringLiteral("Я изучаю русский язык"), QStringLiteral("Сегодня хорошая погода"),
        QStringLiteral("Мне нравится читать"),   QStringLiteral("Давайте изучать вместе"),
        QStringLiteral("Русский алфавит"),
    };
    return texts;
}

const QList<QColor> &HandwritingPracticeController::brushColors()
{
    // Resolved once, on the first call; the order of the names is the order of the swatches.
    static const QList<QColor> colours = handwriting_palette::colors(
        {QStringLiteral("inkSlate"), QStringLiteral("inkBlack"), QStringLiteral("inkBrown"), QStringLiteral("inkIndigo"),
         QStringLiteral("inkGreen"), QStringLiteral("inkDarkRed"), QStringLiteral("inkViolet"), QStringLiteral("inkTurquoise")});
    return colours;
}

QString HandwritingPracticeController::practiceFamily() const { return HandwritingController::familyOf(defaultFont); }

QVariantList HandwritingPracticeController::brushColorList() const { return handwriting_palette::swatchRows(brushColors()); }

QString HandwritingPracticeController::brushSizeLabel() const
{
    // The cast drops the fraction, so a size of 3.7 reads "3 pt" while the pen still draws at 3.7.
    return QString::number(int(m_brushSize)) + QStringLiteral(" pt");
}

QString HandwritingPracticeController::opacityLabel() const
{
    // A hair over the value, so that 0.7 (0.69999… in binary) reads 70.
    return QString::number(int(m_brushOpacity * 100 + 1e-9)) + QStringLiteral(" %");
}

void HandwritingPracticeController::startStroke(QPointF point)
{
    // Points left from a stroke that was not ended are dropped here and do not reach the undo
    // history.
    m_currentStroke.clear();
    m_currentStroke.append(point);
    emit drawingChanged();
}

void HandwritingPracticeController::updateStroke(QPointF point)
{
    m_currentStroke.append(point);
    emit drawingChanged();
}

void HandwritingPracticeController::endStroke()
{
    // An end without a start or any points must leave the redo stack alone, so this check comes
    // before it is cleared.
    if (m_currentStroke.isEmpty())
        return;
    m_strokes.append(m_currentStroke);
    // A new stroke starts a new history: strokes undone earlier can no longer be put back on top
    // of it.
    m_redoStack.clear();
    m_currentStroke.clear();
    emit drawingChanged();
}

void HandwritingPracticeController::undo()
{
    if (m_strokes.isEmpty())
        return;
    // The newest stroke goes on top of the redo stack, so redo returns strokes in the reverse
    // order of their undoing. After undoing C and then B, redo brings back B first.
    m_redoStack.append(m_strokes.takeLast());
    emit drawingChanged();
}

void HandwritingPracticeController::redo()
{
    if (m_redoStack.isEmpty())
        return;
    m_strokes.append(m_redoStack.takeLast());
    emit drawingChanged();
}

void HandwritingPracticeController::clearCanvas()
{
    // Clearing a canvas with finished strokes also ends their redo history, and the clear itself
    // cannot be undone. When everything had already been undone, the list is empty and the redo
    // stack is kept: draw two strokes, undo both, clear, and redo can still restore the two.
    if (!m_strokes.isEmpty())
        m_redoStack.clear();
    m_strokes.clear();
    m_currentStroke.clear();
    emit drawingChanged();
}

void HandwritingPracticeController::nextPracticeText()
{
    // The remainder wraps the last phrase to the first: with 15 phrases, index 14 gives 15 % 15 =
    // 0.
    m_practiceIndex = (m_practiceIndex + 1) % int(practiceTexts().size());
    m_practiceText = practiceTexts().at(m_practiceIndex);
    emit practiceTextChanged();
}

void HandwritingPracticeController::toggleGrid(std::optional<bool> value)
{
    m_showGrid = value.value_or(!m_showGrid);
    emit gridChanged();
}

void HandwritingPracticeController::changeGridSize(double size)
{
    // The value is clamped before it is compared, so a slider pushed past its end sends no further
    // signals: 60 becomes 50, and a second 60 changes nothing.
    const double clamped = qBound(minGridSize, size, maxGridSize);
    if (clamped == m_gridSize)
        return;
    m_gridSize = clamped;
    emit gridChanged();
}

void HandwritingPracticeController::changeBrushSize(double size)
{
    const double clamped = qBound(minBrushSize, size, maxBrushSize);
    if (clamped == m_brushSize)
        return;
    m_brushSize = clamped;
    emit brushChanged();
}

void HandwritingPracticeController::changeBrushOpacity(double opacity)
{
    const double clamped = qBound(minOpacity, opacity, maxOpacity);
    if (clamped == m_brushOpacity)
        return;
    m_brushOpacity = clamped;
    emit brushChanged();
}

void HandwritingPracticeController::changeBrushColor(const QColor &color)
{
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    emit brushChanged();
}

QPen HandwritingPracticeController::currentBrush() const
{
    QColor colour = m_brushColor;
    // The brush opacity replaces whatever alpha the chosen colour carried.
    colour.setAlphaF(float(m_brushOpacity));
    QPen pen(colour, m_brushSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A non-cosmetic pen scales with the painter, so lines keep their proportion to the canvas
    // when it is painted at a larger scale.
    pen.setCosmetic(false);
    return pen;
}

QCoro::Task<void> HandwritingPracticeController::sharePractice(QQuickItem *canvas)
{
    // Finished strokes count here; one still under the finger does not.
    if (m_strokes.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("画板为空，无法分享"));
        co_return;
    }
    // One share at a time: a tap again while the picture is made or offered would make a second
    // picture and open a second sheet.
    if (m_sharing)
        co_return;
    m_sharing = true;
    // The guard lowers the flag on every way out, including the early returns and the failures
    // below. The coroutine can outlast the controller, hence the guarded pointer in place of a
    // bare this.
    const auto shared = qScopeGuard([self = QPointer<HandwritingPracticeController>(this)] {
        if (self)
            self->m_sharing = false;
    });
    // The canvas item can be destroyed during the wait, and the guarded pointer then turns null
    // instead of dangling.
    QPointer<QQuickItem> target(canvas);
    QString path;
    QString text;
    try {
        // The page was left meanwhile: there is nothing to share any more, and nothing failed.
        if (!co_await whileAlive(settled()))
            co_return;
        // The phrase and the drawing as they are when the picture is taken.
        text = QStringLiteral("我的俄语手写练习 - ") + m_practiceText;
        QImage image;
        // The drawing surface is painted anew at the picture's size: a grab would enlarge the
        // texture it shows on the screen, at the screen's resolution.
        if (const auto *surface = qobject_cast<DrawingSurface *>(target.data())) {
            image = surface->picture(HandwritingPicture::pixelRatio);
            if (image.isNull())
                throw std::runtime_error("没有可截取的画面");
        } else {
            auto rendering = HandwritingPicture::render(target);
            image = co_await rendering;
        }
        path = HandwritingPicture::write(image, QStringLiteral("handwriting_practice_"));
    } catch (...) {
        // A failure in waiting, rendering or writing ends here, before there is a path to offer.
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
        co_return;
    }
    auto sharing = HandwritingPicture::share(path, QStringLiteral("俄语手写练习分享"), text, tag,
                                             QStringLiteral("手写练习分享失败: "), QStringLiteral("手写练习分享成功"));
    co_await sharing;
}

std::shared_ptr<zf::Binding> handwritingPracticeBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<HandwritingPracticeController>(
            [] { return std::make_unique<HandwritingPracticeController>(); });
    });
}

// The converter and the tracing canvas; each binding registers its controller.
ZORKAMO_FEATURE_ROUTES(handwriting)
{
    return {
        zf::RouteEntry{Routes::handwriting, HandwritingPages::HandwritingPage, {handwritingBinding()},
                       controllerOf<HandwritingController>(), {}},
        zf::RouteEntry{Routes::handwritingPractice, HandwritingPages::HandwritingPracticePage, {handwritingPracticeBinding()},
                       controllerOf<HandwritingPracticeController>(), {}},
    };
}
