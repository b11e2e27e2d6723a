#include <gtest/gtest.h>

#include "utils/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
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

namespace {

// The columns in which `marked` has ink that `plain` has not.
std::pair<int, int> extraInk(const QImage &marked, const QImage &plain)
{
    int first = -1, last = -1;
    for (int x = 0; x < marked.width(); ++x)
        for (int y = 0; y < marked.height(); ++y)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

int inkEnd(const QImage &image)
{
    int end = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                end = x;
                break;
            }
    return end;
}

} // namespace

// A stress mark belongs over its vowel: кни́га with the mark over the г teaches the wrong syllable.
TEST(AppFontsTest, TheRussianFacePutsAStressMarkOverItsVowel)
{
    const QString russian = AppFonts::russianFamily();
    const QImage marked = drawn(russian, QStringLiteral("ни\u0301га"));
    const QImage plain = drawn(russian, QStringLiteral("нига"));
    const auto [first, last] = extraInk(marked, plain);
    ASSERT_GE(first, 0) << "the mark is drawn";
    const int vowelEnd = inkEnd(drawn(russian, QStringLiteral("ни")));
    const int vowelStart = inkEnd(drawn(russian, QStringLiteral("н")));
    EXPECT_GT(last, vowelStart) << russian.toStdString();
    EXPECT_LE((first + last) / 2, vowelEnd) << russian.toStdString() << ": the mark's middle lies past the и";
}

// The faces loaded on the worker at start-up are the faces the pages get: registered under their
// bundle names, each drawing as its own file's family and unlike the fallback serif.
TEST(AppFontsTest, FacesLoadedOnTheWorkerAreRegisteredUnderTheirBundleNames)
{
    AppFonts::startRegistering();
    AppFonts::startRegistering();
    const QStringList registered = AppFonts::registerBundled();
    if (registered.size() < 2)
        GTEST_SKIP() << "the script faces were not fetched";
    EXPECT_EQ(registered, (QStringList{QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")}));
    EXPECT_EQ(AppFonts::registerBundled(), registered);
    EXPECT_EQ(AppFonts::family(QStringLiteral("MarckScript")), QStringLiteral("Marck Script"));
    EXPECT_EQ(AppFonts::family(QStringLiteral("GreatVibes")), QStringLiteral("Great Vibes"));
    const QString text = QStringLiteral("Привет");
    for (const QString &face : registered) {
        EXPECT_EQ(drawn(face, text), drawn(AppFonts::family(face), text)) << face.toStdString();
        EXPECT_NE(drawn(face, text), drawn(QStringLiteral("DejaVu Serif"), text)) << face.toStdString();
    }
}

// A handwriting face keeps the text it can draw; a transcription with IPA letters it lacks goes to
// the transcription face, which has them all.
TEST(AppFontsTest, ATextTheHandwritingFaceCannotDrawTakesTheTranscriptionFace)
{
    const QString handwriting = AppFonts::family(QStringLiteral("MarckScript"));
    if (!QFontDatabase::families().contains(handwriting))
        GTEST_SKIP() << "the handwriting face is not bundled";
    const QString ipa = QStringLiteral("[ˈknʲiɡə]");
    EXPECT_EQ(AppFonts::familyCovering(QStringLiteral("MarckScript"), ipa), AppFonts::transcriptionFamily());
    EXPECT_EQ(AppFonts::familyCovering(QStringLiteral("MarckScript"), QStringLiteral("[kniga]")), handwriting);
    EXPECT_EQ(AppFonts::familyCovering(QStringLiteral("no such face"), QStringLiteral("kniga")), AppFonts::transcriptionFamily());
    const QRawFont face = QRawFont::fromFont(QFont(AppFonts::transcriptionFamily()));
    for (const char32_t c : ipa.toUcs4())
        EXPECT_TRUE(face.supportsCharacter(c)) << std::hex << uint(c);
}
