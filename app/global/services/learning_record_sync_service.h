#pragma once

#include "base/api/vocabulary_api.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// Uploads the answers of a finished learning session.
class LearningRecordSyncService
{
public:
    explicit LearningRecordSyncService(HttpUtils &client = ::httpUtils()) : vocabularyApi(client) {}

    static LearningRecordSyncService &to();

    // True only when the backend's reply carries data true. An empty id list sends nothing.
    QCoro::Task<bool> saveLearningRecord(QString wordbookId, QList<bool> correctList, bool review, QString learningMode,
                                         QStringList wordIds);

    VocabularyApi vocabularyApi;
};
