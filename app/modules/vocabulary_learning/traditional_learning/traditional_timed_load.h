#pragma once

#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_data_service.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

// The load of a traditional session's words raced against a time-out. The load goes on after a
// time-out, and what it brings then stays in the data service.
struct TraditionalTimedLoad
{
    // Whether the load succeeded, or nothing when `timeout` ran out first.
    static QCoro::Task<std::optional<bool>> run(std::shared_ptr<TraditionalLearningDataService> data,
                                                std::optional<QString> bookId, int goal,
                                                std::chrono::milliseconds timeout);
};
