/*
 * Holds the quest state in memory and mirrors it to three preference keys. A change goes to memory
 * first, then out as a signal, then to the store, so listeners already read the new value. Records
 * live in a hash by id, with their order in a separate list; both must hold the same ids, which
 * loading, putProgress and the reset see to. Visiting, completing and resetting save all three
 * keys, while unlocking writes just its own list.
 */
#include "modules/quest/services/quest_progress_service.h"

#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QRegularExpression>

namespace {

const QString kTag = QStringLiteral("QuestProgressService");

void logError(const QString &operation, const QString &message)
{
    LogUtils::printLog(kTag, message, kTag + QLatin1Char('.') + operation, LogLevel::error);
}

// The text of the failure being handled (inside a catch block): any failure, not only the
// standard exceptions, is logged and survived.
QString failureText()
{
    try {
        // Rethrows the exception in flight to sort it by type. With none in flight, a bare throw
        // ends the program, so this may be called from a catch block only.
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

QuestProgressService::QuestProgressService(SpService *sp, Now now, QObject *parent)
    : QObject(parent)
    , m_sp(sp)
    , m_now(std::move(now))
{
    // Calling an empty std::function throws, so the default is filled in here and completeLevel
    // can call m_now unchecked.
    if (!m_now)
        m_now = [] { return zf::Clock::instance().now().toLocalTime(); };
}

QuestProgressService::~QuestProgressService() = default;

QuestProgressService *QuestProgressService::to()
{
    return zf::Container::instance().find<QuestProgressService>();
}

QuestProgressService *QuestProgressService::ensureRegistered()
{
    return zf::Container::instance().putOrFind<QuestProgressService>(
        [] { return std::make_unique<QuestProgressService>(); }, {}, true);
}

void QuestProgressService::onInit()
{
    loadProgress();
}

SpService *QuestProgressService::sp() const
{
    // Looked up at each call rather than kept, so a store registered after this service is still
    // found. The result may be null, and callers test it.
    return m_sp ? m_sp : zf::Container::instance().tryFind<SpService>();
}

std::optional<QString> QuestProgressService::nextLevelId(const QString &levelId)
{
    // The pattern is not anchored, and text around the match is dropped: "level_9" gives
    // "level_10", and "a_level_07_b" gives "level_8".
    static const QRegularExpression pattern(QStringLiteral("level_(\\d+)"));
    const auto match = pattern.match(levelId);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qulonglong number = match.captured(1).toULongLong(&ok);
    // A run of digits too long for 64 bits counts as no number, so there is no next level.
    if (!ok)
        return std::nullopt;
    return QStringLiteral("level_") + QString::number(number + 1);
}

std::optional<LevelProgressData> QuestProgressService::getLevelProgress(const QString &levelId) const
{
    const auto it = m_levelProgress.constFind(levelId);
    if (it == m_levelProgress.constEnd())
        return std::nullopt;
    return *it;
}

void QuestProgressService::loadProgress()
{
    SpService *store = sp();
    if (!store) {
        logError(QStringLiteral("loadProgress"), QStringLiteral("preferences store not registered"));
        return;
    }

    // Each key is read on its own: a key that cannot be read is logged and leaves the others
    // loading, so one bad value never hides the rest of the learner's progress.
    try {
        const QStringList unlocked = store->getList(key(unlockedKey));
        // An empty list is taken as nothing stored yet: level_1 is opened and written at once. The
        // contains test matters when loading runs again and memory already holds it.
        if (!unlocked.isEmpty()) {
            m_unlockedLevels = unlocked;
            m_unlockedLevels.removeDuplicates();
        } else {
            if (!m_unlockedLevels.contains(QStringLiteral("level_1")))
                m_unlockedLevels.append(QStringLiteral("level_1"));
            writeUnlocked();
        }
        emit unlockedLevelsChanged();
    } catch (...) {
        logError(QStringLiteral("loadProgress"), failureText());
        // This fallback stays in memory; the handler itself writes nothing back over a value that
        // could not be read.
        if (!m_unlockedLevels.contains(QStringLiteral("level_1"))) {
            m_unlockedLevels.append(QStringLiteral("level_1"));
            emit unlockedLevelsChanged();
        }
    }

    try {
        const QStringList completed = store->getList(key(completedKey));
        if (!completed.isEmpty()) {
            m_completedLevels = completed;
            m_completedLevels.removeDuplicates();
            emit completedLevelsChanged();
        }
    } catch (...) {
        logError(QStringLiteral("loadProgress"), failureText());
    }

    try {
        const QString text = store->getString(key(progressKey));
        if (!text.isEmpty()) {
            const std::optional<QuestJson> parsed = JsonInput::parse(text.toStdString());
            if (!parsed || !parsed->is_object()) {
                logError(QStringLiteral("loadProgress"), QStringLiteral("stored progress is not a JSON object"));
                setAsideCorruptProgress(text);
            } else {
                const QuestJson &json = *parsed;
                // Cleared only once the text has parsed as an object, so unreadable text leaves
                // the records already in memory alone.
                m_levelProgress.clear();
                m_progressOrder.clear();
                bool damaged = false;
                for (auto it = json.begin(); it != json.end(); ++it) {
                    QString reason;
                    auto record = LevelProgressData::fromJson(it.value(), &reason);
                    if (!record) {
                        damaged = true;
                        logError(QStringLiteral("loadProgress"),
                                 QStringLiteral("skipped record %1: %2").arg(QString::fromStdString(it.key()), reason));
                        // One refused record costs only itself; the loop goes on with the rest.
                        continue;
                    }
                    // The record is filed under its JSON key, not under the levelId inside it, and
                    // progressText writes it back under that same key.
                    const QString id = QString::fromStdString(it.key());
                    if (!m_levelProgress.contains(id))
                        m_progressOrder.append(id);
                    m_levelProgress.insert(id, *record);
                }
                // Copies the whole original text, once, after the loop. The skipped records are no
                // longer in memory, so the next save leaves them out of the main key.
                if (damaged)
                    setAsideCorruptProgress(text);
                emit levelProgressChanged();
            }
        }
    } catch (...) {
        logError(QStringLiteral("loadProgress"), failureText());
    }

    LogUtils::printLog(kTag, QStringLiteral("进度加载完成 - 已解锁: %1, 已完成: %2")
                                 .arg(m_unlockedLevels.size())
                                 .arg(m_completedLevels.size()));
}

void QuestProgressService::setAsideCorruptProgress(const QString &text)
{
    SpService *store = sp();
    if (!store)
        return;
    store->setString(key(corruptProgressKey), text);
}

QString QuestProgressService::progressText() const
{
    // Starting from an object makes empty progress "{}". A default JSON value could be written as
    // null, which loadProgress would reject as not an object.
    QuestJson json = QuestJson::object();
    // Walks the order list because a QHash has no stable order. An id listed here without a record
    // would be written as a default one.
    for (const auto &id : m_progressOrder)
        json[id.toStdString()] = m_levelProgress.value(id).toJson();
    return QString::fromStdString(json.dump());
}

void QuestProgressService::writeUnlocked()
{
    if (SpService *store = sp())
        store->setList(key(unlockedKey), m_unlockedLevels);
}

void QuestProgressService::saveProgress()
{
    SpService *store = sp();
    if (!store) {
        logError(QStringLiteral("saveProgress"), QStringLiteral("preferences store not registered"));
        return;
    }
    // The three writes share one try block, so a failure in one skips those after it; memory is
    // unaffected.
    try {
        store->setList(key(unlockedKey), m_unlockedLevels);
        store->setList(key(completedKey), m_completedLevels);
        store->setString(key(progressKey), progressText());
        LogUtils::printLog(kTag, QStringLiteral("进度已保存"));
    } catch (...) {
        logError(QStringLiteral("saveProgress"), failureText());
    }
}

void QuestProgressService::putProgress(const LevelProgressData &record)
{
    // Has to be tested before the insert, after which the id would be found every time and never
    // reach the order list. A level recorded again keeps its first place.
    if (!m_levelProgress.contains(record.levelId))
        m_progressOrder.append(record.levelId);
    m_levelProgress.insert(record.levelId, record);
    emit levelProgressChanged();
}

void QuestProgressService::markLevelAsVisited(const QString &levelId)
{
    // A level that already has a record keeps it; otherwise reopening a finished lesson would
    // replace its score and attempts with defaults.
    if (m_levelProgress.contains(levelId))
        return;
    LevelProgressData record;
    record.levelId = levelId;
    putProgress(record);
    // The visit alone puts the id in the completed list; the record's own isCompleted is not set
    // here.
    if (!m_completedLevels.contains(levelId)) {
        m_completedLevels.append(levelId);
        emit completedLevelsChanged();
    }
    saveProgress();
    LogUtils::printLog(kTag, QStringLiteral("标记关卡为已访问: ") + levelId);
}

void QuestProgressService::completeLevel(const QString &levelId, int score, int correctCount, int totalCount)
{
    if (!m_completedLevels.contains(levelId)) {
        m_completedLevels.append(levelId);
        emit completedLevelsChanged();
    }
    const QDateTime now = m_now();
    // Read before putProgress replaces the record, or the count would be lost: 2 earlier attempts
    // become 3.
    const int previousAttempts = m_levelProgress.contains(levelId) ? m_levelProgress.value(levelId).attempts : 0;

    // Built afresh, so the record shows the latest run: a score of 60 after one of 90 leaves 60.
    LevelProgressData record;
    record.levelId = levelId;
    record.isCompleted = true;
    record.score = score;
    record.correctCount = correctCount;
    record.totalCount = totalCount;
    record.completedAt = now;
    record.attempts = previousAttempts + 1;
    putProgress(record);

    // Finishing level_3 unlocks level_4. The number is not checked against the catalogue, so the
    // last level unlocks an id that may match no level.
    if (const auto next = nextLevelId(levelId))
        unlockLevel(*next);
    saveProgress();

    // The cast avoids integer division: 7 of 8 gives 87.5, not 0. A total of 0 is logged as 0 %.
    const double accuracy = totalCount > 0 ? double(correctCount) / totalCount * 100.0 : 0.0;
    LogUtils::printLog(kTag, QStringLiteral("完成关卡: %1, 得分: %2, 正确率: %3%")
                                 .arg(levelId)
                                 .arg(score)
                                 .arg(accuracy, 0, 'f', 1));
}

void QuestProgressService::unlockLevel(const QString &levelId)
{
    // Keeps the list free of duplicates and spares a signal and a store write when nothing
    // changes.
    if (m_unlockedLevels.contains(levelId))
        return;
    m_unlockedLevels.append(levelId);
    emit unlockedLevelsChanged();
    writeUnlocked();
    LogUtils::printLog(kTag, QStringLiteral("解锁关卡: ") + levelId);
}

void QuestProgressService::unlockAllLevels()
{
    for (int n = 1; n <= 30; ++n)
        unlockLevel(QStringLiteral("level_") + QString::number(n));
    LogUtils::printLog(kTag, QStringLiteral("已解锁所有30个关卡"));
}

void QuestProgressService::resetAllProgress()
{
    // All four members are reset before the first signal, so a listener to any of them never sees
    // a half-cleared state.
    m_unlockedLevels = {QStringLiteral("level_1")};
    m_completedLevels.clear();
    m_levelProgress.clear();
    m_progressOrder.clear();
    emit unlockedLevelsChanged();
    emit completedLevelsChanged();
    emit levelProgressChanged();
    // Stores level_1, an empty completed list and "{}"; a copy set aside from damaged progress is
    // not touched.
    saveProgress();
    LogUtils::printLog(kTag, QStringLiteral("已重置所有进度"));
}
