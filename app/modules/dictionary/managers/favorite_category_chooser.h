#pragma once

#include "modules/favorites/favorite_word_records.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

// Asks which favourites category a dictionary entry goes into: the id of the chosen category, or
// none when the user cancels. The category dialog registers itself in the service container as
// one of these; without it the dictionary uses DefaultFavoriteCategoryChooser.
class FavoriteCategoryChooser
{
public:
    virtual ~FavoriteCategoryChooser() = default;
    virtual QCoro::Task<std::optional<qint64>> choose(QList<FavoriteCategoryResponse> categories) = 0;
};

// Chooses without asking: the user's default category, else the first one (the one a dialog
// would preselect); none for an empty list.
class DefaultFavoriteCategoryChooser : public FavoriteCategoryChooser
{
public:
    static std::optional<qint64> pick(const QList<FavoriteCategoryResponse> &categories);
    QCoro::Task<std::optional<qint64>> choose(QList<FavoriteCategoryResponse> categories) override;
};
