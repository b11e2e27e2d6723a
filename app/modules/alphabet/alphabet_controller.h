#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "russian_letter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class HybridTtsService;
class TtsPlaybackDevice;
class TtsPreloadManager;

namespace zf {
class Binding;
}

// The alphabet course: the 33 letters, the current letter and the grid's category filter, the
// learner's pronunciation source and handwriting font (kept in the preferences), and playback. A
// letter plays its recording from the asset bundle and falls back to speech; example words are
// spoken. Moving to a letter plays it by itself shortly after; choosing a letter in the grid also
// fetches the speech of its example words ahead.
//
// `updated` is the request to the pages to rebuild; the detail page follows it.
class AlphabetController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(int letterCount READ letterCount NOTIFY lettersChanged)
    Q_PROPERTY(int vowelCount READ vowelCount NOTIFY lettersChanged)
    Q_PROPERTY(int otherCount READ otherCount NOTIFY lettersChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY updated)
    Q_PROPERTY(QString pronunciationType READ pronunciationType NOTIFY pronunciationTypeChanged)
    Q_PROPERTY(QString handwritingFont READ handwritingFont NOTIFY handwritingFontChanged)
    // The family the handwritten forms are drawn in (the bundled face of `handwritingFont`).
    Q_PROPERTY(QString handwritingFamily READ handwritingFamily NOTIFY handwritingFontChanged)
    Q_PROPERTY(QString currentFilter READ currentFilter NOTIFY updated)
    // The cards of the grid: upperCase, lowerCase, transcription, isVowel and letterIndex, the
    // place in the full list.
    Q_PROPERTY(QAbstractItemModel *filteredCards READ filteredCardModel CONSTANT)
    // The current letter (RussianLetters::view) with hasPrevious, hasNext and position ("6 / 33").
    Q_PROPERTY(QVariantMap currentView READ currentView NOTIFY updated)

public:
    // The delay between a move to another letter and its sound.
    static constexpr auto autoPlayDelay = std::chrono::milliseconds(300);
    // A release this long after the pointer's last move is a release at rest.
    static constexpr double swipeRestMs = 50;
    static constexpr double swipeMinSpeed = 50;
    static inline const QString pronunciationTypeKey = QStringLiteral("alphabet_pronunciation_type");
    static inline const QString handwritingFontKey = QStringLiteral("alphabet_handwriting_font");
    static inline const QString defaultPronunciationType = QStringLiteral("human");
    static inline const QString defaultHandwritingFont = QStringLiteral("MarckScript");

    using PlayerMaker = std::function<std::unique_ptr<TtsPlaybackDevice>()>;

    explicit AlphabetController(QObject *parent = nullptr);
    ~AlphabetController() override;

    // Which audio player the next controllers make (tests install a silent one); empty restores
    // the asset player.
    static void setPlayerMaker(PlayerMaker maker);

    void onInit() override;
    void onClose() override;

    const QList<RussianLetter> &letters() const { return m_letters; }
    int letterCount() const { return int(m_letters.size()); }
    int vowelCount() const;
    int otherCount() const { return letterCount() - vowelCount(); }
    int currentIndex() const { return m_currentIndex; }
    // The letter at currentIndex (an empty letter before onInit).
    RussianLetter currentLetter() const;
    QString pronunciationType() const { return m_pronunciationType; }
    QString handwritingFont() const { return m_handwritingFont; }
    QString handwritingFamily() const;
    QString currentFilter() const { return m_currentFilter; }
    // "vowel": the vowels; "consonant": every other letter (the two signs included); anything
    // else: all letters. In alphabet order.
    QList<RussianLetter> filteredLetters() const;
    // The grid's cards as RussianLetters::view gives them (index is the place in the full list).
    QVariantList filteredCards() const;
    QAbstractItemModel *filteredCardModel() { return &m_filteredCardModel; }
    QVariantMap currentView() const;

    Q_INVOKABLE void setCurrentIndex(int index);
    Q_INVOKABLE void nextLetter();
    Q_INVOKABLE void previousLetter();
    // The end of a horizontal swipe on the letter page: a rightward speed goes to the previous
    // letter, a leftward one to the next, none stays.
    Q_INVOKABLE void swipeEnded(double velocity);
    // The speed a swipe ends with, from the pointer's speed at the release (logical pixels per
    // second) and the time since its last move: a pointer that came to rest before it let go, or
    // crept slower than swipeMinSpeed, ends with none.
    Q_INVOKABLE static double swipeEndSpeed(double velocity, double msSinceLastMove);
    // A drag down on the settings sheet closes it past a quarter of its height or on a downward
    // fling faster than 700 logical pixels a second; otherwise the sheet springs back.
    Q_INVOKABLE static bool settingsDragCloses(double distance, double velocity, double sheetHeight)
    {
        return distance > sheetHeight / 4 || velocity > 700;
    }
    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void setPronunciationType(const QString &type);
    Q_INVOKABLE void setHandwritingFont(const QString &font);

    // The path the current letter plays first: the human recording when that is the type and the
    // letter has one, else the machine recording.
    QString currentAudioPath() const;
    // The recordings tried in turn: a human recording the bundle lacks gives way to the machine
    // one, and speech follows when none starts.
    QStringList currentAudioPaths() const;
    // Plays the current letter; done once playback has started or speech has been asked for.
    // Never fails.
    QCoro::Task<void> playLetterPronunciation();
    // Speaks one example word; never fails.
    QCoro::Task<void> playWordPronunciation(QString word);
    QCoro::Task<void> _preloadCurrentLetterExamples();

    // The pages' taps, without waiting.
    Q_INVOKABLE void playLetter();
    Q_INVOKABLE void playWord(const QString &word);
    // A card of the grid: makes that letter current and opens the letter page.
    Q_INVOKABLE void openLetter(int index);

signals:
    void lettersChanged();
    void pronunciationTypeChanged();
    void handwritingFontChanged();
    void updated();

private:
    void _initializeLetters();
    void _loadSettings();
    void _scheduleAutoPlay();
    QCoro::Task<void> _speakLetter(QString letter);

    QList<RussianLetter> m_letters;
    VariantListModel m_filteredCardModel{{"upperCase", "lowerCase", "transcription", "isVowel", "letterIndex"}};
    int m_currentIndex = 0;
    QString m_pronunciationType = defaultPronunciationType;
    QString m_handwritingFont = defaultHandwritingFont;
    QString m_currentFilter = QStringLiteral("all");
    std::unique_ptr<TtsPlaybackDevice> m_player;
    // The plays of the letter: a later one (the letter again, the next letter) or leaving the page
    // stops the one under way, whose stopped start then leads to nothing.
    LatestRequest m_letterPlays;
    // The learner's own taps on a speaker so far: an auto-play whose wait saw one stays silent.
    quint64 m_learnerPlays = 0;
    QPointer<HybridTtsService> m_tts;
    QPointer<TtsPreloadManager> m_preloadManager;
};

// Registers the controller lazily; the first page that looks it up builds it.
std::shared_ptr<zf::Binding> alphabetBinding();
