#include "word_feedback_bottom_sheet.h"

#include "word_lookup_pages.h"

#include "base/http_utils.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "modules/word_widgets/changed_properties.h"

#include "container.h"
#include "qml_singleton.h"

#include <QVariantMap>

#include <exception>

namespace {

const QString kWordTag = QStringLiteral("WordFeedbackBottomSheet");
const QString kWordbookTag = QStringLiteral("WordbookFeedbackBottomSheet");

// The feedback client every sender shares: the registered one, else one on the shared HTTP client
// that stays registered for the process.
FeedbackApiService &feedbackClient()
{
    return zf::Container::instance().service<FeedbackApiService>(
        [] { return std::make_unique<FeedbackApiService>(httpUtils()); });
}

QString errorStack(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

} // namespace

bool isFeedbackDelivered(const std::optional<ResultResponseUserFeedback> &reply)
{
    return reply && isFeedbackReplyAccepted(reply->success, reply->code);
}

// Word-error sheet.

const QStringList WordFeedbackSheetState::errorTypes{
    QStringLiteral("翻译错误"),     QStringLiteral("读音错误"), QStringLiteral("词性错误"), QStringLiteral("例句错误"),
    QStringLiteral("重音标注错误"), QStringLiteral("变位错误"), QStringLiteral("其他错误"),
};

WordFeedbackSheetState::WordFeedbackSheetState(QObject *parent) : SheetState(parent)
{
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

WordFeedbackSheetState::WordFeedbackSheetState(QString word, std::optional<QString> wordId,
                                               std::optional<QString> translation,
                                               std::optional<QString> pronunciation, WordFeedbackExtraInfo extraInfo,
                                               QObject *parent)
    : SheetState(parent), m_word(std::move(word)), m_wordId(std::move(wordId)), m_translation(std::move(translation)),
      m_pronunciation(std::move(pronunciation)), m_extraInfo(std::move(extraInfo))
{
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordFeedbackSheetState::setDetails(const QString &details)
{
    const QString cut = details.left(maxDetailsLength);
    if (cut == m_details)
        return;
    m_details = cut;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordFeedbackSheetState::toggleType(const QString &type)
{
    if (m_selectedType == type)
        m_selectedType.reset();
    else if (errorTypes.contains(type))
        m_selectedType = type;
    else
        return;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordFeedbackSheetState::setSubmitting(bool value)
{
    m_submitting = value;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

QString WordFeedbackSheetState::buildReportText(const QString &word, const std::optional<QString> &wordId,
                                                const std::optional<QString> &translation,
                                                const std::optional<QString> &pronunciation, const QString &errorType,
                                                const QString &details, const WordFeedbackExtraInfo &extraInfo)
{
    QString text;
    const auto line = [&text](const QString &content) { text += content + u'\n'; };
    line(QStringLiteral("【单词数据错误反馈】"));
    line(QStringLiteral("单词：") + word);
    if (wordId)
        line(QStringLiteral("单词ID：") + *wordId);
    if (translation)
        line(QStringLiteral("翻译：") + *translation);
    if (pronunciation)
        line(QStringLiteral("读音：") + *pronunciation);
    line(QString());
    line(QStringLiteral("【错误类型】"));
    line(errorType);
    line(QString());
    line(QStringLiteral("【详细说明】"));
    line(details.trimmed());
    if (!extraInfo.isEmpty()) {
        line(QString());
        line(QStringLiteral("【附加信息】"));
        for (const auto &[key, value] : extraInfo)
            line(key + QStringLiteral(": ") + value);
    }
    return text;
}

void WordFeedbackSheetState::submit()
{
    if (m_submitting)
        return;
    _submitFeedback();
}

QCoro::Task<void> WordFeedbackSheetState::_submitFeedback()
{
    if (!m_selectedType) {
        ToastUtils::showWarning(QStringLiteral("请选择错误类型"));
        co_return;
    }
    if (m_details.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请填写详细说明"));
        co_return;
    }
    setSubmitting(true);
    LogUtils::printLog(kWordTag, QStringLiteral("开始提交单词反馈: ") + *m_selectedType);
    FeedbackCreateRequest request;
    request.content = buildReportText(m_word, m_wordId, m_translation, m_pronunciation, *m_selectedType, m_details,
                                      m_extraInfo);
    request.category = category;
    // Hand guard: the report is sent and its outcome toasted also when the sheet closes meanwhile;
    // only the sheet's own state waits for it to be still there.
    co_await _send(QPointer<WordFeedbackSheetState>(this), std::move(request));
}

QCoro::Task<void> WordFeedbackSheetState::_send(QPointer<WordFeedbackSheetState> self, FeedbackCreateRequest request)
{
    // Hand guard: the outcome is logged and toasted also once the sheet is gone; `self` is
    // tested before each touch of the sheet.
    std::exception_ptr failure;
    try {
        auto call = feedbackClient().createFeedback(std::move(request));
        const std::optional<ResultResponseUserFeedback> reply = co_await call;
        if (isFeedbackDelivered(reply)) {
            LogUtils::printLog(kWordTag, QStringLiteral("单词反馈提交成功"));
            ToastUtils::showSuccess(QStringLiteral("感谢您的反馈，我们会尽快处理"));
            if (self && self->isShown()) {
                self->setSubmitting(false);
                self->requestClose();
            }
        } else {
            LogUtils::printLog(kWordTag, QStringLiteral("单词反馈提交失败"));
            ToastUtils::showError(QStringLiteral("提交失败，请稍后重试"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printErrorStack(errorStack(failure), QString(), kWordTag);
        ToastUtils::showError(QStringLiteral("提交反馈失败，请稍后重试"));
    }
    if (self && self->isShown())
        self->setSubmitting(false);
}

// Word-book suggestion sheet.

WordbookFeedbackSheetState::WordbookFeedbackSheetState(QObject *parent) : SheetState(parent)
{
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordbookFeedbackSheetState::setContent(const QString &content)
{
    const QString cut = content.left(maxContentLength);
    if (cut == m_content)
        return;
    m_content = cut;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordbookFeedbackSheetState::setContact(const QString &contact)
{
    m_contact = contact;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void WordbookFeedbackSheetState::setSubmitting(bool value)
{
    m_submitting = value;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

QString WordbookFeedbackSheetState::buildContentText(const QString &content)
{
    return QStringLiteral("【词书建议反馈】\n\n【建议内容】\n") + content.trimmed() + u'\n';
}

FeedbackCreateRequest WordbookFeedbackSheetState::buildRequest(const QString &content, const QString &contact)
{
    FeedbackCreateRequest request;
    request.content = buildContentText(content);
    request.category = category;
    const QString trimmedContact = contact.trimmed();
    if (!trimmedContact.isEmpty())
        request.contactInfo = trimmedContact;
    return request;
}

void WordbookFeedbackSheetState::submit()
{
    if (m_submitting)
        return;
    _submitFeedback();
}

QCoro::Task<void> WordbookFeedbackSheetState::_submitFeedback()
{
    if (m_content.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请填写词书建议内容"));
        co_return;
    }
    setSubmitting(true);
    LogUtils::printLog(kWordbookTag, QStringLiteral("开始提交词书建议反馈"));
    // Hand guard: the report is sent and its outcome toasted also when the sheet closes meanwhile;
    // only the sheet's own state waits for it to be still there.
    co_await _send(QPointer<WordbookFeedbackSheetState>(this), buildRequest(m_content, m_contact));
}

QCoro::Task<void> WordbookFeedbackSheetState::_send(QPointer<WordbookFeedbackSheetState> self,
                                                    FeedbackCreateRequest request)
{
    // Hand guard: the outcome is logged and toasted also once the sheet is gone; `self` is
    // tested before each touch of the sheet.
    std::exception_ptr failure;
    try {
        auto call = feedbackClient().createFeedback(std::move(request));
        const std::optional<ResultResponseUserFeedback> reply = co_await call;
        if (isFeedbackDelivered(reply)) {
            LogUtils::printLog(kWordbookTag, QStringLiteral("词书建议反馈提交成功"));
            ToastUtils::showSuccess(QStringLiteral("感谢您的建议，我们会认真考虑！"));
            if (self && self->isShown()) {
                self->setContent(QString());
                self->setContact(QString());
                self->setSubmitting(false);
                self->requestClose();
            }
        } else {
            LogUtils::printLog(kWordbookTag, QStringLiteral("词书建议反馈提交失败"));
            ToastUtils::showError(QStringLiteral("提交失败，请稍后重试"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printErrorStack(errorStack(failure), QString(), kWordbookTag);
        ToastUtils::showError(QStringLiteral("提交反馈失败，请稍后重试"));
    }
    if (self && self->isShown())
        self->setSubmitting(false);
}

// Openers.

void WordFeedbackBottomSheet::show(WordFeedbackExtraInfo extraInfo, std::optional<QString> pronunciation,
                                   std::optional<QString> translation, std::optional<QString> wordId, QString word)
{
    presentSheet(WordLookupPages::WordFeedbackSheet,
                 new WordFeedbackSheetState(std::move(word), std::move(wordId), std::move(translation),
                                            std::move(pronunciation), std::move(extraInfo)));
}

void WordFeedbackUtils::showWordFeedbackDialog(WordFeedbackExtraInfo extraInfo, std::optional<QString> translation,
                                               QString word, std::optional<QString> wordId,
                                               std::optional<QString> pronunciation)
{
    WordFeedbackBottomSheet::show(std::move(extraInfo), std::move(pronunciation), std::move(translation),
                                  std::move(wordId), std::move(word));
}

void WordbookFeedbackBottomSheet::show()
{
    presentSheet(WordLookupPages::WordbookFeedbackSheet, new WordbookFeedbackSheetState);
}

WordFeedback &WordFeedback::instance()
{
    static WordFeedback opener;
    return opener;
}

WordFeedback *WordFeedback::create(QQmlEngine *, QJSEngine *)
{
    return zf::qmlSingleton<WordFeedback>(&WordFeedback::instance);
}

std::optional<QString> WordFeedback::optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

WordFeedbackExtraInfo WordFeedback::extraInfoFrom(const QVariantList &entries)
{
    WordFeedbackExtraInfo info;
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        info.append({map.value(QStringLiteral("key")).toString(), map.value(QStringLiteral("value")).toString()});
    }
    return info;
}

void WordFeedback::showWord(const QString &word, const QVariant &wordId, const QVariant &translation,
                            const QVariant &pronunciation, const QVariantList &extraInfo)
{
    WordFeedbackBottomSheet::show(extraInfoFrom(extraInfo), optionalText(pronunciation), optionalText(translation),
                                  optionalText(wordId), word);
}

void WordFeedback::showWordbook() { WordbookFeedbackBottomSheet::show(); }
