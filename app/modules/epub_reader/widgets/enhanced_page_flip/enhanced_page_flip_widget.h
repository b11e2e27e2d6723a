#pragma once

#include "clock.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The page curl's stack (`EnhancedPageFlipWidget.qml` draws it): each page's value from 0 to 1
// (1 flat over the pages after it, 0 turned away), the page on top, and the turns. Only a drag
// towards the next page moves a page; a release springs the page back while it has moved less
// than 5 % of the width, else turns it; a backward release turns back one page. Every turn runs
// linearly for `duration` (the part of it that is left) on the framework clock; a drag or a tap
// that comes while one runs ends it at once, so every gesture moves one page.
class EnhancedPageFlipState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY setUpDone)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY setUpDone)
    Q_PROPERTY(double previousPageThreshold READ previousPageThreshold WRITE setPreviousPageThreshold NOTIFY setUpDone)
    Q_PROPERTY(int valuesVersion READ valuesVersion NOTIFY valuesChanged)
    Q_PROPERTY(bool isTurning READ isTurning NOTIFY valuesChanged)
    Q_PROPERTY(int captureDelay READ captureDelay CONSTANT)

public:
    static constexpr double springBackAbove = 0.95;

    explicit EnhancedPageFlipState(QObject *parent = nullptr);
    ~EnhancedPageFlipState() override;

    int pageCount() const { return int(m_values.size()); }
    int currentIndex() const { return m_currentIndex; }
    int duration() const { return m_duration; }
    void setDuration(int ms) { m_duration = ms; }
    double previousPageThreshold() const { return m_previousPageThreshold; }
    void setPreviousPageThreshold(double threshold) { m_previousPageThreshold = threshold; }
    int valuesVersion() const { return m_valuesVersion; }
    bool isTurning() const { return !m_animations.isEmpty(); }
    // The wait before a moving page's snapshot is taken (ms).
    int captureDelay() const { return 80; }
    std::optional<bool> dragForward() const { return m_dragForward; }

    // A fresh stack of `pageCount` flat pages with `initialIndex` on top; resets the shared values.
    Q_INVOKABLE void setUp(int pageCount, int initialIndex);
    // More pages laid out behind the ones there (flat); the stack is otherwise kept.
    Q_INVOKABLE void setPageCount(int pageCount);
    Q_INVOKABLE double value(int page) const;
    // A drag update: `dx` moved since the last one, on a stack `maxWidth` wide.
    Q_INVOKABLE void turnPage(double dx, double maxWidth);
    // The drag ended.
    Q_INVOKABLE void onDragFinish();
    // A whole turn without a drag (the tap zones, the keys).
    Q_INVOKABLE void turnForward();
    Q_INVOKABLE void turnBackward();
    // A live page is the page view itself: the page on top and the one under it.
    Q_INVOKABLE bool isLive(int page) const;

signals:
    void setUpDone();
    void currentIndexChanged();
    void valuesChanged();
    // A turn completed with `index` on top.
    void pageChanged(int index);

private:
    struct Animation;
    void setValue(int page, double value);
    void animate(int page, double target, std::function<void()> done);
    void tick(int page);
    void nextPage(std::function<void()> done);
    void previousPage(std::function<void()> done);
    void endDrag();
    // Brings every running animation to its end at once, with what waits for it.
    void finishAnimations();

    QList<double> m_values;
    int m_currentIndex = 0;
    int m_duration = 450;
    double m_previousPageThreshold = 0.1;
    std::optional<bool> m_dragForward;
    int m_valuesVersion = 0;
    QHash<int, std::shared_ptr<Animation>> m_animations;
};
