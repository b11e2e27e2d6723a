#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Sends, once, the answers an earlier session of today left unconfirmed (a crash, a failed
// upload before the app closed); those the server confirms leave the file, the others stay for a
// later start of the same day. Answers of an earlier day are dropped. Never throws.
QCoro::Task<int> sendLeftoverLearningAnswers(QString userId);
