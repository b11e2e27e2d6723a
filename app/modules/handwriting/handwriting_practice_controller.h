#pragma once

#include "handwriting_palette.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "container.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QQuickItem;

namespace zf {
class Binding;
}

using Stroke = QList<QPointF>;

// The tracing canvas: the example phrase, the strokes with their undo and redo, the one brush all
// strokes are drawn with, the reference grid, and sharing the drawing as a picture. Nothing is
// kept after the route is left.
class HandwritingPracticeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString practiceText READ practiceText NOTIFY practiceTextChanged)
    Q_PROPERTY(int practiceIndex READ practiceIndex NOTIFY practiceTextChanged)
    Q_PROPERTY(QString practiceFont READ practiceFont CONSTANT)
    // The family to draw the phrase in.
    Q_PROPERTY(QString practiceFamily READ practiceFamily CONSTANT)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY drawingChanged)
    Q_PROPERTY(int redoCount READ redoCount NOTIFY drawingChanged)
    Q_PROPERTY(double brushSize READ brushSize NOTIFY brushChanged)
    Q_PROPERTY(QColor brushColor READ brushColor NOTIFY brushChanged)
    Q_PROPERTY(double brushOpacity READ brushOpacity NOTIFY brushChanged)
    // The brush swatches: colour.
    Q_PROPERTY(QAbstractItemModel *brushColors READ brushColorModel CONSTANT)
    Q_PROPERTY(bool showGrid READ showGrid NOTIFY gridChanged)
    Q_PROPERTY(double gridSize READ gridSize NOTIFY gridChanged)
    Q_PROPERTY(QColor canvasColor READ canvasColor CONSTANT)
    // "3 pt", "100 %"
    Q_PROPERTY(QString brushSizeLabel READ brushSizeLabel NOTIFY brushChanged)
    Q_PROPERTY(QString opacityLabel READ opacityLabel NOTIFY brushChanged)

public:
    static inline const QString tag = QStringLiteral("HandwritingPracticeController");
    static inline const QString defaultFont = QStringLiteral("MarckScript");
    static constexpr double minBrushSize = 1, maxBrushSize = 20;
    static constexpr double minOpacity = 0.1, maxOpacity = 1.0;
    static constexpr double minGridSize = 10, maxGridSize = 50;

    HandwritingPracticeController();
    ~HandwritingPracticeController() override;

    void onInit() override;

    static const QStringList &practiceTexts();
    static const QList<QColor> &brushColors();

    QString practiceText() const { return m_practiceText; }
    int practiceIndex() const { return m_practiceIndex; }
    QString practiceFont() const { return defaultFont; }
    QString practiceFamily() const;
    const QList<Stroke> &strokes() const { return m_strokes; }
    const Stroke &currentStroke() const { return m_currentStroke; }
    const QList<Stroke> &redoStack() const { return m_redoStack; }
    int strokeCount() const { return int(m_strokes.size()); }
    int redoCount() const { return int(m_redoStack.size()); }
    double brushSize() const { return m_brushSize; }
    QColor brushColor() const { return m_brushColor; }
    double brushOpacity() const { return m_brushOpacity; }
    QVariantList brushColorList() const;
    QAbstractItemModel *brushColorModel() { return &m_brushColorModel; }
    bool showGrid() const { return m_showGrid; }
    double gridSize() const { return m_gridSize; }
    QColor canvasColor() const { return handwriting_palette::color(QStringLiteral("canvas")); }
    QString brushSizeLabel() const;
    QString opacityLabel() const;

    Q_INVOKABLE void startStroke(QPointF point);
    Q_INVOKABLE void updateStroke(QPointF point);
    Q_INVOKABLE void endStroke();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void clearCanvas();
    Q_INVOKABLE void nextPracticeText();
    void toggleGrid(std::optional<bool> value = std::nullopt);
    Q_INVOKABLE void flipGrid() { toggleGrid(); }
    Q_INVOKABLE void changeGridSize(double size);
    Q_INVOKABLE void changeBrushSize(double size);
    Q_INVOKABLE void changeBrushOpacity(double opacity);
    Q_INVOKABLE void changeBrushColor(const QColor &color);
    // The brush every stroke is drawn with: the colour at the brush opacity, the brush size, round
    // caps and joins.
    QPen currentBrush() const;

    // Shares the drawing surface `canvas` (background, grid and strokes) as a PNG at three times
    // its size.
    QCoro::Task<void> sharePractice(QQuickItem *canvas);
    Q_INVOKABLE void share(QQuickItem *canvas) { sharePractice(canvas); }

signals:
    void practiceTextChanged();
    void drawingChanged();
    void brushChanged();
    void gridChanged();

private:
    bool m_sharing = false;
    QString m_practiceText;
    int m_practiceIndex = 0;
    QList<Stroke> m_strokes;
    Stroke m_currentStroke;
    QList<Stroke> m_redoStack;
    double m_brushSize = 3;
    QColor m_brushColor = handwriting_palette::color(QStringLiteral("inkSlate"));
    VariantListModel m_brushColorModel{{"colour"}};
    double m_brushOpacity = 1.0;
    bool m_showGrid = false;
    double m_gridSize = 20;
};

// The binding of "/handwriting/practice": the controller, lazily.
std::shared_ptr<zf::Binding> handwritingPracticeBinding();
