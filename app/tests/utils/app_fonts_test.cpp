#include <gtest/gtest.h>

#include "utils/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace {

QImage drawn(const QString &family, const QString &text)
{
    QFont font(family);
    font.setPixelSize(32);
    QImage image(160, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 38, text);
    return image;
}

QString firstInstalledChineseFace()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &face : AppFonts::chineseFamilies())
        if (installed.contains(face))
            return face;
    return {};
}

} // namespace

// A mixed line in the Russian face takes its Chinese from the pages' Chinese face, not from
// whatever face the system falls back to (which in a C locale is the Japanese one: 骨 and 直 are
// drawn differently there).
TEST(AppFontsTest, TheRussianFaceDrawsChineseInThePagesChineseFace)
{
    const QString chinese = firstInstalledChineseFace();
    if (chinese.isEmpty() || chinese == QStringLiteral("sans-serif"))
        GTEST_SKIP() << "no Chinese face installed";
    const QString russian = AppFonts::russianFamily();
    ASSERT_NE(russian, chinese);
    const QString han = QStringLiteral("骨直");
    EXPECT_EQ(drawn(russian, han), drawn(chinese, han));
    // The Cyrillic itself stays in the Russian face.
    const QString cyrillic = QStringLiteral("за\u0301мок");
    EXPECT_NE(drawn(russian, cyrillic), drawn(chinese, cyrillic));
}
