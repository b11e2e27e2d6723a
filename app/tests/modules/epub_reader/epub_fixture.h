#pragma once

#include "feature_test.h"
#include "toast_recorder.h"

#include "modules/epub_reader/services/epub_limits.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

// The e-book tests: the fixture EPUBs (resources made from data/*.epub) copied out on demand,
// the bounds restored after every case.
class EpubTest : public zt::FeatureTest
{
protected:
    using zt::FeatureTest::FeatureTest;

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        m_limits = EpubLimits::current();
    }
    void TearDown() override
    {
        EpubLimits::current() = m_limits;
        zt::FeatureTest::TearDown();
    }

    // The fixture `name` (without ".epub") as a file in a scratch folder outside the book folders.
    QString fixture(const QString &name)
    {
        const QString folder = folders.root() + QStringLiteral("/picked");
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name + QStringLiteral(".epub");
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/epub_fixtures/") + name + QStringLiteral(".epub"), path)) << name.toStdString();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        return path;
    }
    // The fixture copied into the book folder as an import would.
    QString imported(const QString &name)
    {
        const QString path = EpubStorageService::booksFolder() + u'/' + name + QStringLiteral(".epub");
        if (!QFile::exists(path))
            EXPECT_TRUE(QFile::copy(fixture(name), path));
        return path;
    }
    static QStringList fixtureNames()
    {
        QStringList names;
        for (const QString &file : QDir(QStringLiteral(":/epub_fixtures")).entryList({QStringLiteral("*.epub")}))
            names << file.chopped(5);
        return names;
    }

    // A finger pressed on the middle of `grip` and moved `dy` pixels straight down in twenty moves
    // 40 ms apart (slowly: a quick swipe closes a sheet however short), still held; gives where it
    // is, for the release.
    static QPoint dragDownHeld(QQuickWindow *window, QQuickItem *grip, int dy)
    {
        return dragDownHeld(window, grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2)).toPoint(), dy);
    }
    static QPoint dragDownHeld(QQuickWindow *window, QPoint from, int dy)
    {
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 40);
        return from + QPoint(0, dy);
    }

private:
    EpubLimits m_limits;
};
