#pragma once

#include "base/bean/learned_word_beans.h"
#include "base/controller/base_controller.h"
#include "base/controller/property_changes.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class LearningRecordController;

namespace zf {
class Binding;
}

// The word detail page of the learning record: one loaded word at a time from the list's
// controller, which it pages through (its current index follows) and asks for the next page once
// the shown word is one of the last five loaded. The translation can be hidden ("显示中文释义",
// kept under "learningRecordHideTranslation"); the word speaks on opening and on each page
// change while auto-play is on. Speech stops when the word changes or the page closes, and a late
// end of speech for a word no longer shown changes nothing.
class WordDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QAbstractItemModel *words READ wordsModel CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(QVariantMap currentWord READ currentWordView NOTIFY currentWordChanged)
    Q_PROPERTY(bool hasCurrentWord READ hasCurrentWord NOTIFY hasCurrentWordChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(bool hideTranslation READ hideTranslation NOTIFY hideTranslationChanged)
    Q_PROPERTY(bool isPronouncing READ isPronouncing NOTIFY isPronouncingChanged)
    Q_PROPERTY(bool isExampleTranslationShown READ isExampleTranslationShown NOTIFY isExampleTranslationShownChanged)
    Q_PROPERTY(bool isGrammarExpanded READ isGrammarExpanded NOTIFY isGrammarExpandedChanged)
    Q_PROPERTY(bool isStatsExpanded READ isStatsExpanded NOTIFY isStatsExpandedChanged)
    Q_PROPERTY(bool showGrammar READ showGrammar NOTIFY showGrammarChanged)

public:
    static inline const QString tag = QStringLiteral("WordDetailController");
    static inline const QString hideTranslationKey = QStringLiteral("learningRecordHideTranslation");
    // The next page is asked for when the shown word is one of this many last loaded.
    static constexpr int preloadDistance = 5;

    explicit WordDetailController(QObject *parent = nullptr);
    ~WordDetailController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // {"wordIndex": n}; none shows the first word.
    void applyArguments(const QVariant &arguments);

    QAbstractItemModel *wordsModel() const;
    int currentIndex() const { return m_currentIndex; }
    int totalCount() const;
    std::optional<LearnedWordDto> currentWord() const;
    QVariantMap currentWordView() const;
    bool hasCurrentWord() const { return currentWord().has_value(); }
    QString progressText() const;
    bool hideTranslation() const { return m_hideTranslation; }
    bool isPronouncing() const { return m_playing; }
    bool isExampleTranslationShown() const { return m_exampleTranslation; }
    bool isGrammarExpanded() const { return m_grammarExpanded; }
    bool isStatsExpanded() const { return m_statsExpanded; }
    bool showGrammar() const;
    bool canLoadMore() const;
    // Whether `text`, trimmed, is only Cyrillic letters, hyphens and white space (a word or a
    // phrase the grammar section can decline); false for an empty or blank text.
    static bool isRussianWord(const QString &text);
    // 1 for a mastered word, else its memory stage over 5, within 0 to 1.
    static double getMasteryProgress(const LearnedWordDto &word);
    // "今天 09:05", "昨天", "3天前", else "5月1日", against `zf::Clock`'s now.
    static QString formatDateTime(const QDateTime &time);

    // The pager moved to `index`.
    Q_INVOKABLE void setCurrentIndex(int index);
    QCoro::Task<void> loadMore();
    // Speaks the shown word (nothing without one) with isPronouncing raised meanwhile; a failure
    // of the speech is passed on once the flag is down again.
    QCoro::Task<void> playWordPronunciation();
    // The same for the shown word's example.
    QCoro::Task<void> playExamplePronunciation();
    QCoro::Task<void> toggleHideTranslation();
    Q_INVOKABLE void toggleExampleTranslation();
    Q_INVOKABLE void toggleGrammarExpanded();
    Q_INVOKABLE void toggleStatsExpanded();

    // The page's actions, started without waiting.
    Q_INVOKABLE void speakWord();
    Q_INVOKABLE void speakExample();
    Q_INVOKABLE void tapHideButton();
    Q_INVOKABLE void copyWord();
    // The word's error report, with its book and mastery.
    Q_INVOKABLE void reportWord();
    // The more sheet acts on the word shown as it opens, even if the list changes under it: taken
    // here (false without a current word: the sheet stays shut), then copied or reported.
    Q_INVOKABLE bool takeSheetWord();
    Q_INVOKABLE void speakSheetWord();
    Q_INVOKABLE void copySheetWord();
    Q_INVOKABLE void reportSheetWord();
    Q_INVOKABLE void goBack();

    // Replaces the speech of the word and its example (tests); an empty function restores
    // HybridTtsService's.
    using Speaker = std::function<QCoro::Task<bool>(QString text, QString language)>;
    static void setSpeakerForTesting(Speaker speaker);

signals:
    void currentIndexChanged();
    void totalCountChanged();
    void currentWordChanged();
    void hasCurrentWordChanged();
    void progressTextChanged();
    void hideTranslationChanged();
    void isPronouncingChanged();
    void isExampleTranslationShownChanged();
    void isGrammarExpandedChanged();
    void isStatsExpandedChanged();
    void showGrammarChanged();

private:
    // Speaks `text` in Russian with isPronouncing raised meanwhile; a speech that ends after the
    // word changed leaves the flag alone. A failure reaches the caller once the flag is down.
    QCoro::Task<void> speak(QString text);
    // Starts the speech of `text` without waiting; a failure is logged.
    void startSpeaking(const QString &text);
    void stopSpeech();
    void logLine(const QString &message) const;
    static void copy(const LearnedWordDto &word);
    static void report(const LearnedWordDto &word);

    QPointer<LearningRecordController> m_list;
    int m_currentIndex = 0;
    bool m_hideTranslation = false;
    bool m_playing = false;
    bool m_exampleTranslation = false;
    bool m_grammarExpanded = false;
    bool m_statsExpanded = false;
    bool m_argumentsApplied = false;
    std::optional<LearnedWordDto> m_sheetWord;
    // Counts the words shown; a speech that ends after the word changed leaves the flag alone.
    int m_speechTurn = 0;
    PropertyChanges m_changes{this};
};

std::shared_ptr<zf::Binding> wordDetailBinding();
