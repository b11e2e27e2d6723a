#include "screenshots.h"
#include <gtest/gtest.h>

#include "modules/reading/widgets/article_cover.h"
#include "modules/reading/widgets/article_cover_generator.h"
#include "page_harness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

const char *const kDigestFile = "ZORKAMO_COVER_DIGEST_FILE";

QByteArray digest(const QImage &image)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
                                    QCryptographicHash::Sha256)
        .toHex();
}

// Ids that between them pick many of the schemes and patterns.
QStringList sampleIds()
{
    QStringList ids{QString(), QStringLiteral("mock_1")};
    for (int i = 1; i <= 24; ++i)
        ids << QStringLiteral("a%1").arg(i, 3, 10, QChar(u'0'));
    return ids;
}

QByteArray digests()
{
    QByteArray all;
    for (const QString &id : sampleIds())
        all += id.toUtf8() + ' ' + digest(ArticleCoverGenerator::generateCover(id, QSizeF(90, 120), 2.0)) + '\n';
    return all;
}

// One id gives the same pixels in another process (seeded by the id alone, with a generator and
// range mapping fixed by us); the child run of this test only writes its digests.
TEST(ArticleCover, SamePixelsInAnotherProcess)
{
    const QString childFile = qEnvironmentVariable(kDigestFile);
    if (!childFile.isEmpty()) {
        QFile out(childFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(digests());
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("digests.txt"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDigestFile), file);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ArticleCover.SamePixelsInAnotherProcess")});
    ASSERT_TRUE(child.waitForFinished(120000)) << child.errorString().toStdString();
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), digests());
}

// The seed is the sum of the code units: "ab" and "ba" share a cover; other ids mostly differ,
// and a configuration is computed once per id.
TEST(ArticleCover, IdsPickTheirCovers)
{
    EXPECT_EQ(ArticleCoverGenerator::seedOf(QStringLiteral("ab")), 195u);
    EXPECT_EQ(ArticleCoverGenerator::seedOf(QString()), 0u);
    EXPECT_EQ(digest(ArticleCoverGenerator::generateCover(QStringLiteral("ab"), QSizeF(90, 120))),
              digest(ArticleCoverGenerator::generateCover(QStringLiteral("ba"), QSizeF(90, 120))));

    std::set<QByteArray> pictures;
    std::set<std::uint32_t> seeds;
    std::set<QString> patterns;
    for (const QString &id : sampleIds()) {
        pictures.insert(digest(ArticleCoverGenerator::generateCover(id, QSizeF(90, 120))));
        seeds.insert(ArticleCoverGenerator::seedOf(id));
        patterns.insert(ArticleCoverGenerator::_getCoverConfig(id).patternType);
    }
    // "a012" and "a021" have one sum and one cover; ids of different sums differ.
    EXPECT_LT(seeds.size(), std::size_t(sampleIds().size()));
    EXPECT_EQ(pictures.size(), seeds.size()) << "every seed has a picture of its own";
    EXPECT_GE(patterns.size(), 5u);

    const int before = ArticleCoverGenerator::cachedConfigCount();
    ArticleCoverGenerator::generateCover(QStringLiteral("a001"), QSizeF(115, 150));
    EXPECT_EQ(ArticleCoverGenerator::cachedConfigCount(), before) << "another size, the same configuration";
}

// A configuration holds its draws: a scheme of the table (three colours for scheme 19), 200
// noise points in [0, 1), and the pattern's own values in range.
TEST(ArticleCover, ConfigurationsStayInRange)
{
    bool sawThreeColours = false;
    for (int i = 0; i < 400; ++i) {
        const CoverConfig &config = ArticleCoverGenerator::_getCoverConfig(QStringLiteral("id%1").arg(i));
        ASSERT_TRUE(config.colors.size() == 2 || config.colors.size() == 3);
        sawThreeColours = sawThreeColours || config.colors.size() == 3;
        ASSERT_GE(config.direction, 0);
        ASSERT_LT(config.direction, 4);
        ASSERT_TRUE(ArticleCoverGenerator::_decorativePatterns().contains(config.patternType));
        ASSERT_EQ(config.patternConfig.noisePoints.size(), 200u);
        for (const auto &point : config.patternConfig.noisePoints) {
            ASSERT_TRUE(point.x >= 0 && point.x < 1 && point.y >= 0 && point.y < 1 && point.r >= 0 && point.r < 1);
        }
        ASSERT_LT(config.patternConfig.letterIndex, 29);
    }
    EXPECT_TRUE(sawThreeColours);
    EXPECT_EQ(ArticleCoverGenerator::letters().size(), 29);
    EXPECT_FALSE(ArticleCoverGenerator::letters().contains(QStringLiteral("Ё")));
}

int distance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// A card's cover item draws its article's cover at its own size, its left corners rounded to the
// card's outline and its right ones square; cards of one article share one painted picture.
TEST(ArticleCover, TheItemDrawsItsArticlesCoverRoundedOnTheLeft)
{
    const int before = CachedPaintItem::paintCount();
    zt::PageHarness pages(QSize(300, 200));
    QQuickItem *root = pages.loadData(R"(
import QtQuick
import Zorkamo.Reading
Rectangle {
    color: "white"
    Repeater {
        model: 2
        ArticleCover {
            required property int index
            objectName: "cover" + index
            x: 10 + index * 140; y: 10; width: 115; height: 150
            articleId: "a007"
            leftRadius: 16
        }
    }
}
)");
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    const QImage frame = pages.render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 1);
    const QImage cover = ArticleCoverGenerator::generateCover(QStringLiteral("a007"), QSizeF(115, 150), 1.0);
    ASSERT_EQ(cover.size(), QSize(115, 150));
    for (const int left : {10, 150}) {
        SCOPED_TRACE(left);
        for (const QPoint at : {QPoint(57, 75), QPoint(20, 140), QPoint(114, 0), QPoint(114, 149), QPoint(30, 2)})
            EXPECT_LE(distance(frame.pixelColor(left + at.x(), 10 + at.y()), cover.pixelColor(at)), 2) << at.x() << "," << at.y();
        EXPECT_EQ(frame.pixelColor(left, 10), QColor(Qt::white)) << "the top left corner is rounded";
        EXPECT_EQ(frame.pixelColor(left, 10 + 149), QColor(Qt::white)) << "the bottom left corner is rounded";
    }
}

// Three covers of different patterns side by side, for the documentation.
TEST(ArticleCover, Screenshot)
{
    QStringList chosen;
    QStringList patterns;
    for (int i = 1; i <= 72 && chosen.size() < 3; ++i) {
        const QString id = QStringLiteral("a%1").arg(i, 3, 10, QChar(u'0'));
        const QString pattern = ArticleCoverGenerator::_getCoverConfig(id).patternType;
        if (!patterns.contains(pattern) && pattern != QLatin1String("minimalist_dots")) {
            patterns << pattern;
            chosen << id;
        }
    }
    ASSERT_EQ(chosen.size(), 3);
    QImage strip(3 * 230 + 4 * 24, 300 + 48, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 3; ++i) {
        QImage cover = ArticleCoverGenerator::generateCover(chosen.at(i), QSizeF(115, 150), 2.0);
        painter.drawImage(QPointF(24 + i * (230 + 24), 24), cover);
    }
    painter.end();
    EXPECT_TRUE(strip.save(zt::screenshotPath(QStringLiteral("reading-covers.png"))));
}

} // namespace
