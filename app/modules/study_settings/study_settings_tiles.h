#pragma once

#include "base/controller/property_changes.h"
#include "base/controller/while_alive.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "reactive.h"
#include <QtQml/qqmlregistration.h>


// The rules of the display, font and goal tiles, for their QML.
class SettingsTileRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The violet of the account heading, the deletion flow and the voice marks.
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    using QObject::QObject;

    static QColor accent();
    // The icon font's ligature for a row's icon name.
    Q_INVOKABLE static QString iconName(const QString &icon);
    // The colour of a scheme's circle.
    Q_INVOKABLE static QColor schemeColor(const QString &scheme);
    // Copies a picked picture into the application's "backgrounds" folder as
    // "custom_background_<ms>.jpg" and makes it the background; "" on success, else the error.
    Q_INVOKABLE static QString useBackgroundFile(const QUrl &picked);
    static constexpr int backgroundMaxWidth = 1920;
    static constexpr int backgroundMaxHeight = 1080;
    static constexpr int backgroundQuality = 85;
    // Where the background picker opens: the folder of the last file picked in this run, else the
    // user's pictures folder (the home folder when there is none).
    Q_INVOKABLE static QUrl backgroundPickerFolder();
    // Whether a background file is still there (the preview's placeholder otherwise).
    Q_INVOKABLE static bool fileExists(const QString &path);

    // A slider value of the goal tile as the goal it reports: to the nearest multiple of 5 (halves
    // away from zero), within 5 .. max (22.4 gives 20, 22.5 gives 25).
    Q_INVOKABLE static int snapGoal(double value, int maxGoal);
    // (max - 5) / 5 in whole numbers: 79 for 400.
    Q_INVOKABLE static int goalDivisions(int maxGoal) { return (maxGoal - 5) / 5; }
    // The font tile's percentage: the scale times 100, truncated (0.75 gives 75).
    Q_INVOKABLE static int fontPercent(double scale);
    // The name shown for a colour scheme (a key outside the table as it is).
    Q_INVOKABLE static QString schemeDisplayName(const QString &scheme);
    // The eleven schemes and "custom", in the order shown: {"key", "name"}.
    Q_INVOKABLE static QVariantList schemes();
    // The built-in backgrounds: {"id", "name", "assetPath", "source"}.
    Q_INVOKABLE static QVariantList backgrounds();
    // A speech parameter's badge: rounded, halves away from zero, and "%" (12.5 gives 13%).
    Q_INVOKABLE static QString percentText(double value);
};

// The daily goal block: the learning-goal service's goal, made valid when it opens (and stored
// when that changed it), and stored on each change from the goal tile.
class LearningGoalSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int goal READ goal NOTIFY goalChanged)
    Q_PROPERTY(int maxGoal READ maxGoal NOTIFY goalChanged)

public:
    explicit LearningGoalSettingsState(QObject *parent = nullptr);
    int goal() const { return m_goal; }
    int maxGoal() const { return m_maxGoal; }
    Q_INVOKABLE void changeGoal(int goal);

    // 5 below 5; else at most `maxGoal`, raised to the next multiple of 5 (3 gives 5, 23 gives 25,
    // 500 gives 400 of 400).
    static int validGoal(int stored, int maxGoal);

signals:
    void goalChanged();

private:
    int m_goal = 20;
    int m_maxGoal = 30;
};

// The speech section "语音设置": the engine, language, voice and four percentages of the speech
// service, which the three speech cards show and change, every change written at once; the
// sample sentence, the global auto-play switch, the offline models' download banner and the reset
// of the four parameters. The rate slider spans 25 .. 75, the same -0.5 .. 0.5 of the store as
// the service's other writers.
class HybridTtsSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isTestPlaying READ isTestPlaying NOTIFY testChanged)
    Q_PROPERTY(bool autoPlay READ autoPlay NOTIFY autoPlayChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY downloadChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadChanged)
    Q_PROPERTY(QString engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString voice READ voice NOTIFY voiceChanged)
    Q_PROPERTY(QString languageText READ languageText NOTIFY languageTextChanged)
    Q_PROPERTY(QString voiceText READ voiceText NOTIFY voiceTextChanged)
    Q_PROPERTY(QVariantList voiceNames READ voiceNames NOTIFY voiceNamesChanged)
    Q_PROPERTY(QVariantList offlineVariants READ offlineVariants NOTIFY offlineVariantsChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(double pitch READ pitch NOTIFY pitchChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY playbackSpeedChanged)

public:
    explicit HybridTtsSettingsState(QObject *parent = nullptr);

    // The four engine tiles: {"engine", "title", "subtitle", "icon"}.
    Q_INVOKABLE static QVariantList engineTiles();
    // The language picker's rows: {"code", "label"}.
    Q_INVOKABLE static QVariantList languages();
    // Voice names of an engine and a language, in order: {"id", "name"}.
    static QVariantList voiceNamesOf(const QString &engine, const QString &language);
    // The voice row's text for the offline engine by the chosen variants.
    static QString offlineModelSubtitle(const QString &language, const QString &ruVariant, const QString &zhVariant);

    QString engine() const { return m_engine; }
    QString language() const { return m_language; }
    QString voice() const { return m_voice; }
    QString languageText() const;
    QString voiceText() const;
    QVariantList voiceNames() const { return voiceNamesOf(m_engine, m_language); }
    // The offline variants offered for the language: {"key", "label", "on"}.
    QVariantList offlineVariants() const;
    double rate() const { return m_rate; }
    double volume() const { return m_volume; }
    double pitch() const { return m_pitch; }
    double playbackSpeed() const { return m_speed; }

    // An engine tile tapped (the offline engine also offers its models' download).
    Q_INVOKABLE void chooseEngine(const QString &engine);
    Q_INVOKABLE void chooseLanguage(const QString &language);
    Q_INVOKABLE void chooseVoice(const QString &voice);
    Q_INVOKABLE void chooseOfflineVariant(const QString &variant);
    Q_INVOKABLE void setParameter(const QString &name, double value);
    // The voice row tapped with no voices to offer: an information toast.
    Q_INVOKABLE static void reportNoVoices();

    static constexpr double rateFrom = 25;
    static constexpr double rateTo = 75;
    // "你好，欢迎使用Zorkamo。" for Chinese, the Russian sentence for any other code.
    static QString testText(const QString &language);
    // The rows of the reset confirmation: what the reset restores.
    static QStringList resetItems();

    bool isTestPlaying() const { return m_isTestPlaying; }
    bool autoPlay() const;
    bool downloading() const;
    QString downloadText() const;
    double downloadProgress() const;

    Q_INVOKABLE void setAutoPlay(bool on);
    Q_INVOKABLE void playTest();
    Q_INVOKABLE void stopTest();
    // Asks first; on "确认重置" the four parameters go back to their defaults.
    Q_INVOKABLE void resetToDefaults();
    QCoro::Task<void> _resetToDefaults();
    QCoro::Task<void> _playTest();
    QCoro::Task<void> _stopTest();

signals:
    void autoPlayChanged();
    void engineChanged();
    void languageChanged();
    void voiceChanged();
    void languageTextChanged();
    void voiceTextChanged();
    void voiceNamesChanged();
    void offlineVariantsChanged();
    void rateChanged();
    void volumeChanged();
    void pitchChanged();
    void playbackSpeedChanged();
    void testChanged();
    void downloadChanged();

private:
    void load();
    void save();
    void keepVoiceKnown();
    void saveKeepingVoiceKnown();

    QString m_engine;
    QString m_language;
    QString m_voice;
    double m_rate = 50;
    double m_volume = 100;
    double m_pitch = 100;
    double m_speed = 100;
    bool m_isTestPlaying = false;
    // The sample's plays and stops: only the latest says when the sample is over.
    LatestRequest m_tests;
    std::optional<bool> m_autoPlay;
    std::vector<zf::Worker> m_downloadWatch;
    PropertyChanges m_changes{this};
};

// What the display, font and haptics tiles show and change of the theme, text-scale and haptics
// services; each change applies at once and shows its toast.
class AppearanceTiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool followSystem READ followSystem NOTIFY followSystemChanged)
    Q_PROPERTY(QString scheme READ scheme NOTIFY schemeChanged)
    Q_PROPERTY(QString currentSchemeLine READ currentSchemeLine NOTIFY currentSchemeLineChanged)
    Q_PROPERTY(QColor customColor READ customColor NOTIFY customColorChanged)
    Q_PROPERTY(QString backgroundType READ backgroundType NOTIFY backgroundTypeChanged)
    Q_PROPERTY(QString backgroundPath READ backgroundPath NOTIFY backgroundPathChanged)
    Q_PROPERTY(bool useCustomBackground READ useCustomBackground NOTIFY useCustomBackgroundChanged)
    Q_PROPERTY(bool defaultBackgroundSelected READ defaultBackgroundSelected NOTIFY defaultBackgroundSelectedChanged)
    Q_PROPERTY(bool showsFilePreview READ showsFilePreview NOTIFY showsFilePreviewChanged)
    Q_PROPERTY(bool canClearBackground READ canClearBackground NOTIFY canClearBackgroundChanged)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY fontScaleChanged)
    Q_PROPERTY(QString fontLine READ fontLine NOTIFY fontLineChanged)
    Q_PROPERTY(bool hapticEnabled READ hapticEnabled NOTIFY hapticEnabledChanged)

public:
    explicit AppearanceTiles(QObject *parent = nullptr);

    bool isDarkMode() const;
    bool followSystem() const;
    QString scheme() const;
    // "当前：" + the scheme's name.
    QString currentSchemeLine() const;
    // The custom circle's colour: the first custom colour, else the theme's primary.
    QColor customColor() const;
    QString backgroundType() const;
    QString backgroundPath() const;
    bool useCustomBackground() const;
    bool defaultBackgroundSelected() const;
    bool showsFilePreview() const;
    bool canClearBackground() const;
    double fontScale() const;
    // "当前：标准 (100%)"
    QString fontLine() const;
    bool hapticEnabled() const;

    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void setFollowSystem(bool on);
    Q_INVOKABLE void chooseScheme(const QString &scheme);
    Q_INVOKABLE void chooseDefaultBackground();
    Q_INVOKABLE void chooseAssetBackground(const QString &assetPath, const QString &name);
    Q_INVOKABLE void clearBackground();
    Q_INVOKABLE void setFontScale(double scale);
    Q_INVOKABLE void toggleHaptic();

signals:
    void isDarkModeChanged();
    void followSystemChanged();
    void schemeChanged();
    void currentSchemeLineChanged();
    void customColorChanged();
    void backgroundTypeChanged();
    void backgroundPathChanged();
    void useCustomBackgroundChanged();
    void defaultBackgroundSelectedChanged();
    void showsFilePreviewChanged();
    void canClearBackgroundChanged();
    void fontScaleChanged();
    void fontLineChanged();
    void hapticEnabledChanged();

private:
    PropertyChanges m_changes{this};
};
