#pragma once

#include "router.h"

#include <memory>

// The flash-card route's binding: lazy factories for the brainwash, audio and statistics services
// and the controller, in that order, and the word-book tab's check whether this session is open
// already for a book and kind of deck. The bindings run before the route is on the stack, so the
// controller reads the route's review flag, sentence flag and book once it is there.
class FlashcardLearningBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> flashcardLearningBinding();
