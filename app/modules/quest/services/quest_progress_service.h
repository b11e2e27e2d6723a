#pragma once

#include "modules/quest/models/quest_models.h"

#include "container.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SpService;

// The learner's quest progress on this device: the unlocked level ids, the ids that count as
// completed (opened or passed), and one LevelProgressData per opened or passed id. Loaded from the
// preferences when it is registered; every change writes the affected keys back (not awaited: the
// in-memory state is the truth for the running app). Level ids are matched exactly; two levels
// sharing an id share one entry. UI thread only.
class QuestProgressService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    Q_PROPERTY(QStringList unlockedLevels READ unlockedLevels NOTIFY unlockedLevelsChanged)
    Q_PROPERTY(QStringList completedLevels READ completedLevels NOTIFY completedLevelsChanged)

public:
    static constexpr auto unlockedKey = "quest_unlocked_levels";
    static constexpr auto completedKey = "quest_completed_levels";
    static constexpr auto progressKey = "quest_learning_progress";
    // A stored progress text that could not be read in full is copied here before anything
    // overwrites it.
    static constexpr auto corruptProgressKey = "quest_learning_progress_corrupt";

    using Now = std::function<QDateTime()>;

    // `sp` defaults to the container's SpService; `now` to the framework clock's local time.
    explicit QuestProgressService(SpService *sp = nullptr, Now now = {}, QObject *parent = nullptr);
    ~QuestProgressService() override;

    // The registered instance (throws zf::NotRegistered when none is).
    static QuestProgressService *to();
    // The registered instance, registering (and so loading) one for the rest of the run first when
    // none is registered yet. The map and lesson controllers call this when they start.
    static QuestProgressService *ensureRegistered();

    void onInit() override;

    void loadProgress();
    void saveProgress();

    void markLevelAsVisited(const QString &levelId);
    void completeLevel(const QString &levelId, int score, int correctCount, int totalCount);
    void unlockLevel(const QString &levelId);
    // Unlocks level_1 … level_30.
    void unlockAllLevels();
    void resetAllProgress();

    const QStringList &unlockedLevels() const { return m_unlockedLevels; }
    const QStringList &completedLevels() const { return m_completedLevels; }
    // The ids that have a record, in insertion order.
    const QStringList &progressLevelIds() const { return m_progressOrder; }
    std::optional<LevelProgressData> getLevelProgress(const QString &levelId) const;
    bool isLevelUnlocked(const QString &levelId) const { return m_unlockedLevels.contains(levelId); }
    bool isLevelCompleted(const QString &levelId) const { return m_completedLevels.contains(levelId); }

    // "level_" + (n + 1) for the first "level_<n>" in `levelId`; nullopt when there is none.
    static std::optional<QString> nextLevelId(const QString &levelId);

signals:
    void unlockedLevelsChanged();
    void completedLevelsChanged();
    void levelProgressChanged();

private:
    SpService *sp() const;
    void writeUnlocked();
    void putProgress(const LevelProgressData &record);
    QString progressText() const;
    void setAsideCorruptProgress(const QString &text);

    SpService *m_sp = nullptr;
    Now m_now;
    QStringList m_unlockedLevels;
    QStringList m_completedLevels;
    QStringList m_progressOrder;
    QHash<QString, LevelProgressData> m_levelProgress;
};
