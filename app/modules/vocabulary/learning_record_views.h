#pragma once

#include "base/bean/wordbook_beans.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// How the vocabulary tab hands its book records and their progress to QML: one map per record,
// one per progress entry. No state.
namespace LearningRecordViews {

// {wordbookId (the book's own), recordWordbookId (the record's, which the tab's cards act on),
//  title, description, category, difficulty, reviewStatus, authorName, coverImageUrl,
//  wordCount (null when unknown), isPublic (null when unknown), isAdded, learnedWordCount,
//  totalCount, todayLearnedCount, todayReviewCount (each 0 when absent), updatedAt,
//  hasWordbook}; absent texts are empty.
QVariantMap record(const LearningRecordBean &record);
// {vocabularyBookId, learnedWords, totalWords, progressPercentage (a fraction), lastStudyTime,
//  wordReviewCount}
QVariantMap progress(const LearningProgress &progress);

// record() of each, in their order.
QVariantList records(const QList<LearningRecordBean> &records);
// Word-book id -> progress().
QVariantMap progressById(const QMap<QString, LearningProgress> &progress);

} // namespace LearningRecordViews
