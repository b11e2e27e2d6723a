#include "favorite_category_dialog_chooser.h"

#include "modules/word_widgets/favorite_category_selector.h"

QCoro::Task<std::optional<qint64>> FavoriteCategoryDialogChooser::choose(QList<FavoriteCategoryResponse> categories)
{
    auto dialog = FavoriteCategorySelector::show(std::move(categories));
    co_return co_await dialog;
}
