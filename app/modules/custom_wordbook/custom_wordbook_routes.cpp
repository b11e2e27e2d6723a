#include "modules/feature_module.h"

ZORKAMO_FEATURE_ROUTES(custom_wordbook)
{
    return {};
}
