#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/pronunciation/models/pronunciation_models.h"
#include "modules/pronunciation/pronunciation_playback.h"

#include "clock.h"
#include "router.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class PronunciationService;


// The controller behind the pronunciation course: the syllable table, the rules with their filter
// and the one opened card, one practice run, and every sound of the course. A syllable plays from
// its recording and falls back to speech; a letter plays from the alphabet's recordings; play-all
// walks through every syllable of the table.
class PronunciationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")

    Q_PROPERTY(int currentTab READ currentTab NOTIFY tabChanged)
    // label and selected for "组合表", "发音规则", "练习".
    Q_PROPERTY(QAbstractItemModel *tabs READ tabModel CONSTANT)

    // The table as the page lays it out (table()): the vowels of its header, and one row per
    // consonant with the roles consonant and cells ([{syllable, transcription, isSoft}]); a cell
    // without a syllable has an empty `syllable`.
    Q_PROPERTY(QStringList vowels READ vowels NOTIFY combinationsChanged)
    Q_PROPERTY(QAbstractItemModel *tableRows READ tableRowModel CONSTANT)
    // How many syllables play-all plays.
    Q_PROPERTY(int playableCount READ playableCount NOTIFY combinationsChanged)

    Q_PROPERTY(bool isPlayingAudio READ isPlayingAudio NOTIFY playbackChanged)
    Q_PROPERTY(QString currentPlayingText READ currentPlayingText NOTIFY playbackChanged)
    Q_PROPERTY(bool isPlayingAll READ isPlayingAll NOTIFY playbackChanged)
    Q_PROPERTY(int playAllIndex READ playAllIndex NOTIFY playbackChanged)
    // "播放所有组合", or "停止播放 (3/130)" while play-all runs.
    Q_PROPERTY(QString playAllLabel READ playAllLabel NOTIFY playbackChanged)

    // Every rule ({id, title, categoryName, description, category, difficulty, content, examples,
    // style}); `ruleCards` the filtered ones with `expanded`.
    Q_PROPERTY(QVariantList allRules READ allRules NOTIFY rulesChanged)
    Q_PROPERTY(QAbstractItemModel *ruleCards READ ruleCardModel CONSTANT)
    // label, icon, category ("" for all), selected, from, to.
    Q_PROPERTY(QAbstractItemModel *categoryChips READ categoryChipModel CONSTANT)
    Q_PROPERTY(int selectedDifficulty READ selectedDifficulty NOTIFY rulesChanged)
    // label, icon, value, selected for "全部" and "1星" to "5星".
    Q_PROPERTY(QAbstractItemModel *difficultyButtons READ difficultyButtonModel CONSTANT)
    Q_PROPERTY(QString expandedRuleId READ expandedRuleIdText NOTIFY rulesChanged)

    // The question being asked: {id, prompt, difficultyText, options: [{label, text, state}]};
    // empty once the run is finished. `state` is "idle", "chosen", "right", "wrong" or "other".
    Q_PROPERTY(QVariantMap question READ questionView NOTIFY practiceChanged)
    // The options of `question` as rows (label, text, state) that keep their delegates from one
    // look to the next, so a row's change of look is animated.
    Q_PROPERTY(QAbstractItemModel *optionRows READ optionRowModel CONSTANT)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY practiceChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY practiceChanged)
    Q_PROPERTY(QString selectedAnswer READ selectedAnswerText NOTIFY practiceChanged)
    // "3/20", the bar's fill (0 to 1) and "正确率: 66.7%".
    Q_PROPERTY(QString progressText READ progressText NOTIFY practiceChanged)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY practiceChanged)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY practiceChanged)
    // The current prompt is what plays.
    Q_PROPERTY(bool isPromptPlaying READ isPromptPlaying NOTIFY promptPlayingChanged)

public:
    static constexpr auto submitDelay = std::chrono::milliseconds(200);
    static constexpr auto advanceDelay = std::chrono::seconds(2);

    explicit PronunciationController(QObject *parent = nullptr);
    ~PronunciationController() override;

    void onInit() override;
    void onClose() override;

    // State.
    int currentTab() const { return m_currentTab; }
    const QList<PronunciationCombination> &combinations() const { return m_combinations; }
    const QList<PronunciationRule> &rules() const { return m_rules; }
    const QList<PronunciationQuestion> &questions() const { return m_questions; }
    std::optional<RuleCategory> selectedRuleCategory() const { return m_selectedRuleCategory; }
    int selectedDifficulty() const { return m_selectedDifficulty; }
    PracticeProgress practiceProgress() const { return m_practiceProgress; }
    const std::optional<PronunciationQuestion> &currentQuestion() const { return m_currentQuestion; }
    std::optional<QString> selectedAnswer() const { return m_selectedAnswer; }
    bool isAnswered() const { return m_isAnswered; }
    std::optional<QString> correctAnswer() const { return m_correctAnswer; }
    std::optional<QString> expandedRuleId() const { return m_expandedRuleId; }
    bool isPlayingAudio() const { return m_playback.isPlayingAudio(); }
    QString currentPlayingText() const { return m_playback.currentPlayingText(); }
    bool isPlayingAll() const { return m_playback.isPlayingAll(); }
    int playAllIndex() const { return m_playback.playAllIndex(); }

    // The rules of the selected category, then of exactly the selected difficulty (when one is).
    QList<PronunciationRule> filteredRules() const;

    Q_INVOKABLE void switchTab(int index);
    void switchRuleCategory(std::optional<RuleCategory> category);
    // The chips' form: a category name, or "" for all.
    Q_INVOKABLE void switchRuleCategoryName(const QString &name);
    Q_INVOKABLE void switchDifficulty(int level);
    Q_INVOKABLE void expandRule(const QString &ruleId);
    Q_INVOKABLE void collapseRule();
    // A tap on a card's head: closes the open card, opens any other.
    Q_INVOKABLE void toggleRule(const QString &ruleId);
    // Pushes the rule's own page.
    Q_INVOKABLE void openRule(const QString &ruleId);

    Q_INVOKABLE void selectAnswer(const QString &label);
    Q_INVOKABLE void submitAnswer();
    // A tap on an option: chooses it and submits it a moment later.
    Q_INVOKABLE void chooseOption(const QString &label);
    Q_INVOKABLE void resetPractice();
    void _setNextQuestion();

    // Sounds. None of them fails towards the caller.
    QCoro::Task<void> playPronunciation(QString text);
    QCoro::Task<void> playLetterPronunciation(QString letter);
    QCoro::Task<void> playAllCombinations();
    QCoro::Task<void> stopAllPlayback();
    QCoro::Task<void> stopAudio();

    // The pages' taps on the sound controls.
    Q_INVOKABLE void play(const QString &text);
    Q_INVOKABLE void playLetter(const QString &letter);
    Q_INVOKABLE void playAll();
    Q_INVOKABLE void stopPlaying();
    // The practice prompt's button: stops the prompt while it plays, else speaks it.
    Q_INVOKABLE void tapPrompt();

    // Views.
    QVariantList tabs() const;
    // {vowels: [letters], rows: [{consonant, cells}]}.
    QVariantMap table() const;
    QStringList vowels() const { return m_vowels; }
    QAbstractItemModel *tableRowModel() { return &m_tableRowModel; }
    int playableCount() const;
    QString playAllLabel() const;
    QVariantList allRules() const;
    QVariantList ruleCards() const;
    QVariantList categoryChips() const;
    QVariantList difficultyButtons() const;
    QAbstractItemModel *tabModel() { return &m_tabModel; }
    QAbstractItemModel *ruleCardModel() { return &m_ruleCardModel; }
    QAbstractItemModel *categoryChipModel() { return &m_categoryChipModel; }
    QAbstractItemModel *difficultyButtonModel() { return &m_difficultyButtonModel; }
    QAbstractItemModel *optionRowModel() { return &m_optionRowModel; }
    QString expandedRuleIdText() const { return m_expandedRuleId.value_or(QString()); }
    QVariantMap questionView() const;
    bool hasQuestion() const { return m_currentQuestion.has_value(); }
    QString selectedAnswerText() const { return m_selectedAnswer.value_or(QString()); }
    QString progressText() const;
    double progressFraction() const;
    QString accuracyText() const;
    bool isPromptPlaying() const;

    // The table's layout: consonant rows and vowel columns in order of first appearance, each
    // cell the first record of its consonant and vowel.
    static QVariantMap buildTable(const QList<PronunciationCombination> &combinations);
    // Whether the status shows `text` as what plays.
    Q_INVOKABLE static bool playingMatches(bool isPlaying, const QString &status, const QString &text);
    // The rule of that id among `rules` (a list as `allRules` gives it); empty when there is none.
    Q_INVOKABLE static QVariantMap findRule(const QVariantList &rules, const QString &id);

signals:
    void tabChanged();
    void combinationsChanged();
    void playbackChanged();
    void rulesChanged();
    void practiceChanged();
    void promptPlayingChanged();

private:
    void _loadData();
    QVariantMap ruleMap(const PronunciationRule &rule) const;
    bool alive() const { return !m_closed; }

    PronunciationService *_service = nullptr;
    PronunciationPlayback m_playback;
    VariantListModel m_tabModel{{"label", "selected"}};
    QStringList m_vowels;
    VariantListModel m_tableRowModel{{"consonant", "cells"}};
    VariantListModel m_ruleCardModel{
        {"id", "title", "categoryName", "description", "category", "difficulty", "content", "examples", "style", "expanded"}};
    VariantListModel m_categoryChipModel{{"label", "icon", "category", "selected", "from", "to"}};
    VariantListModel m_difficultyButtonModel{{"label", "icon", "value", "selected"}};
    VariantListModel m_optionRowModel{{"label", "text", "state"}};

    int m_currentTab = 0;
    QList<PronunciationCombination> m_combinations;
    QList<PronunciationRule> m_rules;
    QList<PronunciationQuestion> m_questions;
    std::optional<RuleCategory> m_selectedRuleCategory;
    int m_selectedDifficulty = 0;
    PracticeProgress m_practiceProgress;
    std::optional<PronunciationQuestion> m_currentQuestion;
    std::optional<QString> m_selectedAnswer;
    bool m_isAnswered = false;
    std::optional<QString> m_correctAnswer;
    std::optional<QString> m_expandedRuleId;

    bool m_closed = false;
    zf::TimerHandle m_submitTimer;
    zf::TimerHandle m_advanceTimer;
};

// The binding of every route of the course: registers a new service and a new controller unless
// the container holds them already, so a page pushed over the course home works on the home's
// controller.
class PronunciationBinding : public zf::Binding
{
public:
    void dependencies() override;
};
