/*
 * Runs a text check from input box to result cards. A new input text updates the stored word count
 * through a signal, and a check tests the text and that count before it asks the backend. Every
 * check takes a ticket, and a newer check, a clearing or the closing overtakes it, so an answer is
 * shown just while its ticket is current. The result, the checking flag and the count are shared
 * by these steps and reach the page through their change signals. The score helpers are static and
 * need no check.
 */
#include "text_check_controller.h"
#include "text_check_palette.h"

#include "base/controller/assign_if_changed.h"

#include "modules/text_check/services/text_check_api_service.h"

#include "base/controller/controller_of.h"
#include "base/controller/current_error.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"
#include "text_check_pages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kCheckTag = QStringLiteral("TextCheckController.executeCheckText");

// Works on single UTF-16 units. Digits are in none of the ranges, so "5" is refused, and so are
// the surrogate halves that make up an emoji.
bool allowedCharacter(char16_t c)
{
    // Ё (0x0401) and ё (0x0451) lie outside the run from А to я and need their own tests.
    if ((c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451)
        return true;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    switch (c) {
    case u' ': case u'.': case u',': case u'!': case u'?': case u';': case u':': case u'"': case u'\'':
    case u'(': case u')': case u'-': case 0x2014: case 0x2013: case 0x00AB: case 0x00BB:
    case u'\n': case u'\r': case u'\t':
        return true;
    default:
        return false;
    }
}

} // namespace

// The client has to be registered in the container before a controller is made, also for one made
// outside the route.
TextCheckController::TextCheckController() : m_service(zf::Container::instance().find<TextCheckApiService>()) {}

TextCheckController::~TextCheckController() = default;

void TextCheckController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(tag, QStringLiteral("onInit"));
    // The slot runs within the emit, so the stored count already fits the new text when a check
    // reads it.
    subscriptions.push_back(connect(this, &TextCheckController::inputTextChanged, this, &TextCheckController::updateWordCount));
}

void TextCheckController::onReady()
{
    BaseController::onReady();
    LogUtils::printLog(tag, QStringLiteral("onReady"));
}

void TextCheckController::onClose()
{
    // Whatever is still running ends without touching the state.
    m_closed = true;
    m_attempts.drop();
    BaseController::onClose();
}

void TextCheckController::setInputText(const QString &text)
{
    assignIfChanged(this, m_input, text, &TextCheckController::inputTextChanged);
}

int TextCheckController::countWords(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Splitting an empty string would give one empty piece, and so a count of 1.
    if (trimmed.isEmpty())
        return 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // The text is split after trimming because a leading blank would add an empty piece. "да  нет"
    // gives 2, while "да - нет" gives 3, as a dash standing alone is a piece too.
    return int(trimmed.split(blanks).size());
}

void TextCheckController::updateWordCount() { setWordCount(countWords(m_input)); }

bool TextCheckController::_isValidRussianText(const QString &text)
{
    // An empty text passes, so the caller tests for emptiness first.
    for (const QChar c : text)
        if (!allowedCharacter(c.unicode()))
            return false;
    return true;
}

QCoro::Task<void> TextCheckController::executeCheckText()
{
    // A copy taken before the wait: typing during the check doesn't alter what is sent.
    const QString text = m_input.trimmed();
    if (text.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入要检查的俄语文本"));
        co_return;
    }
    if (!_isValidRussianText(text)) {
        ToastUtils::showWarning(QStringLiteral("只能输入俄语文本和标点符号，不支持其他语言或表情符号"));
        co_return;
    }
    // The limit itself is allowed: 100 words pass, 101 are refused.
    if (m_wordCount > maxWords) {
        ToastUtils::showWarning(QStringLiteral("输入文本超出字数限制（最多 ") + QString::number(maxWords) + QStringLiteral(" 个单词）"));
        co_return;
    }
    // Taken after the input tests, so a refused input leaves a running check and the shown result
    // alone.
    const LatestRequest::Ticket attempt = m_attempts.begin();
    const auto current = [this, attempt] { return !m_closed && m_attempts.isCurrent(attempt); };
    setChecking(true);
    // The old result goes before the wait, so the cards don't show it beside a newer text's check.
    setResult(std::nullopt, false);
    try {
        auto checking = m_service->checkText(TextCheckRequest{text});
        const auto answer = co_await whileCurrent(m_attempts, attempt, std::move(checking));
        // An empty `answer` means the ticket was overtaken. It returns without resetting the
        // checking flag, which by now belongs to the newer action.
        if (!answer || !current())
            co_return;
        const std::optional<TextCheckResponse> &response = *answer;
        // The inner optional is the client's own: empty when no reply could be read. A success
        // without data is treated as a failure as well.
        if (!response || !response->success || !response->data) {
            ToastUtils::showError(response ? response->message : QStringLiteral("文本检查失败"));
        } else {
            const TextCheckData &data = *response->data;
            setResult(data, true);
            ToastUtils::showSuccess(QStringLiteral("文本检查完成"));
            LogUtils::printLog(tag, QStringLiteral("检查完成，错误数量: ") + QString::number(data.errorCount()));
        }
    } catch (...) {
        // The failure of an overtaken check stays silent too.
        if (!current())
            co_return;
        LogUtils::printErrorStack(QStringLiteral("检查文本失败: ") + currentErrorText(), QString(), kCheckTag);
        ToastUtils::showError(QStringLiteral("文本检查失败，请稍后重试"));
    }
    // Reached after a result, a refused reply and an exception alike, but not by an overtaken
    // check.
    setChecking(false);
}

void TextCheckController::executeClearInput()
{
    // A check still running is overtaken: it ends quietly.
    m_attempts.drop();
    setInputText(QString());
    setResult(std::nullopt, false);
    setWordCount(0);
    setChecking(false);
    ToastUtils::showSuccess(QStringLiteral("已清空"));
}

QVariantMap TextCheckController::getErrorStatistics() const
{
    return {{"grammar", m_result ? int(m_result->grammarErrors.size()) : 0},
            {"spelling", m_result ? int(m_result->spellingErrors.size()) : 0}};
}

// The bounds are tested from the top down and the first match wins. The unrounded score is
// compared: 89.5 gets "scoreGood", while shownScore gives 90 for it.
QColor TextCheckController::scoreBandColor(double score)
{
    if (score >= 90)
        return text_check_palette::color(QStringLiteral("scoreExcellent"));
    if (score >= 80)
        return text_check_palette::color(QStringLiteral("scoreGood"));
    if (score >= 70)
        return text_check_palette::color(QStringLiteral("scoreFair"));
    if (score >= 60)
        return text_check_palette::color(QStringLiteral("scorePassing"));
    return text_check_palette::color(QStringLiteral("scoreFailing"));
}

// Uses the same bounds as scoreBandColor; change both together, or colour and label drift apart.
QString TextCheckController::scoreBandLabel(double score)
{
    if (score >= 90)
        return QStringLiteral("优秀");
    if (score >= 80)
        return QStringLiteral("良好");
    if (score >= 70)
        return QStringLiteral("中等");
    if (score >= 60)
        return QStringLiteral("及格");
    return QStringLiteral("需要改进");
}

// Halves round away from zero: 79.5 becomes 80.
int TextCheckController::shownScore(double score) { return int(std::lround(score)); }

void TextCheckController::copyText(const QString &text, const QString &message)
{
    QGuiApplication::clipboard()->setText(text);
    ToastUtils::showSuccess(message);
}

void TextCheckController::setChecking(bool checking)
{
    assignIfChanged(this, m_checking, checking, &TextCheckController::isCheckingChanged);
}

void TextCheckController::setResult(std::optional<TextCheckData> result, bool shown)
{
    // Both fields are set before the one signal, because showsResult reads them together. The
    // signal is sent without comparing old and new.
    m_result = std::move(result);
    m_resultShown = shown;
    emit resultChanged();
}

void TextCheckController::setWordCount(int count)
{
    assignIfChanged(this, m_wordCount, count, &TextCheckController::wordCountChanged);
}

void TextCheckBinding::dependencies()
{
    auto &container = zf::Container::instance();
    // The controller's constructor looks this client up, so a route with the controller needs both
    // registrations.
    container.lazyPut<TextCheckApiService>([] { return std::make_unique<TextCheckApiService>(); }, {}, true);
    container.lazyPut<TextCheckController>([] { return std::make_unique<TextCheckController>(); });
}

std::shared_ptr<zf::Binding> textCheckBinding() { return std::make_shared<TextCheckBinding>(); }

// The text-check page; its binding registers the client and the controller.
ZORKAMO_FEATURE_ROUTES(text_check)
{
    return {
        zf::RouteEntry{Routes::textCheck, TextCheckPages::TextCheckPage, {textCheckBinding()}, controllerOf<TextCheckController>(), {}},
    };
}
