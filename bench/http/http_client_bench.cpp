// Compares one JSON GET through HttpUtils (hooks, headers, masked log line, envelope-ready
// decoding) with the same GET made on a bare QNetworkAccessManager, against the stand-in backend.
#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "folders.h"
#include "stand_in_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

zt::StandInBackend *g_backend = nullptr;

QCoro::Task<void> viaHttpUtils(QEventLoop *loop, bool *ok)
{
    const auto response = co_await httpUtils().get(QStringLiteral("/api/ping"));
    *ok = response.isOk() && response.data.has_value();
    loop->quit();
}

void BM_HttpUtilsGet(benchmark::State &state)
{
    httpUtils(); // creating the client resets Api::settings().baseUrl to the production address
    Api::settings().baseUrl = g_backend->baseUrl();
    for (auto _ : state) {
        QEventLoop loop;
        bool ok = false;
        viaHttpUtils(&loop, &ok);
        loop.exec();
        if (!ok)
            state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

using HeaderPairs = QList<QPair<QByteArray, QByteArray>>;

// The headers HttpUtils sent with its last ping, but those the bare client sets itself, so that
// the wire work is equal and the difference is the client's own overhead. Makes one ping first.
HeaderPairs clientHeaders()
{
    httpUtils();
    Api::settings().baseUrl = g_backend->baseUrl();
    QEventLoop loop;
    bool ok = false;
    viaHttpUtils(&loop, &ok);
    loop.exec();
    HeaderPairs headers;
    const auto recorded = g_backend->lastFor(QStringLiteral("/api/ping"));
    for (auto it = recorded->headers.cbegin(); it != recorded->headers.cend(); ++it)
        if (it.key() != QStringLiteral("host") && it.key() != QStringLiteral("content-length")
            && !it.key().startsWith(QStringLiteral("accept")) && it.key() != QStringLiteral("connection")
            && it.key() != QStringLiteral("user-agent") && it.key() != QStringLiteral("content-type"))
            // An empty value is sent as an empty header, as the client sends it: a null value
            // would make setRawHeader drop the header, and the bare request would be shorter.
            headers.append({it.key().toUtf8(), it.value().isEmpty() ? QByteArray("") : it.value().toUtf8()});
    return headers;
}

// One GET on the bare client; false when it did not answer 200.
bool bareOnce(QNetworkAccessManager &manager, const QUrl &url, const HeaderPairs &headers)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    benchmark::DoNotOptimize(body);
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    return ok;
}

QUrl pingUrl() { return QUrl(g_backend->baseUrl() + QStringLiteral("/api/ping")); }

// The bare client, optionally carrying the same header set HttpUtils sends.
void bareGet(benchmark::State &state, bool sameHeaders)
{
    QNetworkAccessManager manager;
    const HeaderPairs headers = sameHeaders ? clientHeaders() : HeaderPairs();
    const QUrl url = pingUrl();
    for (auto _ : state)
        if (!bareOnce(manager, url, headers))
            state.SkipWithError("request failed");
    state.SetItemsProcessed(state.iterations());
}

// The bare client (with the same headers) and HttpUtils in turns within each iteration, so that
// a change in the machine's speed during the run weighs on both alike. The counters are each
// side's requests per second over the whole run and the ratio of HttpUtils to bare.
void BM_GetInTurns(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const HeaderPairs headers = clientHeaders();
    const QUrl url = pingUrl();
    qint64 bareNs = 0;
    qint64 clientNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (!bareOnce(manager, url, headers))
            state.SkipWithError("request failed");
        bareNs += timer.nsecsElapsed();
        timer.start();
        QEventLoop loop;
        bool ok = false;
        viaHttpUtils(&loop, &ok);
        loop.exec();
        if (!ok)
            state.SkipWithError("request failed");
        clientNs += timer.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["bare_per_s"] = n / (bareNs / 1e9);
    state.counters["client_per_s"] = n / (clientNs / 1e9);
    state.counters["ratio"] = double(bareNs) / double(clientNs);
}

// One exchange's record on its own: a file-only line of the size and form the ping's record has,
// through the logger's queue to its writer thread.
void BM_FileOnlyLogRecord(benchmark::State &state)
{
    QString headers;
    for (int i = 0; i < 20; ++i)
        headers += QStringLiteral("header-name-%1: value-%1, ").arg(i);
    const QString text = QStringLiteral("响应拦截 接口url: http://127.0.0.1:40000/api/ping,statusCode:200 ， 请求参数:query: {} , "
                                        "请求头信息 {")
        + headers + QStringLiteral("} ,x-server-version: null , 接口耗时：接口耗时: 0.00秒 (0ms) ,响应json数据: \n")
        + QStringLiteral(R"({"success":true,"code":2000,"message":"ok","data":true})");
    for (auto _ : state)
        LogUtils::printLog(QStringLiteral("addResponseModifier"), text, QStringLiteral("NetResponse"), LogLevel::debug, true);
    LogWriteUtils::getIns().flush();
    state.SetItemsProcessed(state.iterations());
}

void BM_BareNetworkAccessManagerGet(benchmark::State &state) { bareGet(state, false); }
void BM_BareNetworkAccessManagerGetSameHeaders(benchmark::State &state) { bareGet(state, true); }

BENCHMARK(BM_BareNetworkAccessManagerGet)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareNetworkAccessManagerGetSameHeaders)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_HttpUtilsGet)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareNetworkAccessManagerGetSameHeaders)->MinTime(2.0)->UseRealTime()->Name("BM_BareNetworkAccessManagerGetSameHeaders/again");
BENCHMARK(BM_BareNetworkAccessManagerGet)->MinTime(2.0)->UseRealTime()->Name("BM_BareNetworkAccessManagerGet/again");
BENCHMARK(BM_GetInTurns)->MinTime(4.0)->UseRealTime();
BENCHMARK(BM_FileOnlyLogRecord)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folders;
    zf::Folders::setRoot(folders.path()); // the client's log file goes here
    zt::StandInBackend backend;
    if (!backend.start())
        return 1;
    zt::addFoundationEndpoints(backend);
    g_backend = &backend;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
