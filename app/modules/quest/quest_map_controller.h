#pragma once

#include "base/controller/base_controller.h"
#include "modules/quest/models/quest_models.h"
#include "quest_map_layout.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantMap>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QuestDataManager;
class QuestProgressService;

// The quest map: every catalogue level with its state from the progress store (all levels open;
// a level counts as done once it has a progress record or stands in the completed list), the
// automatic scroll to the first level not done, the lesson opened from a node, and the menu's
// unlock-all and reset.
class QuestMapController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(QQmlListProperty<QuestLevelModel> levels READ levelList NOTIFY levelsChanged)
    Q_PROPERTY(int levelCount READ levelCount NOTIFY levelsChanged)
    Q_PROPERTY(bool isScrollInitialized READ isScrollInitialized NOTIFY isScrollInitializedChanged)
    // The map's scroll view, set by the page; an automatic scroll does nothing while it is unset
    // (or gone).
    Q_PROPERTY(QObject *scrollView READ scrollView WRITE setScrollView NOTIFY scrollViewChanged)
    // The vertical step between nodes of the page's layout (110 on phones, 145 on large screens);
    // the automatic scroll after a load moves by it, not by a fixed 110 on every screen, which on a
    // large screen would stop further and further short of the current node.
    Q_PROPERTY(double scrollStep READ scrollStep WRITE setScrollStep NOTIFY scrollViewChanged)

public:
    static constexpr int defaultScrollStep = 110;
    static constexpr int scrollDelayMs = 300;
    static constexpr int scrollDurationMs = 500;

    explicit QuestMapController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    const QList<QuestLevelModel *> &levels() const { return m_levels; }
    QQmlListProperty<QuestLevelModel> levelList() { return {this, &m_levels}; }
    int levelCount() const { return int(m_levels.size()); }
    bool isScrollInitialized() const { return m_isScrollInitialized; }
    QObject *scrollView() const { return m_scrollView; }
    void setScrollView(QObject *view);
    double scrollStep() const { return m_scrollStep; }
    void setScrollStep(double step);
    QuestProgressService *progressService() const { return m_progressService; }
    // The catalogue the levels come from: the run's one by default (tests give their own before
    // onInit).
    void setCatalogue(QuestDataManager *catalogue) { m_catalogue = catalogue; }

    Q_INVOKABLE void refreshLevels();
    // Opens the lesson of `level` and reloads the map once its route has closed.
    void startLevel(QuestLevelModel *level);
    // The node at `index` was tapped.
    Q_INVOKABLE void openLevel(int index);
    Q_INVOKABLE void resetAllProgress();
    Q_INVOKABLE void unlockAllLevels();

    // The first level not done; the last one when all are; none without levels.
    std::optional<int> getCurrentLevelIndex() const;
    // The same for QML: −1 for none.
    Q_INVOKABLE int currentLevelIndex() const { return getCurrentLevelIndex().value_or(-1); }
    // After 300 ms, when the scroll view is there: asks the page (scrollRequested) to move to
    // index × step (never below 0); a step of 0 is the layout's `scrollStep` as it is then (a load
    // that runs before the page is built scrolls by the page's step once it is there).
    Q_INVOKABLE void scrollToCurrentLevel(double step);
    Q_INVOKABLE void markScrollInitialized();
    // The learner scrolls the map: an automatic scroll still waiting for its 300 ms is
    // dropped, so that it does not take the map back from where the learner is taking it.
    Q_INVOKABLE void cancelPendingScroll();

    // The map's geometry at a screen class, available width and level count (see QuestMapLayout):
    // {nodeSize, step, centerX, amplitude, contentWidth, sidePadding, bottomPadding, contentHeight}.
    Q_INVOKABLE QVariantMap mapLayout(bool large, double width, int count) const;
    Q_INVOKABLE QPointF nodeOrigin(int index, bool large, double width) const;

signals:
    void levelsChanged();
    void isScrollInitializedChanged();
    void scrollViewChanged();
    // The page animates its scroll view to `offset` over `durationMs` with an ease-in-out curve.
    void scrollRequested(int index, double offset, int durationMs);
    // A lesson route closed and the map was reloaded.
    void returnedFromLevel();

private:
    void _loadLevels();
    void _scrollToCurrentLevel() { scrollToCurrentLevel(0); }

    QList<QuestLevelModel *> m_levels;
    QuestDataManager *m_catalogue = nullptr;
    QuestProgressService *m_progressService = nullptr;
    QPointer<QObject> m_scrollView;
    // The automatic scrolls requested and still waiting.
    std::vector<zf::TimerHandle> m_pendingScrolls;
    double m_scrollStep = defaultScrollStep;
    bool m_isScrollInitialized = false;
};
