#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include "container.h"
#include "router.h"
#include "secret_store.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// Messages that mean a page silently lost part of itself: the test that caused one fails.
void failOnLostContent(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("Cannot instantiate bound component outside its creation context")))
        ADD_FAILURE() << "QML: " << message.toStdString();
    // A layout that gives up arranging leaves its items where the last pass put them; a binding
    // that feeds on itself leaves its value to the order of evaluation and lays the page out again
    // and again.
    if (message.contains(QLatin1String("Polish loop detected")) || message.contains(QLatin1String("polish() loop"))
        || message.contains(QLatin1String("Binding loop detected")))
        ADD_FAILURE() << "QML: " << message.toStdString();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // Tests never need a display; a developer may still ask for a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the developer's own settings and secrets out of reach.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setApplicationName(QStringLiteral("Zorkamo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zorkamo"));
    testing::InitGoogleMock(&argc, argv);
    QGuiApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(failOnLostContent);
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);
    const int result = RUN_ALL_TESTS();
    // The services go while Qt and the registries they unregister from are still there.
    zf::Router::instance().reset();
    zf::Container::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zf::SecretStore::setDefault(nullptr);
    return result;
}
