/*
 * Turns the logo asset's resource path into a qrc URL.
 */
#include "app_bar_factory.h"

#include "utils/asset_utils.h"

QUrl AppBarFactory::logoSource() const
{
    return QUrl(QStringLiteral("qrc") + AssetUtils::assetResourcePath(logoAsset));
}
