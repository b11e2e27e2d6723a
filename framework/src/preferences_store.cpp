#include "preferences_store.h"

#include "clock.h"
#include "folders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace zf {

Q_LOGGING_CATEGORY(lcPreferences, "zorkamo.preferences")

namespace {

constexpr auto kFormat = "zorkamo-preferences";
constexpr int kVersion = 1;
// A preferences file is a few kilobytes; anything past this is not one.
constexpr qsizetype kMaxFileBytes = 4 * 1024 * 1024;

// File layout: {"format": "zorkamo-preferences", "version": 1,
//               "values": {"<key>": {"kind": "<kind>", "value": <value>}}}
// Integers are written as decimal text so 64-bit values survive JSON's doubles; doubles are
// numbers, or the texts "nan", "inf", "-inf" which JSON cannot hold as numbers.
QString kindName(const PrefValue &value)
{
    switch (value.index()) {
    case 0: return QStringLiteral("text");
    case 1: return QStringLiteral("bool");
    case 2: return QStringLiteral("int");
    case 3: return QStringLiteral("double");
    default: return QStringLiteral("list");
    }
}

QJsonValue encode(const PrefValue &value)
{
    switch (value.index()) {
    case 0: return std::get<QString>(value);
    case 1: return std::get<bool>(value);
    case 2: return QString::number(std::get<qint64>(value));
    case 3: {
        const double d = std::get<double>(value);
        if (std::isnan(d))
            return QStringLiteral("nan");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        return d;
    }
    default: return QJsonArray::fromStringList(std::get<QStringList>(value));
    }
}

std::optional<PrefValue> decode(const QString &kind, const QJsonValue &value)
{
    if (kind == QLatin1String("text") && value.isString())
        return PrefValue(value.toString());
    if (kind == QLatin1String("bool") && value.isBool())
        return PrefValue(value.toBool());
    if (kind == QLatin1String("int") && value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().toLongLong(&ok);
        if (ok)
            return PrefValue(n);
        return std::nullopt;
    }
    if (kind == QLatin1String("double")) {
        if (value.isDouble())
            return PrefValue(value.toDouble());
        const QString s = value.toString();
        if (s == QLatin1String("nan"))
            return PrefValue(std::nan(""));
        if (s == QLatin1String("inf"))
            return PrefValue(INFINITY);
        if (s == QLatin1String("-inf"))
            return PrefValue(-INFINITY);
        return std::nullopt;
    }
    if (kind == QLatin1String("list") && value.isArray()) {
        QStringList list;
        for (const QJsonValue &item : value.toArray()) {
            if (!item.isString())
                return std::nullopt;
            list.append(item.toString());
        }
        return PrefValue(list);
    }
    return std::nullopt;
}

template<typename T>
std::optional<T> typed(const QHash<QString, PrefValue> &values, const QString &key)
{
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        return std::nullopt;
    if (const T *v = std::get_if<T>(&it.value()))
        return *v;
    return std::nullopt;
}

// Reads the whole file at `path` when it is a regular file of at most kMaxFileBytes. Nothing at
// the path gives none with `problem` left empty; anything else unusable gives none and says why.
// Opened without following a symbolic link and without blocking, so a FIFO or a link to a device
// at the path cannot hold up start-up or fill the memory; what it is only shows after opening.
std::optional<QByteArray> readPreferencesFile(const QString &path, QString *problem)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return std::nullopt;
        *problem = error == ELOOP ? QStringLiteral("a symbolic link, not a regular file")
                                  : QStringLiteral("cannot read: %1").arg(qt_error_string(error));
        return std::nullopt;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        *problem = QStringLiteral("cannot read: %1").arg(qt_error_string(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *problem = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    if (info.st_size > kMaxFileBytes) {
        *problem = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
        return std::nullopt;
    }

    // The size is only a hint (a file may grow meanwhile, some report 0): read until the end, but
    // never more than one byte past the limit.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *problem = QStringLiteral("cannot read: %1").arg(qt_error_string(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += n;
        if (filled > kMaxFileBytes) {
            *problem = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
            return std::nullopt;
        }
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
    }
    bytes.resize(filled);
    return bytes;
}

std::shared_ptr<PreferencesStore> &sharedStore()
{
    static std::shared_ptr<PreferencesStore> store;
    return store;
}

} // namespace

PreferencesStore::PreferencesStore(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    load();
}

PreferencesStore::~PreferencesStore()
{
    // Writes still waiting for their save go out now rather than being lost.
    if (m_pending)
        runPendingSave();
}

QCoro::Task<std::shared_ptr<PreferencesStore>> PreferencesStore::shared()
{
    auto &store = sharedStore();
    if (!store) {
        const QString folder = Folders::support();
        if (folder.isEmpty())
            qCWarning(lcPreferences) << "no support folder; preferences are kept for this run only";
        store = std::make_shared<PreferencesStore>(folder.isEmpty() ? QString() : folder + QStringLiteral("/preferences.json"));
    }
    // A copy: `co_return` of the static itself would move out of it.
    std::shared_ptr<PreferencesStore> result = store;
    co_return result;
}

void PreferencesStore::resetShared() { sharedStore().reset(); }

void PreferencesStore::load()
{
    if (m_path.isEmpty()) {
        m_lastError = QStringLiteral("no file for the preferences");
        return;
    }
    QString problem;
    const std::optional<QByteArray> bytes = readPreferencesFile(m_path, &problem);
    if (!bytes) {
        if (!problem.isEmpty())
            setAside(problem);
        return;
    }

    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    if (doc.isNull()) {
        setAside(QStringLiteral("not valid JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
        return;
    }
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(kFormat)
        || root.value(QLatin1String("version")).toInt(-1) != kVersion || !root.value(QLatin1String("values")).isObject()) {
        setAside(QStringLiteral("not a preferences file of this version"));
        return;
    }
    QHash<QString, PrefValue> values;
    const QJsonObject entries = root.value(QLatin1String("values")).toObject();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        auto value = decode(entry.value(QLatin1String("kind")).toString(), entry.value(QLatin1String("value")));
        if (!value) {
            // One bad entry makes the whole file suspect; keeping the rest would drop this entry
            // for good at the next save.
            setAside(QStringLiteral("bad entry \"%1\"").arg(it.key()));
            return;
        }
        values.insert(it.key(), std::move(*value));
    }
    m_values = std::move(values);
    m_savedAsInMemory = true;
}

void PreferencesStore::setAside(const QString &reason)
{
    const QString stamp = Clock::instance().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = m_path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);

    if (QFile::rename(m_path, target)) {
        m_status = Status::recovered;
        m_setAsidePath = target;
        m_lastError = QStringLiteral("%1 (%2); moved to %3").arg(m_path, reason, target);
        qCWarning(lcPreferences).noquote() << "unreadable preferences file" << m_lastError << "- starting empty";
    } else {
        m_status = Status::readOnly;
        m_lastError = QStringLiteral("%1 (%2); could not be moved aside, changes will not be saved").arg(m_path, reason);
        qCWarning(lcPreferences).noquote() << "unreadable preferences file" << m_lastError;
    }
}

PrefKind PreferencesStore::kind(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return PrefKind::absent;
    switch (it.value().index()) {
    case 0: return PrefKind::text;
    case 1: return PrefKind::boolean;
    case 2: return PrefKind::integer;
    case 3: return PrefKind::real;
    default: return PrefKind::textList;
    }
}

std::optional<PrefValue> PreferencesStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<QString> PreferencesStore::text(const QString &key) const { return typed<QString>(m_values, key); }
std::optional<bool> PreferencesStore::boolean(const QString &key) const { return typed<bool>(m_values, key); }
std::optional<qint64> PreferencesStore::integer(const QString &key) const { return typed<qint64>(m_values, key); }
std::optional<double> PreferencesStore::real(const QString &key) const { return typed<double>(m_values, key); }
std::optional<QStringList> PreferencesStore::textList(const QString &key) const { return typed<QStringList>(m_values, key); }

QCoro::Task<bool> PreferencesStore::setValue(const QString &key, PrefValue value)
{
    // Writing back what the file already holds (start-up does it for many settings) costs no save.
    if (const auto it = m_values.constFind(key); it != m_values.constEnd() && it.value() == value && fileMatches())
        return alreadySaved();
    m_values.insert(key, std::move(value));
    return awaitBatch(scheduleSave());
}

QCoro::Task<bool> PreferencesStore::remove(const QString &key)
{
    if (!m_values.contains(key) && fileMatches())
        return alreadySaved();
    m_values.remove(key);
    return awaitBatch(scheduleSave());
}

QCoro::Task<bool> PreferencesStore::clear()
{
    m_values.clear();
    return awaitBatch(scheduleSave());
}

bool PreferencesStore::fileMatches() const { return m_savedAsInMemory && !m_pending; }

QCoro::Task<bool> PreferencesStore::alreadySaved() { co_return true; }

QCoro::Task<bool> PreferencesStore::awaitBatch(std::shared_ptr<SaveBatch> batch)
{
    // `batch` stays in this frame until the save that carries it has answered.
    const bool saved = co_await BatchAwaiter{batch.get()};
    co_return saved;
}

std::shared_ptr<PreferencesStore::SaveBatch> PreferencesStore::scheduleSave()
{
    if (!m_pending) {
        m_pending = std::make_shared<SaveBatch>();
        Clock::instance().microtask([self = QPointer<PreferencesStore>(this)] {
            if (self)
                self->runPendingSave();
        });
    }
    return m_pending;
}

void PreferencesStore::runPendingSave()
{
    auto batch = std::move(m_pending);
    m_pending.reset();
    if (!batch)
        return;
    batch->ok = save();
    m_savedAsInMemory = batch->ok;
    batch->done = true;
    const auto waiters = std::move(batch->waiters);
    for (auto handle : waiters)
        handle.resume();
}

bool PreferencesStore::save()
{
    if (m_path.isEmpty() || m_status == Status::readOnly)
        return false;

    // QJsonObject keeps its keys sorted, so an insert in hash order moves every key after it:
    // quadratic in the number of entries. Inserted in their sorted order, each one is appended.
    std::vector<QHash<QString, PrefValue>::const_iterator> entries;
    entries.reserve(size_t(m_values.size()));
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        entries.push_back(it);
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.key() < b.key(); });
    QJsonObject values;
    for (const auto &entry : entries)
        values.insert(entry.key(), QJsonObject{{QStringLiteral("kind"), kindName(entry.value())},
                                               {QStringLiteral("value"), encode(entry.value())}});
    const QJsonObject root{{QStringLiteral("format"), QLatin1String(kFormat)},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("values"), values}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // A file the next start would refuse to read is not written: the one on disk stays loadable.
    if (bytes.size() > kMaxFileBytes) {
        m_lastError = QStringLiteral("%1: not saved: %2 bytes is more than the %3 a preferences file may have")
                          .arg(m_path)
                          .arg(bytes.size())
                          .arg(kMaxFileBytes);
        qCWarning(lcPreferences).noquote() << m_lastError;
        return false;
    }

    // Unbuffered: a buffered QSaveFile reports success for a write the disk cut short (file size
    // limit, full disk) and commits the truncated file; written directly, the short count shows.
    QSaveFile file(m_path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_lastError = QStringLiteral("%1: save failed: %2").arg(m_path, file.errorString());
        qCWarning(lcPreferences).noquote() << m_lastError;
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace zf
