#include "loading_styles.h"

#include "design/app_color.h"
#include "surfaces.h"

#include <QQmlEngine>

LoadingStyles *LoadingStyles::create(QQmlEngine *engine, QJSEngine *)
{
    return new LoadingStyles(engine);
}

QVariantMap LoadingStyles::skeleton(const QString &kind, bool dark) const
{
    SkeletonStyle::Kind k = SkeletonStyle::learningRecord;
    if (kind == QLatin1String("favoriteWords"))
        k = SkeletonStyle::favoriteWords;
    else if (kind == QLatin1String("favoriteCategory"))
        k = SkeletonStyle::favoriteCategory;
    const SkeletonStyle::Card c = SkeletonStyle::card(k, dark);
    return {{QStringLiteral("count"), c.count},   {QStringLiteral("left"), c.left},
            {QStringLiteral("top"), c.top},       {QStringLiteral("right"), c.right},
            {QStringLiteral("bottom"), c.bottom}, {QStringLiteral("radius"), c.radius},
            {QStringLiteral("fill"), c.fill},     {QStringLiteral("border"), c.border},
            {QStringLiteral("shadow"), c.shadow}, {QStringLiteral("padding"), c.padding},
            {QStringLiteral("gap"), c.gap}};
}

QVariantList LoadingStyles::pictureColors() const { return Surfaces::toList(LoadingBoxStyle::pictureColors()); }

QColor LoadingStyles::buttonColor() const
{
    return AppColor::colors().accent;
}
