#pragma once

#include "router.h"

#include <memory>

// The flash-card route's binding: lazy factories for the brainwash, audio and statistics services
// and the controller (made with the route's review flag, sentence flag and book), and the word-book
// tab's check whether this session is open already for a book and kind of deck.
std::shared_ptr<zf::Binding> flashcardLearningBinding();
