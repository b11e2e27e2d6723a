#include "favorite_category_chooser.h"

std::optional<qint64> DefaultFavoriteCategoryChooser::pick(const QList<FavoriteCategoryResponse> &categories)
{
    for (const auto &category : categories) {
        if (category.isDefault)
            return category.id;
    }
    if (categories.isEmpty())
        return std::nullopt;
    return categories.first().id;
}

QCoro::Task<std::optional<qint64>> DefaultFavoriteCategoryChooser::choose(QList<FavoriteCategoryResponse> categories)
{
    co_return pick(categories);
}
