#include <gtest/gtest.h>

#include "harness.h"
#include "plugins/plugins.h"

#include "engine.h"
#include "folders.h"
#include "method_channel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A caught error joins the crash record only when the record is a regular file: a FIFO (here with
// a reader, so that an open would not wait) or a link at its place is refused and left alone.
TEST(CrashReportingCorePlugin, ACaughtErrorIsRecordedOnlyIntoARegularFile)
{
    zt::TempFolders folders;
    ASSERT_TRUE(QDir().mkpath(zf::Folders::support()));
    const QString path = zf::Folders::support() + QStringLiteral("/crash_reports.jsonl");
    const QString target = zf::Folders::support() + QStringLiteral("/elsewhere.txt");
    QObject owner;
    zf::PluginRegistrar registrar(QStringLiteral("crash_reporting_core"), &owner);
    host::registerCrashReportingCorePlugin(&registrar);
    zf::MethodChannel app(QString::fromLatin1(host::kCrashReportingCoreChannel));
    const auto record = [&] {
        return zt::await(app.invokeMethod(QStringLiteral("recordError"),
                                          QVariantMap{{QStringLiteral("message"), QStringLiteral("boom")},
                                                      {QStringLiteral("stack"), QStringLiteral("#0 main")},
                                                      {QStringLiteral("fatal"), false}}));
    };

    // A FIFO with a reader.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto answer = record();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isSuccess());
    char buffer[256];
    EXPECT_LE(::read(reader, buffer, sizeof(buffer)), 0) << "nothing went into the FIFO";
    ::close(reader);
    ASSERT_TRUE(QFile::remove(path));

    // A link to another file.
    QFile other(target);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep\n");
    other.close();
    ASSERT_TRUE(QFile::link(target, path));
    answer = record();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isSuccess());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("keep\n"));
    other.close();
    ASSERT_TRUE(QFile::remove(path));

    // The record itself: created, then appended to.
    for (int i = 0; i < 2; ++i) {
        answer = record();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->isSuccess());
    }
    QFile records(path);
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = records.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("message")).toString(), QStringLiteral("boom"));
    EXPECT_EQ(first.value(QStringLiteral("stack")).toString(), QStringLiteral("#0 main"));
    EXPECT_FALSE(first.value(QStringLiteral("fatal")).toBool());
}

} // namespace
