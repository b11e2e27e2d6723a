#pragma once

#include "custom_wordbook_models.h"

#include "config/app_routes.h"

#include <QString>
#include <QStringList>

class CustomWordbookController;

// Opening the pages of this module. The pages without a route name are pushed directly with the
// custom word-book controller as their controller.
namespace CustomWordbookNavigation {

inline const QString &myVocabularyRoute = Routes::myVocabulary;

void openMyVocabulary();
// Create mode without a book, edit mode with one (the form was filled before).
void openCreatePage(const std::optional<CustomWordbook> &book);
void openWordSearch(const CustomWordbook &book);
void openBatchResults(const QString &wordbookId, const QString &wordbookTitle, const QStringList &words);
void openManageWords(const CustomWordbook &book);
// Sets the controller's page openers to the functions above.
void connect(CustomWordbookController &controller);

} // namespace CustomWordbookNavigation
