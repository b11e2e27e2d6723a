/*
 * Connects this module's views to the hooks other modules call: a tapped word opens the look-up
 * sheet, an error report opens the feedback sheet, and the container gets the category chooser.
 */
#include "word_lookup_install.h"

#include "favorite_category_dialog_chooser.h"
#include "word_query_bottom_sheet_manager.h"
#include "word_query_bottom_sheet_state.h"

#include "modules/dictionary/dictionary_controller.h"

#include "word_query_opener.h"

#include "container.h"

#include <memory>

void installWordLookup()
{
    WordQueryOpener::instance().setHandler([](const QString &word) { wordQueryBottomSheetManager().open(word); });
    // The dictionary page's entry reports its errors through the same sheet as the look-up's.
    WordQueryOpener::instance().setReportHandler([](const QVariant &feedback) {
        // The controller is looked up at each report, so one registered after this call is found
        // too.
        WordQueryBottomSheetState::showReport(feedback, zf::Container::instance().tryFind<DictionaryController>());
    });
    auto &container = zf::Container::instance();
    if (!container.isRegistered<FavoriteCategoryChooser>())
        container.put<FavoriteCategoryChooser>(std::make_unique<FavoriteCategoryDialogChooser>(), {}, true);
}
