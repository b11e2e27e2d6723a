#pragma once

#include "base/model/base_model.h"

#include "reactive.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One word as the walkman plays it. Built by the data loader, never changed afterwards.
struct WalkmanWord
{
    QString wordId;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> difficulty;
    std::optional<QString> examples;
    std::optional<QString> exampleTranslation;
    QStringList tags;
    std::optional<QString> imageUrl;
    // "new", "review" or "all": where the word came from.
    QString learningMode;
    QString wordbookId;
    QString wordbookTitle;
    int memoryStage = 0;
    // The three learning dates are never filled by the loader.
    std::optional<QDateTime> nextReviewDate;
    bool isMastered = false;
    std::optional<QDateTime> firstLearnedAt;
    std::optional<QDateTime> lastLearnedAt;

    // The 18 keys in declaration order; absent values as null.
    Json toJson() const;
    // The page's view of the word: {wordId, word, translation, pronunciation, examples,
    // exampleTranslation}, absent texts as "".
    QVariantMap toView() const;
};

// The learner's walkman settings, an immutable value.
struct WalkmanConfig
{
    int repeatCount = 1;
    bool showWordInfo = true;
    bool autoPlayNext = true;
    double playbackSpeed = 1.0;
    int wordInterval = 1; // seconds
    bool spellLettersEnabled = false;
    bool skipExamples = false;
    bool onlyPlayWord = false;

    // Missing keys and nulls give the defaults; any other value of a wrong type throws DecodeError.
    static WalkmanConfig fromJson(const Json &json);
    Json toJson() const;

    struct Changes
    {
        std::optional<int> repeatCount;
        std::optional<bool> autoPlayNext;
        std::optional<double> playbackSpeed;
        std::optional<int> wordInterval;
        std::optional<bool> spellLettersEnabled;
        std::optional<bool> skipExamples;
        std::optional<bool> onlyPlayWord;
    };
    // The given fields replaced; `showWordInfo` is always copied.
    WalkmanConfig copyWith(const Changes &changes) const;

    bool operator==(const WalkmanConfig &) const = default;
};

Q_DECLARE_METATYPE(WalkmanConfig)

// The defaults, shared by the store's start value and the settings sheet's reset.
inline const WalkmanConfig defaultWalkmanConfig{};

// A queue item handed to the media session: {"text", "language", "wordIndex", "wordId"}.
using WalkmanQueueItem = QVariantMap;

struct QueueBuildResult
{
    QList<WalkmanQueueItem> items;
    // The distinct word ids of the items in order of first appearance.
    QStringList wordIds;
};

enum class PlaybackState { idle, playing, paused };

// The items of one pass over a word, in their order.
enum class PlaybackItemType { russianWord, letterSpelling, chineseTranslation, russianExample, chineseExample };

// Owns the learner's walkman settings: the preference "walkman_config", read at start and written
// on every change.
class WalkmanConfigManager
{
public:
    static inline const QString configKey = QStringLiteral("walkman_config");

    // Reads the stored settings; an unreadable text is logged and leaves the value as it was.
    void loadConfig();
    // Writes the current value (not awaited); a failure is only logged.
    void saveConfig();
    // Sets, saves and toasts "设置已保存".
    void updateConfig(const WalkmanConfig &config);

    WalkmanConfig value() const { return config.value(); }
    zf::Observable<WalkmanConfig> config{defaultWalkmanConfig};
};
