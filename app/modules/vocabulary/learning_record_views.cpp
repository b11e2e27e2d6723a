/*
 * Flattens beans into variant maps whose keys are the contract with QML. The list and map builders
 * convert entry by entry through record() and progress(), so one entry has the same shape wherever
 * it appears. A record may come without its word book; the keys are still all there, with neutral
 * values and hasWordbook false.
 */
#include "learning_record_views.h"

namespace {

// Absent text becomes an empty string rather than an invalid variant, so QML gets a string and not
// undefined.
QVariant optionalText(const std::optional<QString> &text) { return text.value_or(QString()); }

} // namespace

namespace LearningRecordViews {

QVariantList records(const QList<LearningRecordBean> &records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const LearningRecordBean &entry : records)
        list.append(record(entry));
    return list;
}

QVariantMap progressById(const QMap<QString, LearningProgress> &progressMap)
{
    QVariantMap map;
    // The parameter is called progressMap here because one named progress would hide the function
    // called in this loop.
    for (auto it = progressMap.cbegin(); it != progressMap.cend(); ++it)
        map.insert(it.key(), progress(it.value()));
    return map;
}

QVariantMap record(const LearningRecordBean &record)
{
    const std::optional<Wordbook> &book = record.wordbook;
    // Takes a pointer to a member of Wordbook, so one lambda covers both absences: no book at all,
    // and a book without that text.
    const auto text = [&](std::optional<QString> Wordbook::*field) {
        return book ? optionalText((*book).*field) : QVariant(QString());
    };
    // A variant holding nullptr reaches QML as null, which keeps an unknown count apart from a
    // real 0.
    QVariant wordCount = QVariant::fromValue(nullptr);
    QVariant isPublic = QVariant::fromValue(nullptr);
    QVariant coverImageUrl = QString();
    if (book) {
        if (book->wordCount)
            wordCount = int(book->wordCount->toInteger());
        if (book->isPublic)
            isPublic = int(book->isPublic->toInteger());
        // The cover is a raw JSON value, and get<std::string>() throws on another type; a null or
        // a number therefore leaves the empty string.
        if (book->coverImageUrl.is_string())
            coverImageUrl = QString::fromStdString(book->coverImageUrl.get<std::string>());
    }
    return {
        {QStringLiteral("wordbookId"), text(&Wordbook::wordbookId)},
        {QStringLiteral("recordWordbookId"), optionalText(record.wordbookId)},
        {QStringLiteral("title"), text(&Wordbook::title)},
        {QStringLiteral("description"), text(&Wordbook::description)},
        {QStringLiteral("category"), text(&Wordbook::category)},
        {QStringLiteral("difficulty"), text(&Wordbook::difficulty)},
        {QStringLiteral("reviewStatus"), text(&Wordbook::reviewStatus)},
        {QStringLiteral("authorName"), text(&Wordbook::authorName)},
        {QStringLiteral("coverImageUrl"), coverImageUrl},
        {QStringLiteral("wordCount"), wordCount},
        {QStringLiteral("isPublic"), isPublic},
        {QStringLiteral("isAdded"), book && book->isAdded},
        {QStringLiteral("learnedWordCount"), record.learnedWordCount.value_or(0)},
        {QStringLiteral("totalCount"), record.totalCount.value_or(0)},
        {QStringLiteral("todayLearnedCount"), record.todayLearnedCount.value_or(0)},
        {QStringLiteral("todayReviewCount"), record.todayReviewCount.value_or(0)},
        {QStringLiteral("updatedAt"), optionalText(record.updatedAt)},
        {QStringLiteral("hasWordbook"), book.has_value()},
    };
}

QVariantMap progress(const LearningProgress &progress)
{
    return {
        {QStringLiteral("vocabularyBookId"), progress.vocabularyBookId},
        {QStringLiteral("learnedWords"), progress.learnedWords},
        {QStringLiteral("totalWords"), progress.totalWords},
        {QStringLiteral("progressPercentage"), progress.progressPercentage},
        {QStringLiteral("lastStudyTime"), progress.lastStudyTime},
        {QStringLiteral("wordReviewCount"), progress.wordReviewCount},
    };
}

} // namespace LearningRecordViews
