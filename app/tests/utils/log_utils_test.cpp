#include <gtest/gtest.h>

#include "developer_log.h"
#include "harness.h"
#include "utils/date_time_utils.h"
#include "utils/log_level_text.h"
#include "utils/log_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <ctime>
#include <utime.h>

using namespace std::chrono_literals;

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}


class LogUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh start of the writer; the filters' maps live on, so each test uses its own tags.
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        m_time.clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)));
    }
    void TearDown() override
    {
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }

    QString tag(const char *name) const
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + QLatin1Char('.')
            + QString::fromLatin1(name);
    }
    QString logDir() const { return m_folders.root() + QStringLiteral("/support/log"); }
    QString currentFile() const { return readText(LogWriteUtils::getIns().logFilePath); }
    // The messages written to the current file under `tagName`, in order.
    QStringList written(const QString &tagName) const
    {
        QStringList messages;
        const QString marker = QStringLiteral(" tag: - ") + tagName + QStringLiteral("\n ");
        const QString text = currentFile();
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
            const qsizetype start = at + marker.size();
            messages << text.mid(start, text.indexOf(QStringLiteral("\n\n"), start) - start);
        }
        return messages;
    }

    zt::FakeTime m_time;
    zt::TempFolders m_folders;
};

} // namespace

TEST(DateTimeUtils, FormatsZeroPadded)
{
    const QDateTime t(QDate(987, 3, 7), QTime(9, 5, 3, 450));
    EXPECT_EQ(DateTimeUtils::formatHms(t), QStringLiteral("09:05:03"));
    EXPECT_EQ(DateTimeUtils::formatMonthDayHm(t), QStringLiteral("03-07 09:05"));
    EXPECT_EQ(DateTimeUtils::formatYmd(t), QStringLiteral("0987-03-07"));
    EXPECT_EQ(DateTimeUtils::formatYmdHms(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("2026-12-31 23:59:59"));
}

// The zone's offset is looked up once per minute: instants on both sides of a change of offset
// still read their own local time.
TEST(DateTimeUtils, LocalTimeAcrossAnOffsetChange)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    // Summer time begins on 29 March 2026 at 01:00 UTC (02:00 local becomes 03:00).
    const qint64 change = QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
    const std::vector<std::pair<qint64, const char *>> cases = {
        {change - 60001, "01:58:59"}, {change - 1, "01:59:59"}, {change, "03:00:00"},
        {change + 59999, "03:00:59"}, {change - 1000, "01:59:59"}, {change + 3600000, "04:00:00"},
    };
    for (const auto &[instant, local] : cases) {
        EXPECT_EQ(DateTimeUtils::formatHms(instant), QString::fromLatin1(local)) << instant;
        EXPECT_EQ(DateTimeUtils::localOffsetSeconds(instant), QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc());
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    ::tzset();
}

// A writer whose queue holds two records: a burst far larger waits for room, loses nothing, keeps
// its order, and what is still queued when the writer goes (as at exit) is written.
TEST(LogLevelTest, TextFormNamesTheEnumeration)
{
    const QList<std::pair<LogLevel, QString>> cases{{LogLevel::debug, "LogLevel.debug"},
                                                    {LogLevel::info, "LogLevel.info"},
                                                    {LogLevel::warn, "LogLevel.warn"},
                                                    {LogLevel::error, "LogLevel.error"}};
    for (const auto &[level, text] : cases)
        EXPECT_EQ(toString(level), text);
}

TEST(LogFileWriterTest, FullQueueWaitsAndNothingIsLost)
{
    zt::TempFolders folders;
    const QString path = folders.root() + QStringLiteral("/writer.txt");
    QString expected;
    {
        LogFileWriter writer(2);
        for (int i = 0; i < 2000; ++i) {
            const QByteArray record = "record " + QByteArray::number(i) + '\n';
            expected += QString::fromLatin1(record);
            writer.append(path, 1, record);
        }
    }
    EXPECT_EQ(readText(path), expected);
}

// Records the writer makes itself stand in the order they were queued in among ready ones; one
// whose making fails is the only one lost, and a wait for a later record covers them all.
TEST(LogFileWriterTest, RecordsMadeByTheWriterKeepTheirPlace)
{
    zt::TempFolders folders;
    const QString path = folders.root() + QStringLiteral("/writer.txt");
    LogFileWriter writer(4);
    QString expected;
    for (int i = 0; i < 200; ++i) {
        const QByteArray record = "record " + QByteArray::number(i) + '\n';
        switch (i % 3) {
        case 0:
            writer.append(path, 1, record);
            expected += QString::fromLatin1(record);
            break;
        case 1:
            writer.append(path, 1, std::function<QByteArray()>([record] { return record; }));
            expected += QString::fromLatin1(record);
            break;
        default:
            writer.append(path, 1, std::function<QByteArray()>([]() -> QByteArray { throw std::runtime_error("no"); }));
        }
    }
    writer.append(path, 1, QByteArray("last\n"), true);
    EXPECT_EQ(readText(path), expected + QStringLiteral("last\n"));
}

// A costly message is made once, by the writer, yet its record has the time of the call and its
// place before a later error, which is still in the file when its call returns.
TEST_F(LogUtilsTest, MessageMadeLaterKeepsItsTimeAndPlace)
{
    LogUtils::printLog(tag("t"), QStringLiteral("start"));
    const QString path = LogWriteUtils::getIns().logFilePath;
    int made = 0;
    LogUtils::printFileOnlyLater(tag("later"), [&made] {
        ++made;
        return QStringLiteral("made 你好");
    });
    m_time.advance(2s);
    LogUtils::printLog(tag("fatal"), QStringLiteral("crash"), QString(), LogLevel::error);
    // Read straight from the file, without the path's wait for the writer.
    EXPECT_TRUE(readText(path).endsWith(QStringLiteral("09:05:03 tag: - %1\n made 你好\n\n09:05:05 tag: - %2\n crash\n\n")
                                            .arg(tag("later"), tag("fatal"))))
        << readText(path).toStdString();
    EXPECT_EQ(made, 1);
}

// At error level the message is made at the call and takes printLog's way: filters, the developer
// log and the wait for the file.
TEST_F(LogUtilsTest, MessageMadeLaterAtErrorLevelIsMadeNow)
{
    zt::DeveloperLog developer;
    const QString fatal = tag("fatal");
    int made = 0;
    auto make = [&made] {
        ++made;
        return QStringLiteral("slow");
    };
    LogUtils::printFileOnlyLater(fatal, make, QStringLiteral("sec"), LogLevel::error);
    EXPECT_EQ(made, 1);
    LogUtils::printFileOnlyLater(fatal, make, QStringLiteral("sec"), LogLevel::error); // a burst
    EXPECT_EQ(written(fatal), QStringList{QStringLiteral("slow")});
    ASSERT_EQ(developer.lines().size(), 1);
    EXPECT_EQ(developer.lines().first(), QStringLiteral("[Error] %1 [2026-03-07 09:05:03.000] sec: slow").arg(fatal));
}

TEST_F(LogUtilsTest, ErrorRecordIsInTheFileWhenTheCallReturns)
{
    LogUtils::printLog(tag("t"), QStringLiteral("start"));
    const QString path = LogWriteUtils::getIns().logFilePath;
    // Read straight from the file, without the path's wait for the writer.
    LogUtils::printLog(tag("quiet"), QStringLiteral("before"), QString(), LogLevel::debug, true);
    LogUtils::printLog(tag("fatal"), QStringLiteral("crash"), QString(), LogLevel::error);
    const QString text = readText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("before\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("crash\n\n"))) << text.toStdString();
}

TEST_F(LogUtilsTest, RecordAndFileNameHaveTheirFixedForm)
{
    LogUtils::printLog(QStringLiteral("HttpUtils"), QStringLiteral("GET /api/words 你好"), QStringLiteral("NetRequest"));
    EXPECT_EQ(LogWriteUtils::getIns().logDirPath, logDir());
    EXPECT_EQ(LogWriteUtils::getIns().logFilePath, logDir() + QStringLiteral("/03-07_09_05.txt"));
    EXPECT_EQ(currentFile(), QStringLiteral("09:05:03 tag: - HttpUtils\n GET /api/words 你好\n\n"));
}

// Whatever a caller writes, the file and the developer log hold no e-mail address or labelled
// account code.
TEST_F(LogUtilsTest, RecordsHoldNoAddressOrAccountCode)
{
    zt::DeveloperLog developer;
    LogUtils::printLog(tag("mail"), QStringLiteral("当前邮箱: bear@163.com, 是否第三方登录: false"));
    LogUtils::printLog(tag("invite"), QStringLiteral("接收到邀请码: ZK2026"), QString(), LogLevel::debug, true);
    LogUtils::printFileOnlyLater(tag("later"), [] { return QStringLiteral("inviteCode=ZK2026 for bear@163.com"); });
    LogUtils::printLog(tag("fatal"), QStringLiteral("验证码：482913 failed for bear@163.com"), QString(), LogLevel::error);
    const QString text = currentFile();
    EXPECT_TRUE(text.contains(QStringLiteral("当前邮箱: ***, 是否第三方登录: false"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("接收到邀请码: ***")));
    EXPECT_TRUE(text.contains(QStringLiteral("inviteCode=*** for ***")));
    for (const char *secret : {"bear@163.com", "ZK2026", "482913"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret;
    ASSERT_EQ(developer.lines().size(), 1);
    EXPECT_TRUE(developer.lines().first().endsWith(QStringLiteral("验证码：*** failed for ***"))) << developer.lines().first().toStdString();
}

TEST_F(LogUtilsTest, BurstAndRepeatFilters)
{
    const QString a = tag("a"), b = tag("b"), stack = QStringLiteral("ErrorStack");

    // 100 ms apart under one tag pair: the second is a burst.
    LogUtils::printLog(a, QStringLiteral("first"));
    m_time.advance(100ms);
    LogUtils::printLog(a, QStringLiteral("second"));
    EXPECT_EQ(written(a), QStringList{QStringLiteral("first")});

    // The same text 10 s later is a repeat; after another text it is accepted again.
    m_time.advance(10s);
    LogUtils::printLog(a, QStringLiteral("first"));
    m_time.advance(1s);
    LogUtils::printLog(a, QStringLiteral("other"));
    m_time.advance(1s);
    LogUtils::printLog(a, QStringLiteral("first"));
    EXPECT_EQ(written(a), (QStringList{QStringLiteral("first"), QStringLiteral("other"), QStringLiteral("first")}));

    // Second tags keep their own filters, at the same instant and with the same text.
    LogUtils::printLog(b, QStringLiteral("same"), QStringLiteral("x"));
    LogUtils::printLog(b, QStringLiteral("same"), QStringLiteral("y"));
    EXPECT_EQ(written(b).size(), 2);

    // Error stacks have no burst filter but do drop repeats.
    const QString secTag = tag("stack");
    LogUtils::printErrorStack(QStringLiteral("boom"), QStringLiteral("#0 main"), secTag);
    LogUtils::printErrorStack(QStringLiteral("boom"), QStringLiteral("#0 main"), secTag);
    LogUtils::printErrorStack(QStringLiteral("bang"), QStringLiteral("#0 main"), secTag);
    EXPECT_EQ(written(stack), (QStringList{QStringLiteral("boom\n#0 main"), QStringLiteral("bang\n#0 main")}));
}

TEST_F(LogUtilsTest, FileOnlySkipsFiltersAndDeveloperLogBelowError)
{
    zt::DeveloperLog developer;
    const QString report = tag("report"), fatal = tag("fatal"), debug = tag("debug");

    LogUtils::printLog(report, QStringLiteral("same"), QStringLiteral("ErrorReport"), LogLevel::warn, true);
    LogUtils::printLog(report, QStringLiteral("same"), QStringLiteral("ErrorReport"), LogLevel::warn, true);
    EXPECT_EQ(written(report).size(), 2);

    // Error level goes through the filters and to the developer log even when file-only.
    LogUtils::printLog(fatal, QStringLiteral("crash"), QStringLiteral("sec"), LogLevel::error, true);
    m_time.advance(1s);
    LogUtils::printLog(fatal, QStringLiteral("crash"), QStringLiteral("sec"), LogLevel::error, true);
    EXPECT_EQ(written(fatal), QStringList{QStringLiteral("crash")});

    LogUtils::printLog(debug, QStringLiteral("quiet"), QString(), LogLevel::warn);
    EXPECT_EQ(written(debug), QStringList{QStringLiteral("quiet")});

    ASSERT_EQ(developer.lines().size(), 1);
    EXPECT_EQ(developer.lines().first(),
              QStringLiteral("[Error] %1 [2026-03-07 09:05:03.000] sec: crash").arg(fatal));
}

TEST_F(LogUtilsTest, StartPrunesToTheFiveMostRecentlyChangedEntries)
{
    ASSERT_TRUE(QDir().mkpath(logDir() + QStringLiteral("/h")));
    for (const char *name : {"a", "b", "c", "d", "e", "f", "g", "h/inside"}) {
        QFile file(logDir() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Oldest status change first. Modification times run the other way and names in neither
    // order, so only the status-change time can give the expected survivors.
    const QStringList byChange = {QStringLiteral("e"), QStringLiteral("a"), QStringLiteral("h"), QStringLiteral("c"),
                                  QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("f"), QStringLiteral("d")};
    for (qsizetype i = 0; i < byChange.size(); ++i) {
        utimbuf times{};
        times.actime = times.modtime = 2000000000 - i * 100;
        ASSERT_EQ(::utime(QFile::encodeName(logDir() + QLatin1Char('/') + byChange[i]).constData(), &times), 0);
    }
    for (const QString &name : byChange) {
        ASSERT_EQ(::chmod(QFile::encodeName(logDir() + QLatin1Char('/') + name).constData(), 0750), 0);
        QThread::msleep(15); // file times follow the kernel's coarse clock (a few ms per tick)
    }

    LogUtils::printLog(tag("t"), QStringLiteral("start"));
    const QStringList left = QDir(logDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("03-07_09_05.txt"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("g")}));
}

TEST_F(LogUtilsTest, StartInTheSameMinuteAppendsToTheSameFile)
{
    LogUtils::printLog(tag("t"), QStringLiteral("first run"));
    const QString firstFile = LogWriteUtils::getIns().logFilePath;
    LogWriteUtils::getIns().logFilePath.clear(); // the next start of the application
    LogWriteUtils::getIns().logDirPath.clear();
    m_time.advance(40s);
    LogUtils::printLog(tag("t"), QStringLiteral("second run"));
    EXPECT_EQ(LogWriteUtils::getIns().logFilePath, firstFile);
    EXPECT_EQ(written(tag("t")), (QStringList{QStringLiteral("first run"), QStringLiteral("second run")}));
}

TEST_F(LogUtilsTest, DeletedOrClearedFolderIsMadeAgainByTheNextRecord)
{
    LogUtils::printLog(tag("t"), QStringLiteral("one"));
    ASSERT_TRUE(QDir(logDir()).removeRecursively());
    m_time.advance(2min);
    LogUtils::printLog(tag("t"), QStringLiteral("two"));
    EXPECT_EQ(LogWriteUtils::getIns().logFilePath, logDir() + QStringLiteral("/03-07_09_07.txt"));
    EXPECT_EQ(written(tag("t")), QStringList{QStringLiteral("two")});

    auto entries = zt::await(LogWriteUtils::getIns().getLogFileList());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->first().fileName(), QStringLiteral("03-07_09_07.txt"));

    LogWriteUtils::getIns().clearLogFileList();
    EXPECT_FALSE(QFileInfo::exists(logDir()));
    EXPECT_TRUE(LogWriteUtils::getIns().logFilePath.isEmpty());
    m_time.advance(1s);
    LogUtils::printLog(tag("t"), QStringLiteral("three"));
    EXPECT_EQ(written(tag("t")), QStringList{QStringLiteral("three")});
}

// The file being written is deleted, or deleted and another put at its path, while the
// application runs: the next record starts a file of its own and is in it, not lost with the file
// that went.
TEST_F(LogUtilsTest, ARecordAfterTheFileWentIsInTheNextFile)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        LogWriteUtils::getIns().logFilePath.clear();
        LogUtils::printLog(tag("t"), QStringLiteral("one"));
        const QString first = LogWriteUtils::getIns().logFilePath;
        ASSERT_TRUE(QFile::remove(first));
        if (replaced) {
            QFile other(first);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("kept\n");
        }
        m_time.advance(1s); // past the burst filter
        LogUtils::printLog(tag("t"), QStringLiteral("two"));
        EXPECT_EQ(LogWriteUtils::getIns().logFilePath, first); // the same minute's name
        EXPECT_EQ(written(tag("t")), QStringList{QStringLiteral("two")});
        if (replaced)
            EXPECT_TRUE(currentFile().startsWith(QStringLiteral("kept\n")));
        m_time.advance(1s);
    }
}

TEST_F(LogUtilsTest, WithoutASupportFolderTheLogGoesToTheTemporaryFolder)
{
    QFile blocker(m_folders.root() + QStringLiteral("/support"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    LogUtils::printLog(tag("t"), QStringLiteral("here"));
    EXPECT_EQ(LogWriteUtils::getIns().logDirPath, m_folders.root() + QStringLiteral("/temporary/log"));
    EXPECT_EQ(written(tag("t")), QStringList{QStringLiteral("here")});
}
