#pragma once

#include "router.h"

#include <memory>

// The progressive session's route binding: a lazy factory for its controller with the words the
// word-book tab prefetched for the daily preview (taken once), and the tab's check whether this
// session is open already for a book and kind. The book id (the path's "vocabularyBookId") and the
// review flag ("isReviewMode" of the arguments, false when absent) come from the route.
std::shared_ptr<zf::Binding> progressiveLearningBinding();
