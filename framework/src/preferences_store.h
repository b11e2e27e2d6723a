#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zf {

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

// The kind of value a key holds. A key holds exactly one value of one kind; writing another kind
// under the key replaces it.
enum class PrefKind { absent, text, boolean, integer, real, textList };

using PrefValue = std::variant<QString, bool, qint64, double, QStringList>;

// The application's typed key-value store: one JSON file that is read once when the store opens,
// answered from memory afterwards, and rewritten atomically (QSaveFile) after writes. Writes made
// in the same turn of the event loop are saved together; each write's task answers whether the
// save that carried it reached the disk. Reads see a write at once, before it is saved.
//
// A file that cannot be read or parsed is never overwritten: it is renamed beside itself with a
// time-stamped suffix, reported (status(), lastError(), a warning in "zorkamo.preferences"), and
// the store starts empty. If it cannot even be moved aside, the store stays empty and refuses to
// save, so the file is left as it was.
class PreferencesStore : public QObject
{
    Q_OBJECT
public:
    enum class Status {
        ok,          // the file was loaded, or there was none yet
        recovered,   // the file was unreadable and has been moved to setAsidePath()
        readOnly,    // the file was unreadable and could not be moved aside; writes answer false
    };

    // Opens the store kept in `path` (loads it at once). An empty path gives a store that keeps
    // values in memory and answers false to every write.
    explicit PreferencesStore(const QString &path, QObject *parent = nullptr);
    ~PreferencesStore() override;

    // The process-wide store in the support folder ("preferences.json"), opened on first use.
    static QCoro::Task<std::shared_ptr<PreferencesStore>> shared();
    // Forgets the process-wide store so the next shared() opens it again (tests that change the
    // folders' root).
    static void resetShared();

    QString path() const { return m_path; }
    Status status() const { return m_status; }
    // The last problem met (an unusable file at open, a failed save); empty when none.
    QString lastError() const { return m_lastError; }
    // Where the unreadable file was moved, empty unless status() is recovered.
    QString setAsidePath() const { return m_setAsidePath; }

    PrefKind kind(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    std::optional<PrefValue> value(const QString &key) const;

    // Typed reads: the value when the key holds one of that kind, otherwise nothing (check kind()
    // to tell an absent key from one of another kind).
    std::optional<QString> text(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> real(const QString &key) const;
    std::optional<QStringList> textList(const QString &key) const;

    // Writes; each task answers true once the value is on disk, false when the save failed (the
    // value stays in memory and goes out with the next successful save).
    QCoro::Task<bool> setValue(const QString &key, PrefValue value);
    QCoro::Task<bool> remove(const QString &key);
    QCoro::Task<bool> clear();

private:
    struct SaveBatch
    {
        bool done = false;
        bool ok = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    // Holds a plain pointer: the awaiting frame keeps the batch alive, and g++ 12 may destroy a
    // temporary awaiter of a co_await twice, which would release a shared pointer once too often.
    struct BatchAwaiter
    {
        SaveBatch *batch;
        bool await_ready() const noexcept { return batch->done; }
        void await_suspend(std::coroutine_handle<> handle) const { batch->waiters.push_back(handle); }
        bool await_resume() const noexcept { return batch->ok; }
    };

    void load();
    void setAside(const QString &reason);
    std::shared_ptr<SaveBatch> scheduleSave();
    void runPendingSave();
    bool save();
    static QCoro::Task<bool> awaitBatch(std::shared_ptr<SaveBatch> batch);
    static QCoro::Task<bool> alreadySaved();
    // True while the file holds exactly the values in memory and no save is waiting.
    bool fileMatches() const;

    QString m_path;
    Status m_status = Status::ok;
    QString m_lastError;
    QString m_setAsidePath;
    QHash<QString, PrefValue> m_values;
    std::shared_ptr<SaveBatch> m_pending;
    // The file was read whole or the last save succeeded, and nothing changed since but through
    // a save that is pending.
    bool m_savedAsInMemory = false;
};

} // namespace zf
