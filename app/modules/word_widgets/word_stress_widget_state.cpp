/*
 * Fetches the stress of a word and works out which text stands for it: the marked form, the plain
 * word or a loading state. Nothing is requested until start(); from then on each new word given to
 * setWord() drops the old result and loads again. Requests are numbered through m_request, so only
 * the newest may write the result or error. Changes to the fields are followed by
 * notifyChangedProperties(), and the settled outcome goes out through hasStressReported.
 */
#include "word_stress_widget_state.h"

#include "base/controller/while_alive.h"
#include "changed_properties.h"
#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <QClipboard>
#include <QGuiApplication>

#include <exception>

namespace {
const QString kTag = QStringLiteral("WordStressWidget");
}

QString WordStressDisplayStyleNames::_enumToString(WordStressDisplayStyle style)
{
    return QStringLiteral("WordStressDisplayStyle.")
           + (style == WordStressDisplayStyle::standard ? QStringLiteral("standard") : QStringLiteral("minimal"));
}

WordStressDisplayStyle WordStressDisplayStyleNames::fromName(const QString &name)
{
    // Takes the bare name; any other text, an empty one included, gives minimal.
    return name == QStringLiteral("standard") ? WordStressDisplayStyle::standard : WordStressDisplayStyle::minimal;
}

WordStressWidgetState::WordStressWidgetState(QObject *parent)
    : QObject(parent), m_service(std::make_shared<StressService>(HttpUtils::_instance()))
{
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordStressWidgetState::setShowLoading(bool value)
{
    m_showLoading = value;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordStressWidgetState::setShowCopyButton(bool value)
{
    m_showCopyButton = value;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

WordStressWidgetState::~WordStressWidgetState() = default;

void WordStressWidgetState::setWord(const QString &word)
{
    if (word == m_word)
        return;
    m_word = word;
    notifyChangedProperties(this, staticMetaObject, m_shown);
    // Before start() the word is only stored, and start() then loads whichever word was set last.
    if (!m_started)
        return;
    // The previous word's result and error say nothing about this one.
    ++m_request;
    m_result.reset();
    m_error.reset();
    // Cleared here because the overtaken request returns without touching it, and a blank new word
    // starts no request that would.
    m_loading = false;
    notifyChangedProperties(this, staticMetaObject, m_shown);
    _loadStress();
    reportWhenHidden();
}

void WordStressWidgetState::start()
{
    if (m_started)
        return;
    m_started = true;
    _loadStress();
    reportWhenHidden();
}

bool WordStressWidgetState::shown() const
{
    // A blank word hides the widget whatever else is set. Otherwise an error keeps it shown.
    if (m_word.trimmed().isEmpty())
        return false;
    return m_loading || m_error || usable();
}

QString WordStressWidgetState::textMode() const
{
    // With the loading display switched off, the plain word stands in until the answer is there.
    if (m_loading && m_showLoading)
        return QStringLiteral("loading");
    if (!m_loading && usable())
        return QStringLiteral("stressed");
    return QStringLiteral("plain");
}

QString WordStressWidgetState::displayText() const
{
    return textMode() == QStringLiteral("stressed") ? stressedText() : m_word;
}

QString WordStressWidgetState::stressedText() const
{
    return m_result ? stressedTextOf(*m_result) : QString();
}

QString WordStressWidgetState::stressedTextOf(const StressResult &result)
{
    // Alternatives "за́мок" and "замо́к" become "за́мок | замо́к". When the list is empty the
    // single stressed form is used, even if the result is flagged as having several.
    if (result.isMultiStress && !result.alternatives.isEmpty())
        return result.alternatives.join(QStringLiteral(" | "));
    return result.stressedWord;
}

void WordStressWidgetState::copyStressText()
{
    // Without a result the clipboard keeps its content and no toast appears.
    if (!m_result)
        return;
    QGuiApplication::clipboard()->setText(stressedTextOf(*m_result));
    ToastUtils::showSuccess(QStringLiteral("重音文本已复制到剪贴板"));
}

void WordStressWidgetState::_emitHasStressIfChanged(bool hasStress)
{
    if (m_lastReported == hasStress)
        return;
    // Stored before the signal, so a handler that leads back here with the same value stops at the
    // check above.
    m_lastReported = hasStress;
    emit hasStressReported(hasStress);
}

void WordStressWidgetState::reportWhenHidden()
{
    // Silent while a request runs: _loadStress() reports by itself once the answer or the failure
    // is in.
    if (!m_word.trimmed().isEmpty() && !m_loading && !m_error && !usable())
        _emitHasStressIfChanged(false);
}

QCoro::Task<void> WordStressWidgetState::_loadStress()
{
    // A copy of its own, since setWord() may replace m_word while the call is suspended.
    const QString word = m_word;
    // Returns without taking a new number. setWord() has already raised it, so a late answer for
    // the previous word can't settle on a blank one.
    if (word.trimmed().isEmpty())
        co_return;
    const quint64 request = ++m_request;
    m_loading = true;
    m_error.reset();
    notifyChangedProperties(this, staticMetaObject, m_shown);

    std::optional<StressResult> answer;
    QString failure;
    try {
        // The call resumes inside the service after this state may be gone: it keeps the service.
        const std::shared_ptr<StressService> service = m_service;
        auto call = co_await whileAlive(this, service->getStress(word));
        // Gone: this answer belongs to nobody.
        if (!call)
            co_return;
        answer = std::move(call);
    } catch (const std::exception &error) {
        // Only noted here. Logging and storing wait until after the number check, so the failure
        // of an overtaken request leaves no error on the new word.
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Another word asked for since: this answer belongs to nobody either.
    if (request != m_request)
        co_return;
    // Reached by the newest request alone; an overtaken one returns above and leaves the mark to
    // its successor.
    m_loading = false;
    if (answer) {
        m_result = std::move(answer);
        notifyChangedProperties(this, staticMetaObject, m_shown);
        // The result is stored first, so a listener that reads the text on this signal gets the
        // new one. An answer without success counts as no stress.
        _emitHasStressIfChanged(m_result->success && m_result->hasStress);
        co_return;
    }
    LogUtils::printLog(kTag, QStringLiteral("获取重音失败: ") + failure, QString(), LogLevel::warn);
    m_error = failure;
    notifyChangedProperties(this, staticMetaObject, m_shown);
    // A failed request reports no stress as well, although the stored error keeps the widget shown
    // for a non-blank word.
    _emitHasStressIfChanged(false);
}
