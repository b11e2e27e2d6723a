#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include "secret_store.h"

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
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);
    const int result = RUN_ALL_TESTS();
    zf::SecretStore::setDefault(nullptr);
    return result;
}
