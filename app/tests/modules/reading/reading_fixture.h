#pragma once

#include "feature_test.h"

#include "modules/reading/api/reading_api.h"
#include "modules/reading/services/article_service.h"

#include "backend_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

// The reading tests: the stand-in's article endpoints answer at once, and the article service's
// network probe can be turned off.
class ReadingTest : public zt::FeatureTest
{
protected:
    explicit ReadingTest(QSize pageSize = QSize(420, 760)) : zt::FeatureTest(pageSize) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        backend.setReplyDelay(ReadingApi::pagePath, std::chrono::milliseconds(0));
        backend.setReplyDelay(ReadingApi::searchPath, std::chrono::milliseconds(0));
    }

    void setNetworkUp(bool up)
    {
        ArticleService::instance().setProbe([up]() -> QCoro::Task<bool> { co_return up; });
    }

    // A page reply of `count` articles ("x1", "x2", ...) with `total` as the list's total.
    static QByteArray pageOf(int count, int total, const QString &prefix = QStringLiteral("x"))
    {
        QJsonArray records;
        for (int i = 1; i <= count; ++i)
            records.append(QJsonObject{{"articleId", prefix + QString::number(i)},
                                       {"title", QStringLiteral("Статья %1").arg(i)},
                                       {"content", QStringLiteral("Текст статьи.")},
                                       {"category", "news"},
                                       {"level", "beginner"},
                                       {"createdAt", "2026-11-01T10:00:00"}});
        const QJsonObject data{{"records", records}, {"total", total}, {"current", 1}, {"size", 30},
                               {"pages", (total + 29) / 30}};
        return QJsonDocument(QJsonObject{{"success", true}, {"code", 2000}, {"message", "ok"}, {"data", data}})
            .toJson(QJsonDocument::Compact);
    }

    // The published articles of the stand-in's data file.
    static QJsonArray storedArticles() { return zt::BackendData::json(QStringLiteral("articles/articles.json")).toArray(); }
};
