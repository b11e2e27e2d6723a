#include "word_lookup_install.h"

#include "favorite_category_dialog_chooser.h"
#include "word_query_bottom_sheet_manager.h"

#include "modules/word_widgets/word_query_opener.h"

#include "container.h"

#include <memory>

void installWordLookup()
{
    WordQueryOpener::instance().setHandler([](const QString &word) { wordQueryBottomSheetManager().open(word); });
    auto &container = zf::Container::instance();
    if (!container.isRegistered<FavoriteCategoryChooser>())
        container.put<FavoriteCategoryChooser>(std::make_unique<FavoriteCategoryDialogChooser>(), {}, true);
}
