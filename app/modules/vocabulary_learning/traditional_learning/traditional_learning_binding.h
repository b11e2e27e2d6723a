#pragma once

#include "router.h"

#include <memory>

// The traditional session's route binding: a lazy factory for its controller, with the words the
// word-book tab prefetched for the daily preview (taken once) and the daily goal; and the tab's
// check whether this session is open already for a book and kind.
std::shared_ptr<zf::Binding> traditionalLearningBinding();
