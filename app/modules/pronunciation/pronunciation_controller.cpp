#include "pronunciation_controller.h"

#include "pronunciation_palette.h"

#include "services/pronunciation_service.h"

#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QColor>

#include <exception>

namespace {

// Small normal text and bold or large text: how far each must stand out from what lies behind it.
constexpr double smallTextContrast = 4.5;
constexpr double boldTextContrast = 3.0;

QVariantMap styleMap(RuleCategory category)
{
    const QString name = ruleCategoryName(category);
    const auto colour = [&name](const char *part, bool dark = false) { return pronunciation_palette::hex(name + QLatin1String(part), dark); };
    // The category's deep text on its pale card (the list card's lower end, the detail card's
    // light fill), deeper still where it would fade into it: a bold title and a small line.
    const auto readable = [&colour](const char *text, const char *fill, double least) {
        return pronunciation_palette::deepEnough(colour(text), colour(fill), least);
    };
    return {{QStringLiteral("accent"), colour("Accent")},
            {QStringLiteral("listTitle"), readable("ListText", "ListTo", boldTextContrast)},
            {QStringLiteral("listCaption"), readable("ListText", "ListTo", smallTextContrast)},
            {QStringLiteral("detailTitle"), readable("DetailText", "DetailBackground", boldTextContrast)},
            {QStringLiteral("detailCaption"), readable("DetailText", "DetailBackground", smallTextContrast)},
            {QStringLiteral("listFrom"), colour("ListFrom")},
            {QStringLiteral("listTo"), colour("ListTo")},
            {QStringLiteral("listText"), colour("ListText")},
            {QStringLiteral("detailBackground"), colour("DetailBackground")},
            {QStringLiteral("detailBackgroundDark"), colour("DetailBackground", true)},
            {QStringLiteral("detailText"), colour("DetailText")},
            {QStringLiteral("detailTextDark"), colour("DetailText", true)}};
}

} // namespace

PronunciationController::PronunciationController(QObject *parent)
    : BaseController(parent), m_playback(zf::Container::instance().tryFind<HybridTtsService>())
{
    // Every change of what plays may change whether the prompt does.
    connect(&m_playback, &PronunciationPlayback::playbackChanged, this, &PronunciationController::playbackChanged);
    connect(&m_playback, &PronunciationPlayback::playbackChanged, this, &PronunciationController::promptPlayingChanged);
    const auto showTabs = [this] { m_tabModel.setRows(tabs()); };
    const auto showRules = [this] {
        m_ruleCardModel.setRows(ruleCards());
        m_categoryChipModel.setRows(categoryChips());
        m_difficultyButtonModel.setRows(difficultyButtons());
    };
    connect(this, &PronunciationController::tabChanged, this, showTabs);
    connect(this, &PronunciationController::rulesChanged, this, showRules);
    connect(this, &PronunciationController::practiceChanged, this,
            [this] { m_optionRowModel.setRows(questionView().value(QStringLiteral("options")).toList()); });
    showTabs();
    showRules();
}

PronunciationController::~PronunciationController() = default;

void PronunciationController::onInit()
{
    BaseController::onInit();
    try {
        _service = zf::Container::instance().find<PronunciationService>();
    } catch (...) {
        LogUtils::printLog(QStringLiteral("PronunciationController"),
                           QStringLiteral("PronunciationService未找到: ") + zf::errorText(std::current_exception()), QString(),
                           LogLevel::error);
        throw;
    }
    m_playback.open();
    _loadData();
}

void PronunciationController::_loadData()
{
    m_combinations = _service->getPronunciationCombinations();
    m_rules = _service->getPronunciationRules();
    m_questions = _service->getPracticeQuestions();
    m_practiceProgress = PracticeProgress{1, int(m_questions.size()), 0, 0};
    if (!m_questions.isEmpty())
        m_currentQuestion = m_questions.first();
    const QVariantMap shownTable = table();
    m_vowels = shownTable.value(QStringLiteral("vowels")).toStringList();
    m_tableRowModel.setRows(shownTable.value(QStringLiteral("rows")).toList());
    emit combinationsChanged();
    emit rulesChanged();
    emit practiceChanged();
}

void PronunciationController::onClose()
{
    // Whatever is pending from here on finds the controller closed and changes nothing.
    m_closed = true;
    m_submitTimer.cancel();
    m_advanceTimer.cancel();
    m_playback.close();
    BaseController::onClose();
}

// ---- tabs, rules

void PronunciationController::switchTab(int index)
{
    if (m_currentTab == index)
        return;
    m_currentTab = index;
    emit tabChanged();
}

void PronunciationController::switchRuleCategory(std::optional<RuleCategory> category)
{
    if (m_selectedRuleCategory == category)
        return;
    m_selectedRuleCategory = category;
    emit rulesChanged();
}

void PronunciationController::switchRuleCategoryName(const QString &name)
{
    switchRuleCategory(ruleCategoryFromName(name));
}

void PronunciationController::switchDifficulty(int level)
{
    if (level < 0 || level > 5 || level == m_selectedDifficulty)
        return;
    m_selectedDifficulty = level;
    emit rulesChanged();
}

QList<PronunciationRule> PronunciationController::filteredRules() const
{
    QList<PronunciationRule> out;
    for (const PronunciationRule &rule : m_rules) {
        if (m_selectedRuleCategory && rule.category != *m_selectedRuleCategory)
            continue;
        if (m_selectedDifficulty >= 1 && rule.difficulty != m_selectedDifficulty)
            continue;
        out << rule;
    }
    return out;
}

void PronunciationController::expandRule(const QString &ruleId)
{
    m_expandedRuleId = ruleId;
    emit rulesChanged();
}

void PronunciationController::collapseRule()
{
    m_expandedRuleId.reset();
    emit rulesChanged();
}

void PronunciationController::toggleRule(const QString &ruleId)
{
    if (m_expandedRuleId == ruleId)
        collapseRule();
    else
        expandRule(ruleId);
}

void PronunciationController::openRule(const QString &ruleId)
{
    zf::Router::instance().to(QStringLiteral("/pronunciation/rule/") + ruleId);
}

// ---- practice

void PronunciationController::selectAnswer(const QString &label)
{
    m_selectedAnswer = label;
    emit practiceChanged();
    emit promptPlayingChanged();
}

void PronunciationController::submitAnswer()
{
    if (!m_selectedAnswer || !m_currentQuestion || m_isAnswered)
        return;
    QuestionOption selected;
    QuestionOption correct;
    for (const QuestionOption &option : m_currentQuestion->options) {
        if (option.label == *m_selectedAnswer)
            selected = option;
        if (option.isCorrect && correct.label.isEmpty())
            correct = option;
    }
    const bool right = selected.isCorrect;
    m_correctAnswer = correct.label;
    m_isAnswered = true;
    emit practiceChanged();
    if (right)
        ToastUtils::showSuccess(QStringLiteral("恭喜你答对了！"));
    else
        ToastUtils::showError(QStringLiteral("正确答案是: ") + correct.text);

    m_advanceTimer.cancel();
    m_advanceTimer = zf::Clock::instance().singleShot(advanceDelay, this, [this, right] {
        if (!alive())
            return;
        PracticeProgress next = m_practiceProgress;
        next.currentNumber += 1;
        (right ? next.correctCount : next.wrongCount) += 1;
        m_practiceProgress = next;
        m_isAnswered = false;
        m_correctAnswer.reset();
        _setNextQuestion();
    });
    timers.push_back(m_advanceTimer);
}

void PronunciationController::chooseOption(const QString &label)
{
    if (m_isAnswered || !m_currentQuestion)
        return;
    selectAnswer(label);
    if (m_submitTimer.isActive())
        return;
    m_submitTimer = zf::Clock::instance().singleShot(submitDelay, this, [this] {
        if (alive())
            submitAnswer();
    });
    timers.push_back(m_submitTimer);
}

void PronunciationController::_setNextQuestion()
{
    qsizetype position = -1;
    if (m_currentQuestion)
        for (qsizetype i = 0; i < m_questions.size(); ++i)
            if (m_questions.at(i).id == m_currentQuestion->id) {
                position = i;
                break;
            }
    if (position < 0 || position + 1 >= m_questions.size())
        m_currentQuestion.reset();
    else
        m_currentQuestion = m_questions.at(position + 1);
    m_selectedAnswer.reset();
    emit practiceChanged();
    emit promptPlayingChanged();
}

void PronunciationController::resetPractice()
{
    m_advanceTimer.cancel();
    m_submitTimer.cancel();
    m_practiceProgress = PracticeProgress{1, int(m_questions.size()), 0, 0};
    if (!m_questions.isEmpty())
        m_currentQuestion = m_questions.first();
    m_selectedAnswer.reset();
    m_isAnswered = false;
    m_correctAnswer.reset();
    emit practiceChanged();
    emit promptPlayingChanged();
}

// ---- sounds

QCoro::Task<void> PronunciationController::playPronunciation(QString text) { return m_playback.play(std::move(text)); }

QCoro::Task<void> PronunciationController::playLetterPronunciation(QString letter)
{
    return m_playback.playLetter(std::move(letter));
}

QCoro::Task<void> PronunciationController::playAllCombinations()
{
    QStringList syllables;
    for (const PronunciationCombination &combination : m_combinations)
        if (!combination.syllable.isEmpty())
            syllables << combination.syllable;
    return m_playback.playAll(std::move(syllables));
}

QCoro::Task<void> PronunciationController::stopAllPlayback() { return m_playback.stopAll(); }

QCoro::Task<void> PronunciationController::stopAudio() { return m_playback.stop(); }

void PronunciationController::play(const QString &text) { playPronunciation(text); }

void PronunciationController::playLetter(const QString &letter) { playLetterPronunciation(letter); }

void PronunciationController::playAll() { playAllCombinations(); }

void PronunciationController::stopPlaying() { stopAudio(); }

void PronunciationController::tapPrompt()
{
    if (!m_currentQuestion)
        return;
    if (isPromptPlaying())
        stopAudio();
    else
        playPronunciation(m_currentQuestion->prompt);
}

// ---- views

QVariantList PronunciationController::tabs() const
{
    QVariantList out;
    const QString labels[] = {QStringLiteral("组合表"), QStringLiteral("发音规则"), QStringLiteral("练习")};
    for (int i = 0; i < 3; ++i)
        out << QVariantMap{{QStringLiteral("label"), labels[i]},
                           {QStringLiteral("index"), i},
                           {QStringLiteral("selected"), i == m_currentTab}};
    return out;
}

QVariantMap PronunciationController::buildTable(const QList<PronunciationCombination> &combinations)
{
    QStringList consonants;
    QStringList vowels;
    for (const PronunciationCombination &combination : combinations) {
        if (!consonants.contains(combination.consonant))
            consonants << combination.consonant;
        if (!vowels.contains(combination.vowel))
            vowels << combination.vowel;
    }
    QVariantList rows;
    for (const QString &consonant : consonants) {
        QVariantList cells;
        for (const QString &vowel : vowels) {
            QVariantMap cell{{QStringLiteral("syllable"), QString()},
                             {QStringLiteral("transcription"), QString()},
                             {QStringLiteral("isSoft"), false}};
            for (const PronunciationCombination &combination : combinations)
                if (combination.consonant == consonant && combination.vowel == vowel) {
                    cell = {{QStringLiteral("syllable"), combination.syllable},
                            {QStringLiteral("transcription"), combination.transcription},
                            {QStringLiteral("isSoft"), combination.isSoft}};
                    break;
                }
            cells << cell;
        }
        rows << QVariantMap{{QStringLiteral("consonant"), consonant}, {QStringLiteral("cells"), cells}};
    }
    return {{QStringLiteral("vowels"), vowels}, {QStringLiteral("rows"), rows}};
}

QVariantMap PronunciationController::table() const { return buildTable(m_combinations); }

int PronunciationController::playableCount() const
{
    int count = 0;
    for (const PronunciationCombination &combination : m_combinations)
        count += combination.syllable.isEmpty() ? 0 : 1;
    return count;
}

QString PronunciationController::playAllLabel() const
{
    if (!isPlayingAll())
        return QStringLiteral("播放所有组合");
    const int n = playableCount();
    if (n < 1)
        return QStringLiteral("停止播放");
    return QStringLiteral("停止播放 (%1/%2)").arg(playAllIndex()).arg(n);
}

bool PronunciationController::playingMatches(bool isPlaying, const QString &status, const QString &text)
{
    return isPlaying && !text.isEmpty() && status.contains(text);
}

QVariantMap PronunciationController::ruleMap(const PronunciationRule &rule) const
{
    QVariantList examples;
    for (const RuleExample &example : rule.examples)
        examples << QVariantMap{{QStringLiteral("title"), example.title},
                                {QStringLiteral("text"), example.text},
                                {QStringLiteral("transcription"), example.transcription},
                                {QStringLiteral("translation"), example.translation}};
    return {{QStringLiteral("id"), rule.id},
            {QStringLiteral("title"), rule.title},
            {QStringLiteral("categoryName"), rule.categoryName},
            {QStringLiteral("description"), rule.description},
            {QStringLiteral("category"), ruleCategoryName(rule.category)},
            {QStringLiteral("difficulty"), rule.difficulty},
            // Without the closing line break, which would leave an empty last line on screen.
            {QStringLiteral("content"), rule.content.endsWith(u'\n') ? rule.content.chopped(1) : rule.content},
            {QStringLiteral("examples"), examples},
            {QStringLiteral("style"), styleMap(rule.category)},
            {QStringLiteral("expanded"), m_expandedRuleId == rule.id}};
}

QVariantList PronunciationController::allRules() const
{
    QVariantList out;
    for (const PronunciationRule &rule : m_rules)
        out << ruleMap(rule);
    return out;
}

QVariantList PronunciationController::ruleCards() const
{
    QVariantList out;
    for (const PronunciationRule &rule : filteredRules())
        out << ruleMap(rule);
    return out;
}

QVariantMap PronunciationController::findRule(const QVariantList &rules, const QString &id)
{
    for (const QVariant &rule : rules) {
        const QVariantMap map = rule.toMap();
        if (map.value(QStringLiteral("id")).toString() == id)
            return map;
    }
    return {};
}

QVariantList PronunciationController::categoryChips() const
{
    struct Chip
    {
        const char *label;
        const char *icon;
        const char *category;
        const char *palette; // the gradient's names in the palette: chip<palette>From, chip<palette>To
    };
    static const Chip chips[] = {{"全部", "all_inclusive", "", "All"},
                                 {"基础", "school", "basic", "Basic"},
                                 {"进阶", "trending_up", "advanced", "Advanced"},
                                 {"特殊", "star", "special", "Special"}};
    const QString selected = m_selectedRuleCategory ? ruleCategoryName(*m_selectedRuleCategory) : QString();
    // The selected chip's white label reads on its gradient: a bright end (the special orange) is
    // deepened.
    const auto underWhite = [](const QString &name) {
        return pronunciation_palette::deepEnough(pronunciation_palette::hex(name), QColor(Qt::white).name(), boldTextContrast);
    };
    QVariantList out;
    for (const Chip &chip : chips)
        out << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(chip.label)},
                           {QStringLiteral("icon"), QString::fromLatin1(chip.icon)},
                           {QStringLiteral("category"), QString::fromLatin1(chip.category)},
                           {QStringLiteral("selected"), selected == QLatin1String(chip.category)},
                           {QStringLiteral("from"), underWhite(QStringLiteral("chip%1From").arg(QLatin1String(chip.palette)))},
                           {QStringLiteral("to"), underWhite(QStringLiteral("chip%1To").arg(QLatin1String(chip.palette)))}};
    return out;
}

QVariantList PronunciationController::difficultyButtons() const
{
    QVariantList out;
    for (int level = 0; level <= 5; ++level)
        out << QVariantMap{{QStringLiteral("label"), level == 0 ? QStringLiteral("全部") : QStringLiteral("%1星").arg(level)},
                           {QStringLiteral("icon"), level == 0 ? QStringLiteral("all_inclusive") : QStringLiteral("star")},
                           {QStringLiteral("value"), level},
                           {QStringLiteral("selected"), level == m_selectedDifficulty}};
    return out;
}

QVariantMap PronunciationController::questionView() const
{
    if (!m_currentQuestion)
        return {};
    QVariantList options;
    for (const QuestionOption &option : m_currentQuestion->options) {
        const bool chosen = m_selectedAnswer == option.label;
        const char *state = !m_isAnswered     ? (chosen ? "chosen" : "idle")
                            : option.isCorrect ? "right"
                            : chosen           ? "wrong"
                                               : "other";
        options << QVariantMap{{QStringLiteral("label"), option.label},
                               {QStringLiteral("text"), option.text},
                               {QStringLiteral("state"), QString::fromLatin1(state)}};
    }
    return {{QStringLiteral("id"), m_currentQuestion->id},
            {QStringLiteral("prompt"), m_currentQuestion->prompt},
            {QStringLiteral("difficultyText"), QStringLiteral("%1星").arg(m_currentQuestion->difficulty)},
            {QStringLiteral("options"), options}};
}

// After the last answer the number is one above the total; the line then shows the total.
QString PronunciationController::progressText() const
{
    const int shown = std::min(m_practiceProgress.currentNumber, m_practiceProgress.totalQuestions);
    return QStringLiteral("%1/%2").arg(shown).arg(m_practiceProgress.totalQuestions);
}

double PronunciationController::progressFraction() const
{
    if (m_practiceProgress.totalQuestions <= 0)
        return 0.0;
    return std::min(1.0, double(m_practiceProgress.currentNumber) / m_practiceProgress.totalQuestions);
}

QString PronunciationController::accuracyText() const
{
    return QStringLiteral("正确率: ") + m_practiceProgress.accuracyText() + u'%';
}

bool PronunciationController::isPromptPlaying() const
{
    return m_currentQuestion && playingMatches(isPlayingAudio(), currentPlayingText(), m_currentQuestion->prompt);
}

// ---- binding

void PronunciationBinding::dependencies()
{
    auto &container = zf::Container::instance();
    container.put<PronunciationService>(std::make_unique<PronunciationService>());
    container.put<PronunciationController>(std::make_unique<PronunciationController>());
}
