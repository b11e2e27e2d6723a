#include "feature_test.h"

#include "app.h"
#include "base/api/api.h"
#include "base/network_utils.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "speech/tts_engine_factory.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"

#include "endpoint_registry.h"

#include "container.h"
#include "navigation_host.h"
#include "preferences_store.h"
#include "router.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

namespace zt {

void FeatureTest::resetProcessState()
{
    // What the log writer still holds goes to the file while its folder is there.
    LogWriteUtils::getIns().flush();
    zf::Router::instance().reset();
    processEvents();
    // A name look-up still under way resumes its caller after this, against the services of the
    // next case: let it land while this case's services are there to take it.
    const QDeadlineTimer lookups(5000);
    while (NetworkUtils::pendingLookups() > 0 && !lookups.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    processEvents();
    zf::Container::instance().reset();
    // A load this case left under way (its reply never comes once its client is gone) keeps its
    // key from the next case's loads.
    ApiThrottleUtils::resetForTest();
    zf::PreferencesStore::resetShared();
    LogUtils::resetFilters();
    LogWriteUtils::getIns().logFilePath.clear();
    LogWriteUtils::getIns().logDirPath.clear();
}

void FeatureTest::SetUp()
{
    resetProcessState();
    ASSERT_TRUE(backend.start());
    addAllEndpoints(backend);
    Api &api = Api::settings();
    api.defaultBaseUrl = backend.baseUrl();
    api.baseUrl = backend.baseUrl();
    api.connectivityProbeHost = QStringLiteral("localhost");
    // Every other host the program may reach is on loopback too, on a port nobody listens on: a
    // page that asks one has its connection refused at once, as by a host out of reach, and no
    // test waits on a name look-up or a connection outside the machine, which may never end. A
    // test that needs one of them answered points it at a stand-in of its own.
    const QString closed = StandInBackend::closedPortUrl();
    api.languageAnalysisBaseUrl = closed;
    api.qianyixSearchBaseUrl = closed;
    api.qianyixHomeUrl = closed;
    api.bkrsBaseUrl = closed;
    api.stressBaseUrl = closed;
    api.gramotaBaseUrl = closed;
    api.radioDirectoryMirrors = QStringList(api.radioDirectoryMirrors.size(), closed);
    api.radioProbeBaseUrl = closed;
    api.updateDocumentUrl = closed + QStringLiteral("/gx.json");
    TtsEndpoints::settings().edgeTtsBaseUrl = closed;
    TtsEndpoints::settings().edgeTtsV2BaseUrl = closed;
    SherpaModelHost::settings().baseUrl = closed;

    auto store = std::make_unique<SpService>();
    await(store->init());
    sp = zf::Container::instance().put<SpService>(std::move(store));
    // The system's dark mode off: pages start light.
    theme = zf::Container::instance().put<ThemeService>(std::make_unique<ThemeService>([] { return false; }));
}

void FeatureTest::TearDown()
{
    harness.reset();
    resetProcessState();
}

PageHarness &FeatureTest::pages()
{
    if (!harness)
        harness = std::make_unique<PageHarness>(m_pageSize);
    return *harness;
}

QQuickItem *FeatureTest::attachOverlay()
{
    QQmlComponent component(&pages().engine());
    component.setData("import QtQuick\nimport Zorkamo.Widgets\n"
                      "AppOverlay { z: 800; width: parent ? parent.width : 0; height: parent ? parent.height : 0 }\n",
                      QUrl());
    auto *overlay = qobject_cast<QQuickItem *>(component.beginCreate(pages().engine().rootContext()));
    EXPECT_NE(overlay, nullptr) << component.errorString().toStdString();
    if (!overlay)
        return nullptr;
    overlay->setParentItem(pages().window().contentItem());
    overlay->setParent(pages().window().contentItem());
    component.completeCreate();
    pages().render();
    return overlay;
}

QQuickItem *FeatureTest::openRoute(const QString &location, const QVariant &arguments)
{
    App::configure();
    zf::NavigationHost *host = pages().loadNavigationHost();
    EXPECT_NE(host, nullptr) << pages().errors().join(u'\n').toStdString();
    if (!host)
        return nullptr;
    zf::Router::instance().to(location, arguments);
    runUntil([host] { return host->currentItem() != nullptr; }, std::chrono::seconds(5));
    pages().render();
    return host->currentItem();
}

QQuickItem *FeatureTest::loadSnippet(const QByteArray &body, QSize size)
{
    if (size.isValid() && size != m_pageSize) {
        m_pageSize = size;
        harness.reset();
    }
    const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Zorkamo.Widgets\n" + body;
    QQuickItem *item = pages().loadData(qml);
    EXPECT_NE(item, nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    return item;
}

QQuickItem *FeatureTest::find(const QString &objectName) { return pages().findByObjectName(objectName); }

} // namespace zt
