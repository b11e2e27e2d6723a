#include "annual_report_pages.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "learning_streak.h"
#include "signed_in_routes.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QRandomGenerator>

#include <memory>
#include <utility>

namespace zt {

namespace {

QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null)
{
    return {{"code", code}, {"message", message}, {"data", data}};
}

// The pictures and the report page, as the fixture files hold them.
void addStaticFile(StandInBackend &backend, const QString &path, const QString &file, const QByteArray &type)
{
    const QByteArray bytes = BackendData::bytes(file);
    backend.addRoute(QStringLiteral("GET"), path, [bytes, type](const RecordedRequest &) { return StandInReply{200, bytes, type}; });
}

// The annual report page of one account and year. The web view that shows it sends no session,
// so the configuration hands out the page's address with a key of its own (random, one per account
// and year); the page answers with that account's figures, without a key with a page that asks
// for a sign-in, and with a key it does not know with one that says the link is old.
class AnnualReportPages
{
public:
    QString keyFor(qint64 userId, int year)
    {
        const std::pair<qint64, int> owner(userId, year);
        for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
            if (it.value() == owner)
                return it.key();
        QString key;
        for (int i = 0; i < 2; ++i)
            key += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        m_owners.insert(key, owner);
        return key;
    }

    StandInReply page(StandInBackend &backend, StandInStore &store, int year, const RecordedRequest &request) const
    {
        const QString key = request.query.queryItemValue(QStringLiteral("key"));
        if (key.isEmpty())
            return StandInReply{200, BackendData::bytes(QStringLiteral("notices/annual_report_signed_out.html")), kType};
        const auto owner = m_owners.constFind(key);
        if (owner == m_owners.cend() || owner->second != year)
            return StandInReply{404, BackendData::bytes(QStringLiteral("notices/annual_report_missing.html")), kType};
        const LearningYear figures = learningYearOf(backend, store, owner->first, year);
        QString hours = QString::number(double(figures.minutes) / 60.0, 'f', 1);
        if (hours.endsWith(QStringLiteral(".0")))
            hours.chop(2);
        const QString lead = figures.days > 0 ? QStringLiteral("这一年，你和俄语一起走过了 %1 天。").arg(figures.days)
                                              : QStringLiteral("这一年还没有学习记录，从今天开始和俄语做朋友吧。");
        QString html = QString::fromUtf8(BackendData::bytes(QStringLiteral("notices/annual_report.html")));
        html.replace(QStringLiteral("{{year}}"), QString::number(year))
            .replace(QStringLiteral("{{lead}}"), lead)
            .replace(QStringLiteral("{{days}}"), QString::number(figures.days))
            .replace(QStringLiteral("{{words}}"), QString::number(figures.words))
            .replace(QStringLiteral("{{hours}}"), hours);
        return StandInReply{200, html.toUtf8(), kType};
    }

private:
    static inline const QByteArray kType = QByteArrayLiteral("text/html; charset=utf-8");
    QHash<QString, std::pair<qint64, int>> m_owners;
};

// One set of report keys per backend, owned by it, so that the banners' link names the same page.
class AnnualReportHolder : public QObject
{
public:
    static inline const QString name = QStringLiteral("zorkamoAnnualReports");
    explicit AnnualReportHolder(StandInBackend &backend) : QObject(&backend) { setObjectName(name); }
    std::shared_ptr<AnnualReportPages> pages = std::make_shared<AnnualReportPages>();
};

std::shared_ptr<AnnualReportPages> reportsOf(StandInBackend &backend)
{
    auto *holder = static_cast<AnnualReportHolder *>(backend.findChild<QObject *>(AnnualReportHolder::name, Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new AnnualReportHolder(backend);
    return holder->pages;
}

void addNoticeRoutes(StandInBackend &backend, StandInStore &store)
{
    auto accounts = std::make_shared<StandInAccounts>(store);

    // One announcement by its id, any status; the reply is the record itself.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/announcements/modelId"), [](const RecordedRequest &request) {
        const QString id = request.jsonBody().value(QStringLiteral("modelId")).toString();
        for (const QJsonValue &record : BackendData::json(QStringLiteral("global/announcements.json")).toArray())
            if (!id.isEmpty() && record[QStringLiteral("modelId")].toString() == id)
                return StandInReply::object(record.toObject());
        return StandInReply{404, QByteArray()};
    });

    for (const char *picture : {"winter-plan.png", "new-book.png", "grammar-map.png"})
        addStaticFile(backend, QStringLiteral("/static/announcements/") + QLatin1String(picture),
                      QStringLiteral("notices/pictures/") + QLatin1String(picture), "image/png");
    addStaticFile(backend, QStringLiteral("/static/marketing/poster.jpg"), QStringLiteral("notices/pictures/poster.jpg"),
                  "image/jpeg");

    // The annual report of the years around now: open to a signed-in user; the configuration
    // also wants the user id of that session. Without them the backend refuses.
    std::shared_ptr<AnnualReportPages> reports = reportsOf(backend);
    for (int year = 2024; year <= 2030; ++year) {
        const QString y = QString::number(year);
        backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/annual-report/available/") + y,
                         [accounts](const RecordedRequest &request) {
                             if (!signedInUser(*accounts, request))
                                 return StandInReply::object(envelope(2001, QStringLiteral("登录已过期")));
                             return StandInReply::object(envelope(2000, QStringLiteral("ok"), true));
                         });
        backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/annual-report/config/") + y,
                         [accounts, reports, year](const RecordedRequest &request) {
                             const std::optional<qint64> user = signedInUser(*accounts, request);
                             if (!user || request.header(QStringLiteral("userid")) != QString::number(*user))
                                 return StandInReply{401, QJsonDocument(envelope(2001, QStringLiteral("登录已过期"))).toJson(QJsonDocument::Compact)};
                             const QJsonObject config{{"year", year},
                                                      {"enabled", true},
                                                      {"reportUrl", request.origin() + QStringLiteral("/static/annual-report/") + QString::number(year)
                                                                        + QStringLiteral(".html?key=") + reports->keyFor(*user, year)},
                                                      {"startTime", QStringLiteral("%1-12-01T00:00:00").arg(year)},
                                                      {"endTime", QStringLiteral("%1-01-31T23:59:59").arg(year + 1)},
                                                      {"description", QStringLiteral("回顾这一年的俄语学习")},
                                                      {"displayLocation", QStringLiteral("both")}};
                             return StandInReply::object(envelope(2000, QStringLiteral("ok"), config));
                         });
        backend.addRoute(QStringLiteral("GET"), QStringLiteral("/static/annual-report/") + y + QStringLiteral(".html"),
                         [&backend, &store, reports, year](const RecordedRequest &request) {
                             return reports->page(backend, store, year, request);
                         });
    }

    // The latest marketing poster, in its envelope; its picture on this backend.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/marketing/posterLatest"), [](const RecordedRequest &) {
        return StandInReply::object(
            BackendData::json(QStringLiteral("notices/posters.json"))[QStringLiteral("enveloped")].toObject());
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/marketing/posterClick"), [](const RecordedRequest &request) {
        const QJsonValue id = request.jsonBody().value(QStringLiteral("posterId"));
        if (!id.isString() || id.toString().isEmpty())
            return StandInReply::object(envelope(4000, QStringLiteral("缺少海报编号")));
        return StandInReply::object(envelope(2000, QStringLiteral("ok"), true));
    });
}

const EndpointRegistry noticesEndpoints{"notices", &addNoticeRoutes};

} // namespace

QString annualReportKeyOf(StandInBackend &backend, qint64 userId, int year) { return reportsOf(backend)->keyFor(userId, year); }

} // namespace zt
