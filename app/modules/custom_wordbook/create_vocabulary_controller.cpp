/*
 * Holds the state of the create form and sends it as a new word book. saveOrCreate checks the
 * title, builds the request and waits on createdAndAnnounced, the file-local coroutine that shows
 * the result and refreshes the word-book views. The setters store a value and signal only when it
 * differs, and the saving flag keeps a second submission out until the first has ended.
 */
#include "create_vocabulary_controller.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "custom_wordbook_controller.h"

#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <exception>

namespace {

// The create request and its answer told, and, as soon as the server made the book, the word-book
// tab and the other views of the user's books told of it: this runs to its end also when the page
// was left before the answer came, since the server made the book (or refused to) all the same
// (the page, if still there, then closes). Whether the book was made.
QCoro::Task<bool> createdAndAnnounced(QCoro::Task<CustomWordbookService::HintReply> create)
{
    try {
        const CustomWordbookService::HintReply response = co_await std::move(create);
        // A reply without a body fails like one with a code other than 2000. The server's message
        // is shown only when it has text.
        if (!(response.data && response.data->hasCode(2000))) {
            ToastUtils::showError(response.data && response.data->message && !response.data->message->isEmpty()
                                      ? *response.data->message
                                      : QStringLiteral("创建失败"));
            co_return false;
        }
    } catch (...) {
        LogUtils::printLog(CreateVocabularyController::tag,
                           QStringLiteral("创建词书失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("创建失败，请稍后重试"));
        co_return false;
    }
    ToastUtils::showSuccess(QStringLiteral("词书创建成功！"));
    // A try block of its own: the book exists by now, so an error while telling the views is
    // logged and the result stays true.
    try {
        if (auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>())
            vocabulary->refreshData();
        CustomWordbookController::emitCustomWordbookChangedEvent(CreateVocabularyController::tag);
    } catch (...) {
        LogUtils::printLog(CreateVocabularyController::tag,
                           QStringLiteral("通知词书变化失败: ") + zf::errorText(std::current_exception()));
    }
    co_return true;
}

} // namespace

CreateVocabularyController::CreateVocabularyController(QObject *parent) : QObject(parent)
{
    navigateBack = [] { zf::Router::instance().back(); };
}

QStringList CreateVocabularyController::levelNames()
{
    // setSelectedLevelIndex casts a position in this list to VocabularyLevel, so the order must
    // match the enum's values.
    return {vocabularyLevelLabel(VocabularyLevel::beginner), vocabularyLevelLabel(VocabularyLevel::intermediate),
            vocabularyLevelLabel(VocabularyLevel::advanced)};
}

QStringList CreateVocabularyController::categoryNames()
{
    QStringList names;
    // The order is tied to the enum's values here too: for position 2 the setter stores
    // VocabularyCategory(2), which must be juniorHigh.
    for (VocabularyCategory category : {VocabularyCategory::all, VocabularyCategory::other, VocabularyCategory::juniorHigh,
                                        VocabularyCategory::business, VocabularyCategory::basicRussian})
        names.append(vocabularyCategoryLabel(category));
    return names;
}

std::optional<QString> CreateVocabularyController::_descriptionOrNull() const
{
    // A description of blanks alone counts as none, so the request carries no value instead of an
    // empty string.
    const QString trimmed = m_description.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QCoro::Task<void> CreateVocabularyController::saveOrCreate()
{
    if (m_title.trimmed().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入词书标题"));
        co_return;
    }
    if (m_isSaving)
        co_return;
    // Raised before the first wait, so that a second press during the request meets the check
    // above.
    setSaving(true);
    try {
        CreateCustomWordbookRequest request;
        request.title = m_title.trimmed();
        request.description = _descriptionOrNull();
        request.difficulty = vocabularyLevelLabel(m_level);
        request.category = vocabularyCategoryLabel(m_category);
        request.isPublic = m_isPublic ? 1 : 0;
        // The answer is told by the creation itself, which outlives the page.
        auto call = createdAndAnnounced(m_service.createCustomWordbook(std::move(request)));
        const std::optional<bool> created = co_await whileAlive(this, std::move(call));
        // The page went before the answer, and this controller with it, so not even the saving
        // flag may be touched.
        if (!created)
            co_return;
        if (*created) {
            // The flag falls before navigateBack, because nothing of this controller is used once
            // the page was told to close.
            setSaving(false);
            if (navigateBack)
                navigateBack();
            co_return;
        }
    } catch (...) {
        // createdAndAnnounced handles a failing request itself; this catches what is thrown around
        // it, such as while the request is built.
        LogUtils::printLog(tag, QStringLiteral("创建词书失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("创建失败，请稍后重试"));
    }
    // Reached after a refusal or an error. The fields keep their content, so the learner can
    // submit again.
    setSaving(false);
}

void CreateVocabularyController::setSaving(bool saving)
{
    assignIfChanged(this, m_isSaving, saving, &CreateVocabularyController::isSavingChanged);
}

void CreateVocabularyController::setTitleText(const QString &value)
{
    assignIfChanged(this, m_title, value, &CreateVocabularyController::titleChanged);
}

void CreateVocabularyController::setDescriptionText(const QString &value)
{
    assignIfChanged(this, m_description, value, &CreateVocabularyController::descriptionChanged);
}

void CreateVocabularyController::setSelectedLevelIndex(int index)
{
    // Positions 0 to 2 are those of levelNames. Any other number is ignored, so the cast below
    // cannot store a level without a name.
    if (index < 0 || index > 2 || index == int(m_level))
        return;
    m_level = VocabularyLevel(index);
    emit selectedLevelChanged();
}

void CreateVocabularyController::setSelectedCategoryIndex(int index)
{
    // The same guard for the five entries of categoryNames, 0 to 4.
    if (index < 0 || index > 4 || index == int(m_category))
        return;
    m_category = VocabularyCategory(index);
    emit selectedCategoryChanged();
}

void CreateVocabularyController::setIsPublic(bool value)
{
    assignIfChanged(this, m_isPublic, value, &CreateVocabularyController::isPublicChanged);
}

void CreateVocabularyBinding::dependencies()
{
    zf::Container::instance().put(std::make_unique<CreateVocabularyController>());
}
