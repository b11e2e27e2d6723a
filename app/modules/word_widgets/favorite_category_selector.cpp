/*
 * Asks the user for one category and hands the answer back through a coroutine. show() wraps the
 * list in a state object, gives that to a QML dialog as "selector" and suspends until the state
 * emits finished(). Confirming, cancelling and the destruction of the dialog all run through
 * finish(), which lets one answer out. The static open flag is held from just before the overlay
 * look-up until the coroutine frame goes.
 */
#include "favorite_category_selector.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace {

const QString kTag = QStringLiteral("FavoriteCategorySelector");

// Clears the open flag however show() ends, a destroyed coroutine included.
struct ShowingFlag
{
    ShowingFlag() { FavoriteCategorySelector::_isShowing = true; }
    ~ShowingFlag() { FavoriteCategorySelector::_isShowing = false; }
    ShowingFlag(const ShowingFlag &) = delete;
    ShowingFlag &operator=(const ShowingFlag &) = delete;
};

} // namespace

FavoriteCategorySelectorState::FavoriteCategorySelectorState(QList<FavoriteCategoryResponse> categories, QObject *parent)
    : QObject(parent), m_categories(std::move(categories))
{
    m_categoriesModel->setRows(categoriesView());
}

// The id is left out of the rows: the view names a category by its index, and selectedId() turns
// that index back into an id.
QVariantList FavoriteCategorySelectorState::categoriesView() const
{
    QVariantList view;
    for (int i = 0; i < m_categories.size(); ++i) {
        const auto &category = m_categories.at(i);
        view.append(QVariantMap{
            {QStringLiteral("name"), category.categoryName},
            {QStringLiteral("description"), category.description},
            {QStringLiteral("isDefault"), category.isDefault},
            {QStringLiteral("wordCount"), category.wordCount},
            {QStringLiteral("selected"), i == m_selected},
        });
    }
    return view;
}

std::optional<qint64> FavoriteCategorySelectorState::selectedId() const
{
    // The selection starts at 0, which is already out of range for an empty list, so that case
    // gives none instead of reading past the end.
    if (m_selected < 0 || m_selected >= m_categories.size())
        return std::nullopt;
    return m_categories.at(m_selected).id;
}

void FavoriteCategorySelectorState::select(int index)
{
    // An index out of range or already selected changes nothing, so neither the signal nor a
    // refill of the rows follows.
    if (index < 0 || index >= m_categories.size() || index == m_selected)
        return;
    m_selected = index;
    emit selectedIndexChanged();
    // Each category's row says whether it is the selected one.
    m_categoriesModel->setRows(categoriesView());
}

void FavoriteCategorySelectorState::confirm() { finish(selectedId()); }
void FavoriteCategorySelectorState::cancel() { finish(std::nullopt); }

void FavoriteCategorySelectorState::finish(const std::optional<qint64> &id)
{
    if (m_answered)
        return;
    // Set before the signal goes out: whoever handles it may take the dialog down, and the
    // cancel() this sets off must find the question already answered.
    m_answered = true;
    // None travels as a null QVariant. An id of 0 is still a value and not null, so it counts as a
    // choice.
    emit finished(id ? QVariant::fromValue(*id) : QVariant());
}

QCoro::Task<std::optional<qint64>> FavoriteCategorySelector::show(QList<FavoriteCategoryResponse> categories)
{
    // Refused before the flag object exists; otherwise the end of this refused call would clear
    // the flag of the picker that is open.
    if (_isShowing)
        co_return std::nullopt;
    if (categories.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无可用的收藏分类，请先创建分类"));
        co_return std::nullopt;
    }
    const ShowingFlag showing;
    AppOverlay *overlay = AppOverlay::root();
    if (!overlay) {
        LogUtils::printLog(kTag, QStringLiteral("没有可用的窗口，无法显示收藏分类选择"), QString(), LogLevel::warn);
        co_return std::nullopt;
    }
    // Deleted after the dialog, so the dialog never reads a state that is gone.
    std::unique_ptr<FavoriteCategorySelectorState, void (*)(FavoriteCategorySelectorState *)> state(
        new FavoriteCategorySelectorState(std::move(categories)), [](FavoriteCategorySelectorState *s) { s->deleteLater(); });
    QPointer<QQuickItem> dialog = overlay->insert(QUrl(QStringLiteral("qrc:/Zorkamo/WordWidgets/FavoriteCategorySelectorDialog.qml")),
                                                  {{QStringLiteral("selector"), QVariant::fromValue<QObject *>(state.get())}});
    if (!dialog)
        co_return std::nullopt;
    // The window closing takes the dialog along: that reads as "取消".
    FavoriteCategorySelectorState *raw = state.get();
    // The state is also the context of the connection, so once it is deleted a dialog destroyed
    // later no longer calls into it.
    QObject::connect(dialog.data(), &QObject::destroyed, raw, [raw] { raw->cancel(); });

    std::optional<qint64> chosen;
    // An answer given before this point has already sent its signal, and waiting for it now would
    // never resume.
    if (!raw->answered()) {
        auto answer = qCoro(raw, &FavoriteCategorySelectorState::finished);
        const QVariant result = co_await answer;
        if (!result.isNull())
            chosen = result.toLongLong();
    } else {
        chosen = std::nullopt;
    }
    // A dialog destroyed from outside has already emptied the QPointer, so only one that still
    // stands is removed.
    if (dialog)
        AppOverlay::remove(dialog.data());
    co_return chosen;
}
