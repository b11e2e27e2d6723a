#include "word_lookup_install.h"

#include "modules/feature_module.h"

// At start-up: tapped words open the look-up sheet; the dictionary's heart asks for a favourites
// category.
ZORKAMO_FEATURE_STEPS(word_lookup) { return {.startUp = installWordLookup}; }
