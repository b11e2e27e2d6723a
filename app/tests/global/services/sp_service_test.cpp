/*
 * Exercises the key-value service over its JSON preferences file: start-up, typed reads, removal,
 * survival across runs and a damaged file. Tests build a service with started(), which awaits
 * init(), and reach the next run with restarted(), which drops the shared store so that values
 * come from the file. Setters are mostly not awaited, since reads in the same run see the new
 * value at once. Using the service before init(), or calling init() twice, raises SpError, with
 * getBool() as the exception for early reads.
 */
#include <gtest/gtest.h>

#include "base/sp_service.h"
#include "harness.h"
#include "utils/log_utils.h"

#include "folders.h"
#include "preferences_store.h"

#include <QFile>

#include <functional>

namespace {

QString spServiceReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SpServiceTest : public ::testing::Test
{
protected:
    // The shared store and the log paths are process-wide and would carry over from the test
    // before. Cleared paths also mean that logFilePath, read later, was set during this test.
    void SetUp() override
    {
        zf::PreferencesStore::resetShared();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    void TearDown() override
    {
        zf::PreferencesStore::resetShared();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }

    // A service as the start-up sequence makes it: initialised before anyone uses it.
    std::unique_ptr<SpService> started()
    {
        auto sp = std::make_unique<SpService>();
        auto result = zt::await(sp->init());
        EXPECT_EQ(result, std::optional(sp.get()));
        return sp;
    }
    // The next start of the application: the store is read from its file again.
    std::unique_ptr<SpService> restarted()
    {
        // Pending writes have to reach the file before the shared store is dropped; in the other
        // order, started() could read an older state.
        zt::processEvents();
        zf::PreferencesStore::resetShared();
        return started();
    }
    QString preferencesFile() const { return zf::Folders::support() + QStringLiteral("/preferences.json"); }

    // These tests do not move this clock: its start, 5 January 2026 09:00, is what the name of the
    // set-aside corrupt file is built from.
    zt::FakeTime m_time;
    zt::TempFolders m_folders;
};

} // namespace

TEST_F(SpServiceTest, InitLogsAndRunsOnce)
{
    auto sp = started();
    const QString log = spServiceReadText(LogWriteUtils::getIns().logFilePath);
    // "数据库准备完毕" follows within the same 250 ms under the same tag, so the burst filter
    // keeps it out of the file; only the opening line is certain to be there.
    EXPECT_TRUE(log.contains(QStringLiteral("tag: - SpService init\n 数据库初始化\n")));
    // The task is not awaited: the second call raises at once, not when its result is asked for.
    EXPECT_THROW(sp->init(), SpError);
}

TEST_F(SpServiceTest, BeforeInitOnlyGetBoolAnswers)
{
    SpService sp;
    EXPECT_TRUE(sp.getBool(QStringLiteral("k"), true));
    // Wrapped as functions so that each call runs inside EXPECT_THROW. The setters, too, raise at
    // the call itself, hence their results are cast away and not awaited.
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"getString", [&] { sp.getString(QStringLiteral("k")); }},
        {"getInt", [&] { sp.getInt(QStringLiteral("k")); }},
        {"getDouble", [&] { sp.getDouble(QStringLiteral("k"), 1.0); }},
        {"getList", [&] { sp.getList(QStringLiteral("k")); }},
        {"containsKey", [&] { sp.containsKey(QStringLiteral("k")); }},
        {"setString", [&] { (void)sp.setString(QStringLiteral("k"), QStringLiteral("v")); }},
        {"setBool", [&] { (void)sp.setBool(QStringLiteral("k"), true); }},
        {"remove", [&] { (void)sp.remove(QStringLiteral("k")); }},
        {"clear", [&] { (void)sp.clear(); }},
    };
    for (const auto &[name, call] : calls)
        EXPECT_THROW(call(), SpError) << name;
}

TEST_F(SpServiceTest, GetBoolReadsBooleansAndTrueFalseTextsOnly)
{
    auto sp = started();
    sp->setBool(QStringLiteral("boolTrue"), true);
    sp->setBool(QStringLiteral("boolFalse"), false);
    sp->setString(QStringLiteral("TRUE"), QStringLiteral("TRUE"));
    sp->setString(QStringLiteral("fAlSe"), QStringLiteral("fAlSe"));
    sp->setString(QStringLiteral("yes"), QStringLiteral("yes"));
    sp->setString(QStringLiteral("padded"), QStringLiteral(" true"));
    sp->setInt(QStringLiteral("int1"), 1);
    sp->setDouble(QStringLiteral("double1"), 1.0);
    sp->setList(QStringLiteral("list"), {QStringLiteral("true")});

    // Two columns show where an answer came from: equal values mean that the stored value decided,
    // differing ones that the default was returned. For example "yes" gives false with default
    // false and true with default true, so it is not taken as a boolean.
    struct Case { const char *key; bool whenDefaultFalse; bool whenDefaultTrue; };
    const Case cases[] = {
        {"boolTrue", true, true},   {"boolFalse", false, false}, {"TRUE", true, true},
        {"fAlSe", false, false},    {"yes", false, true},        {"padded", false, true},
        {"int1", false, true},      {"double1", false, true},    {"list", false, true},
        {"missing", false, true},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(sp->getBool(key), c.whenDefaultFalse) << c.key;
        EXPECT_EQ(sp->getBool(key, true), c.whenDefaultTrue) << c.key;
    }
}

TEST_F(SpServiceTest, TypedReadsGiveDefaultsOrRaiseForAnotherKind)
{
    auto sp = started();
    EXPECT_EQ(sp->getString(QStringLiteral("none")), QString());
    EXPECT_EQ(sp->getString(QStringLiteral("none"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(sp->getInt(QStringLiteral("none")), 0);
    EXPECT_EQ(sp->getInt(QStringLiteral("none"), 7), 7);
    EXPECT_EQ(sp->getDouble(QStringLiteral("none"), 1.5), 1.5);
    QStringList list = sp->getList(QStringLiteral("none"));
    EXPECT_TRUE(list.isEmpty());
    // Changing the returned list must not create the key in the store.
    list << QStringLiteral("mine");
    EXPECT_FALSE(sp->containsKey(QStringLiteral("none")));

    sp->setString(QStringLiteral("text"), QStringLiteral("5"));
    sp->setBool(QStringLiteral("bool"), true);
    sp->setInt(QStringLiteral("int"), 5);
    sp->setDouble(QStringLiteral("double"), 5.0);
    sp->setList(QStringLiteral("list"), {QStringLiteral("5")});

    // getBool() is left out because it answers with its default for another kind and doesn't
    // raise. Four readers over five stored kinds make 20 reads, of which 4 match and 16 must
    // raise; int 5 and double 5.0 do not stand in for each other.
    const std::pair<const char *, std::function<void(const QString &)>> readers[] = {
        {"text", [&](const QString &k) { sp->getString(k); }},
        {"int", [&](const QString &k) { sp->getInt(k); }},
        {"double", [&](const QString &k) { sp->getDouble(k, 0); }},
        {"list", [&](const QString &k) { sp->getList(k); }},
    };
    for (const auto &[readerKind, read] : readers) {
        for (const char *stored : {"text", "bool", "int", "double", "list"}) {
            const QString key = QString::fromLatin1(stored);
            if (qstrcmp(readerKind, stored) == 0)
                EXPECT_NO_THROW(read(key)) << readerKind << " of " << stored;
            else
                EXPECT_THROW(read(key), SpTypeError) << readerKind << " of " << stored;
        }
    }
}

TEST_F(SpServiceTest, ContainsKeyRemoveAndClear)
{
    auto sp = started();
    // An empty value still counts as present, unlike a removed key.
    sp->setString(QStringLiteral("emptyText"), QString());
    sp->setList(QStringLiteral("emptyList"), {});
    sp->setInt(QStringLiteral("n"), 3);
    EXPECT_TRUE(sp->containsKey(QStringLiteral("emptyText")));
    EXPECT_TRUE(sp->containsKey(QStringLiteral("emptyList")));

    EXPECT_EQ(zt::await(sp->remove(QStringLiteral("n"))), std::optional(true));
    EXPECT_FALSE(sp->containsKey(QStringLiteral("n")));

    sp->setBool(QStringLiteral("b"), true);
    sp->setDouble(QStringLiteral("d"), 2.5);
    EXPECT_EQ(zt::await(sp->clear()), std::optional(true));
    EXPECT_EQ(sp->getString(QStringLiteral("emptyText"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(sp->getList(QStringLiteral("emptyList")).isEmpty());
    // Read with both defaults, as the stored true would also satisfy the first half; false from
    // the second shows that the value is gone.
    EXPECT_TRUE(sp->getBool(QStringLiteral("b"), true) && !sp->getBool(QStringLiteral("b")));
    EXPECT_EQ(sp->getDouble(QStringLiteral("d"), 9.0), 9.0);
    EXPECT_FALSE(restarted()->containsKey(QStringLiteral("emptyText")));
}

TEST_F(SpServiceTest, ValuesAndKindsSurviveARestart)
{
    {
        auto sp = started();
        sp->setString(QStringLiteral("s"), QStringLiteral("TRUE"));
        sp->setBool(QStringLiteral("b"), true);
        // 2^53 + 1, which a double cannot hold: passed through one, it would come back as
        // 9007199254740992.
        sp->setInt(QStringLiteral("i"), 9007199254740993LL);
        sp->setDouble(QStringLiteral("d"), 0.1);
        EXPECT_EQ(zt::await(sp->setList(QStringLiteral("l"), {QStringLiteral("а"), QStringLiteral("词")})), std::optional(true));
    }
    auto sp = restarted();
    EXPECT_EQ(sp->getString(QStringLiteral("s")), QStringLiteral("TRUE"));
    EXPECT_TRUE(sp->getBool(QStringLiteral("s")));
    EXPECT_TRUE(sp->getBool(QStringLiteral("b")));
    // The kind is stored with the value: the text "TRUE" reads as a boolean, but a boolean does
    // not read as text.
    EXPECT_THROW(sp->getString(QStringLiteral("b")), SpTypeError);
    EXPECT_EQ(sp->getInt(QStringLiteral("i")), 9007199254740993LL);
    EXPECT_EQ(sp->getDouble(QStringLiteral("d"), 0), 0.1);
    EXPECT_EQ(sp->getList(QStringLiteral("l")), (QStringList{QStringLiteral("а"), QStringLiteral("词")}));
}

TEST_F(SpServiceTest, CorruptFileAtStartIsLoggedAndKeptAside)
{
    {
        // The inner scope closes the file, so the broken text is on disk before the service first
        // opens it.
        QFile file(preferencesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    auto sp = started();
    // A damaged file doesn't stop init(); the store begins empty.
    EXPECT_FALSE(sp->containsKey(QStringLiteral("anything")));
    const QString aside = preferencesFile() + QStringLiteral(".corrupt-20260105-090000");
    EXPECT_EQ(spServiceReadText(aside), QStringLiteral("{ not json"));
    EXPECT_TRUE(spServiceReadText(LogWriteUtils::getIns().logFilePath).contains(aside));
}
