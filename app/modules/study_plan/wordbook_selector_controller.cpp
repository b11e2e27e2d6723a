/*
 * Runs the word book picker from opening the sheet to handing back the answer. The page's show()
 * registers and finds the controller, inserts the sheet with it and waits for its finished signal.
 * The controller loads the books, keeps the chosen mode and source, and emits that signal once,
 * with a map for a chosen book or an invalid QVariant for a dismissal. The sheet and the
 * controller are then removed, and fromResult turns the map back into a selection.
 */
#include "wordbook_selector_controller.h"

#include "study_plan_pages.h"
#include "wordbook_cover.h"

#include "app_overlay.h"
#include "base/controller/while_alive.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QQuickItem>

#include <qcoro/qcorosignal.h>

#include <exception>
#include <memory>

namespace {

const QString kTag = QStringLiteral("WordbookSelector");

// The view selects by index, so this order must match the rows built in dataSources().
constexpr std::array<DataSourceType, 3> kDataSources{DataSourceType::newWords, DataSourceType::review,
                                                     DataSourceType::allWords};

// The QPointer clears itself when the sheet is destroyed, so a closed sheet never leaves a
// dangling pointer here.
QPointer<QQuickItem> &sheetOnScreen()
{
    static QPointer<QQuickItem> sheet;
    return sheet;
}

} // namespace

QVariantMap WordbookSelection::toResult() const
{
    return {{QStringLiteral("bookId"), bookId},
            {QStringLiteral("bookName"), bookName},
            {QStringLiteral("learningMode"), QVariant::fromValue(learningMode)},
            {QStringLiteral("dataSource"), QVariant::fromValue(dataSource)}};
}

// Gives nothing unless the value is a map with a non-empty string bookId, so a dismissal's invalid
// QVariant reads as no selection. A missing or mistyped mode or source does not reject the map;
// the field keeps its initial value.
std::optional<WordbookSelection> WordbookSelection::fromResult(const QVariant &result)
{
    if (result.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = result.toMap();
    const QVariant id = map.value(QStringLiteral("bookId"));
    if (id.typeId() != QMetaType::QString || id.toString().isEmpty())
        return std::nullopt;
    WordbookSelection selection;
    selection.bookId = id.toString();
    selection.bookName = map.value(QStringLiteral("bookName")).toString();
    const QVariant mode = map.value(QStringLiteral("learningMode"));
    // The exact type is required because canConvert alone would also accept values such as a plain
    // integer.
    if (mode.canConvert<LearningMode>() && mode.metaType() == QMetaType::fromType<LearningMode>())
        selection.learningMode = mode.value<LearningMode>();
    const QVariant source = map.value(QStringLiteral("dataSource"));
    if (source.metaType() == QMetaType::fromType<DataSourceType>())
        selection.dataSource = source.value<DataSourceType>();
    return selection;
}

WordbookSelectorController::WordbookSelectorController(QObject *parent) : QObject(parent)
{
    m_learningModesModel.setRows(learningModes());
    m_dataSourcesModel.setRows(dataSources());
    // The rows are rebuilt from m_books on this signal, so m_books has to be assigned before
    // booksChanged is emitted.
    connect(this, &WordbookSelectorController::booksChanged, this, [this] { m_booksModel.setRows(booksView()); });
}

void WordbookSelectorController::onInit()
{
    zf::Lifecycle::onInit();
    // Not awaited: the sheet shows its loading view meanwhile.
    _loadBooks();
}

QCoro::Task<void> WordbookSelectorController::_loadBooks()
{
    // One load runs at a time; a second call during the wait returns at once.
    if (m_isLoading)
        co_return;
    m_isLoading = true;
    m_loadFailed = false;
    emit isLoadingChanged();
    bool failed = false;
    try {
        // An empty optional ends the coroutine before it touches another member.
        std::optional<QList<WordbookBrief>> books = co_await whileAlive(this, studyPlanApi.getUserWordbooks());
        if (!books)
            co_return;
        m_books = std::move(*books);
        emit booksChanged();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("loadBooks error: ") + zf::errorText(std::current_exception()));
        failed = true;
    }
    // Both flags are set before the signal, so a listener never sees loading ended with an
    // outdated failure flag.
    m_isLoading = false;
    m_loadFailed = failed;
    emit isLoadingChanged();
}

void WordbookSelectorController::retry()
{
    // Once an answer has been given, the sheet is on its way out and a new load would serve no
    // one.
    if (!m_isLoading && !m_finished)
        _loadBooks();
}

// Rows keep the order of m_books, because chooseBook uses the row index to look up the book. A
// missing category is passed as an invalid QVariant.
QVariantList WordbookSelectorController::booksView() const
{
    QVariantList list;
    for (const WordbookBrief &book : m_books)
        list.append(QVariantMap{{QStringLiteral("bookId"), book.bookId},
                                {QStringLiteral("bookName"), book.bookName},
                                {QStringLiteral("category"), book.category ? QVariant(*book.category) : QVariant()},
                                {QStringLiteral("icon"), WordbookCover::icon(book.category)},
                                {QStringLiteral("color"), WordbookCover::color(book.category)},
                                {QStringLiteral("shortTitle"), WordbookCover::shortTitle(book.bookName)}});
    return list;
}

QVariantList WordbookSelectorController::learningModes()
{
    QVariantList list;
    for (LearningMode mode : allLearningModes)
        list.append(QVariantMap{{QStringLiteral("label"), learningModeLabel(mode)}});
    return list;
}

QVariantList WordbookSelectorController::dataSources()
{
    return {QVariantMap{{QStringLiteral("label"), QStringLiteral("新学模式")}, {QStringLiteral("icon"), QStringLiteral("menu_book")}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("复习模式")}, {QStringLiteral("icon"), QStringLiteral("replay")}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("全部单词")}, {QStringLiteral("icon"), QStringLiteral("library_books")}}};
}

void WordbookSelectorController::selectLearningMode(LearningMode mode)
{
    if (m_selectedMode == mode)
        return;
    m_selectedMode = mode;
    emit selectedModeChanged();
}

void WordbookSelectorController::selectDataSource(DataSourceType source)
{
    if (m_selectedDataSource == source)
        return;
    m_selectedDataSource = source;
    emit selectedDataSourceChanged();
}

void WordbookSelectorController::selectLearningModeAt(int index)
{
    // An index without a mode leaves the selection as it is.
    if (const std::optional<LearningMode> mode = learningModeAt(index))
        selectLearningMode(*mode);
}

void WordbookSelectorController::selectDataSourceAt(int index)
{
    if (index >= 0 && index < int(kDataSources.size()))
        selectDataSource(kDataSources[std::size_t(index)]);
}

void WordbookSelectorController::chooseBook(int index)
{
    // The index comes from the view, so one outside the current list is ignored and the sheet
    // stays open.
    if (index < 0 || index >= m_books.size())
        return;
    const WordbookBrief &book = m_books.at(index);
    finish(WordbookSelection{book.bookId, book.bookName, m_selectedMode, m_selectedDataSource}.toResult());
}

void WordbookSelectorController::dismiss() { finish(QVariant()); }

void WordbookSelectorController::finish(const QVariant &result)
{
    if (m_finished)
        return;
    // The flag is set before the signal because ending the wait removes the sheet, whose
    // destruction calls dismiss() again. That late call must not produce a second answer.
    m_finished = true;
    emit finished(result);
}

void WordbookSelectorBinding::dependencies()
{
    auto &container = zf::Container::instance();
    if (container.isRegistered<WordbookSelectorController>())
        return;
    container.lazyPut<WordbookSelectorController>([] { return std::make_unique<WordbookSelectorController>(); });
}

QCoro::Task<QVariant> WordbookSelectorPage::show()
{
    // Only one sheet is shown at a time: a second call gets an invalid QVariant, the same as a
    // dismissal, and the open sheet is left alone.
    if (sheetOnScreen() && AppOverlay::isMounted(sheetOnScreen()))
        co_return QVariant();
    AppOverlay *overlay = AppOverlay::root();
    if (!overlay) {
        LogUtils::printLog(kTag, QStringLiteral("没有可用的窗口，无法显示词书选择"));
        co_return QVariant();
    }
    // The controller must be registered before the find below can create it.
    WordbookSelectorBinding().dependencies();
    auto &container = zf::Container::instance();
    QPointer<WordbookSelectorController> controller = container.find<WordbookSelectorController>();
    // Both pointers are guarded since the sheet or the controller may be destroyed while this
    // coroutine waits.
    QPointer<QQuickItem> sheet = overlay->insert(StudyPlanPages::WordbookSelectorPage,
                                                 {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller.data())}});
    QVariant result;
    // If the sheet could not be created there is nothing to wait for; the result stays invalid and
    // the controller is still removed below.
    if (sheet) {
        sheetOnScreen() = sheet;
        // The window closing takes the sheet along: that reads as a dismissal.
        QObject::connect(sheet.data(), &QObject::destroyed, controller.data(), [controller] {
            if (controller)
                controller->dismiss();
        });
        // So does the page under the sheet leaving.
        if (zf::RouteContext *page = zf::Router::instance().current())
            QObject::connect(page, &QObject::destroyed, controller.data(), [controller] {
                if (controller)
                    controller->dismiss();
            });
        // A dismissal may already have happened by now. Waiting for a signal that was emitted
        // earlier would never end, so the wait starts only if no answer was given.
        if (controller && !controller->hasFinished()) {
            auto answer = qCoro(controller.data(), &WordbookSelectorController::finished);
            result = co_await answer;
        }
        // After a choice the sheet is still up and has to be taken down; when its own destruction
        // was the dismissal, the pointer is already null.
        if (sheet)
            AppOverlay::remove(sheet.data());
    }
    // Removing the controller drops its books and choices, so they do not carry over to the next
    // sheet.
    if (controller)
        container.remove<WordbookSelectorController>();
    co_return result;
}

QObject *WordbookSelectorPage::openSheet() { return sheetOnScreen().data(); }
