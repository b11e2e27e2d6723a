// Loading the speech settings at start: engine names, the one-time migration, the backup file.
#include "tts_fixture.h"

#include "folders.h"

#include <QFile>

namespace {

class TtsSettingsTest : public TtsTest
{
protected:
    // Reads through sp at the moment of the call, so after a restart it gives what that start left
    // in the store.
    QString stored(const QString &key) const { return sp->getString(key); }
};

// Every row is a complete start: an engine name and a migration version go into the store, the
// services start, and both the engine in use and the stored name are checked. With version 0,
// "YouDaoTts" gives edgeTtsV2 and drops the legacy voice; with version 1, "youdao" gives the same
// engine but leaves that voice alone.
TEST_F(TtsSettingsTest, StartUpTable)
{
    const struct
    {
        std::optional<QString> storedEngine;
        int migrationVersion;
        TtsEngineType engine;
        const char *storedAfter;
        bool preferEdge;
        bool legacyVoiceRemoved;
    } cases[] = {
        {std::nullopt, 0, TtsEngineType::edgeTtsV2, "edgeTtsV2", false, false},
        {QStringLiteral("qwenTts"), 0, TtsEngineType::qwenTts, "qwenTts", false, false},
        {QStringLiteral("system"), 0, TtsEngineType::edgeTts, "edgeTts", true, false},
        {QStringLiteral("EdgeTtsV2"), 1, TtsEngineType::edgeTtsV2, "edgeTtsV2", false, false},
        {QStringLiteral("YouDaoTts"), 0, TtsEngineType::edgeTtsV2, "edgeTtsV2", false, true},
        {QStringLiteral("wordsTtsApi"), 0, TtsEngineType::edgeTtsV2, "edgeTtsV2", false, true},
        {QStringLiteral("youdao"), 1, TtsEngineType::edgeTtsV2, "edgeTtsV2", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storedEngine.value_or(QStringLiteral("(empty)")).toStdString());
        // Each row needs fresh services and no backup file, because whether the start creates that
        // file is one of the results.
        restartProcess();
        QFile::remove(TtsSettingsManager::backupFilePath());
        zt::await(sp->setInt(TtsSettingsManager::migrationVersionKey, c.migrationVersion));
        // The old voice is planted in every row, so its absence afterwards can only come from the
        // start itself.
        zt::await(sp->setString(TtsSettingsManager::legacyWordsVoiceKey, QStringLiteral("old")));
        startServices(c.storedEngine);

        EXPECT_EQ(factory->currentEngine.value(), c.engine);
        EXPECT_EQ(stored(TtsSettingsManager::engineTypeKey), QLatin1String(c.storedAfter));
        EXPECT_EQ(factory->preferEdgeTts.value(), c.preferEdge);
        EXPECT_EQ(sp->getInt(TtsSettingsManager::migrationVersionKey), 1);
        EXPECT_EQ(!sp->containsKey(TtsSettingsManager::legacyWordsVoiceKey), c.legacyVoiceRemoved);
        // The backup is written whenever the engine was stored.
        const bool written = !c.storedEngine || tts::engineName(c.engine) != *c.storedEngine;
        // The name comparison is case-sensitive: "EdgeTtsV2" is stored again as "edgeTtsV2" and so
        // brings a backup, while "qwenTts" already has its final spelling and brings none.
        EXPECT_EQ(QFileInfo::exists(TtsSettingsManager::backupFilePath()), written);
        // It is kept with the user's documents.
        EXPECT_EQ(QFileInfo(TtsSettingsManager::backupFilePath()).absolutePath(), zf::Folders::documents());
    }
}

TEST_F(TtsSettingsTest, SystemVoiceKeptWhenThePlatformVoiceSpeaks)
{
    // Must be set before the start it is to influence; in the table above, where it is not set, a
    // stored "system" ends as edgeTts.
    platformVoiceAvailable = true;
    startServices(QStringLiteral("system"));
    EXPECT_EQ(factory->currentEngine.value(), TtsEngineType::system);
    EXPECT_TRUE(factory->isSystemTtsAvailable.value());
}

// A machine without a sound output (a headless session, a VM without a sound server): the
// platform voice is not used, so its speech service never gets speech it cannot play (it would
// then answer nothing more and hang every later call); the stored system engine gives way to the
// neural voice at start, as for a missing speech plugin.
TEST_F(TtsSettingsTest, SystemVoiceGivesWayWithoutASoundOutput)
{
    platformVoiceAvailable = true;
    soundOutput = false;
    startServices(QStringLiteral("system"));
    EXPECT_FALSE(factory->isSystemTtsAvailable.value());
    EXPECT_EQ(factory->currentEngine.value(), TtsEngineType::edgeTts);
    EXPECT_EQ(stored(TtsSettingsManager::engineTypeKey), QStringLiteral("edgeTts"));
    // The voice object still exists here. What counts is that nothing prepared it or gave it text,
    // so the pointer is checked before its counters are read.
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->prepares, 0);
    EXPECT_TRUE(voice->spoken.isEmpty());
}

TEST_F(TtsSettingsTest, BackupRecordAndUnreadableBackup)
{
    // QFile creates a missing file but not a missing directory, so the directory has to exist
    // first.
    QDir().mkpath(QFileInfo(TtsSettingsManager::backupFilePath()).absolutePath());
    QFile broken(TtsSettingsManager::backupFilePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not json");
    broken.close();
    startServices();
    // A backup that cannot be parsed must not stop the start or change the default engine.
    ASSERT_EQ(factory->currentEngine.value(), TtsEngineType::edgeTtsV2);

    settings->setEngineType(TtsEngineType::qwenTts);
    // Lets the pending write finish before the file is read back.
    settle();
    QFile file(TtsSettingsManager::backupFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json backup = Json::parse(file.readAll().toStdString());
    QStringList keys;
    for (const auto &[name, value] : backup.items())
        keys << QString::fromStdString(name);
    // The names are collected in the order of the file and compared as a list, so moving a member
    // fails the test just as dropping one does.
    EXPECT_EQ(keys, QString("timestamp,engineType,language,voice,rate,volume,pitch,playbackSpeed,autoPlay,platform").split(u','));
    EXPECT_EQ(backup["timestamp"], "2026-01-05 09:00:00");
    EXPECT_EQ(backup["engineType"], "qwenTts");
    EXPECT_EQ(backup["voice"], "Katerina");
}

TEST_F(TtsSettingsTest, VoicesPerEngine)
{
    startServices();
    EXPECT_EQ(settings->voice(), QStringLiteral("ru-RU-SvetlanaNeural"));
    zt::await(settings->setLanguage(QStringLiteral("en")));
    // The Russian default voice does not carry over to English: with nothing chosen for that
    // language the voice is empty.
    EXPECT_EQ(settings->voice(), QString());
    settings->setEngineType(TtsEngineType::qwenTts);
    EXPECT_EQ(settings->voice(), QStringLiteral("Katerina"));
    settings->setVoice(QStringLiteral("Ethan"));
    settle();
    EXPECT_EQ(sp->getString(TtsSettingsManager::qwenVoiceKey), QStringLiteral("Ethan"));
    // Choosing "Ethan" fills only the key of the qwen engine. The general voice key stays absent,
    // so the two engines cannot overwrite each other's choice.
    EXPECT_FALSE(sp->containsKey(TtsSettingsManager::voiceKey));
}

} // namespace
