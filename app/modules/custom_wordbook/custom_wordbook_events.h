#pragma once

#include <QString>

// What a change to the learner's own books tells the rest of the application: the app-wide flag
// "custom_wordbook_changed" for the other word-book views, and the vocabulary tab's reload once a
// book joined the learning plan.
namespace CustomWordbookEvents {

inline const QString learningCompletedTag = QStringLiteral("learning_completed");

// Raises "custom_wordbook_changed": registers it (permanent, false) when missing, then sets it to
// true. Failures are only logged under `logTag`.
void raiseChanged(const QString &logTag);

// Reloads the vocabulary tab when its controller is there, else raises "learning_completed" for
// the pages that read its figures. Failures are only logged under `logTag`.
void refreshVocabulary(const QString &logTag);

} // namespace CustomWordbookEvents
