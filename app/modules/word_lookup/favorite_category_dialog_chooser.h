#pragma once

#include "modules/dictionary/managers/favorite_category_chooser.h"

// The dictionary's category choice through the favourites category selector dialog.
class FavoriteCategoryDialogChooser : public FavoriteCategoryChooser
{
public:
    QCoro::Task<std::optional<qint64>> choose(QList<FavoriteCategoryResponse> categories) override;
};
