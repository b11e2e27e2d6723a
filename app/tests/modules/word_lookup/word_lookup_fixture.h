#pragma once

#include "screenshots.h"
#include "../dictionary/dictionary_controller_fixture.h"

#include "app_overlay.h"
#include "modules/word_lookup/word_lookup_install.h"

#include <QQuickItem>
#include <QTest>

// The word views' tests: the dictionary's fixture (stand-in backend, signed-in account, recorded
// toasts) and a window whose overlay shows the sheets.
class WordLookupTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // As the start-up does.
        installWordLookup();
    }

    // A window with the overlay over `content` (QML items, imports of Zorkamo.WordWidgets and
    // Zorkamo.WordLookup included).
    QQuickItem *loadWindow(const QByteArray &content = {})
    {
        QQuickItem *root = loadSnippet("import Zorkamo.WordWidgets\nimport Zorkamo.WordLookup\nItem {\n"
                                       "    anchors.fill: parent\n" +
                                       content +
                                       "\n    AppOverlay { objectName: \"overlay\"; anchors.fill: parent; z: 800 }\n}\n");
        settle(std::chrono::milliseconds(40));
        return root;
    }
    AppOverlay *overlay() { return qobject_cast<AppOverlay *>(item(QStringLiteral("overlay"))); }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    // The item named `name` inside `scope`.
    static QQuickItem *inside(QQuickItem *scope, const QString &name) { return zt::findItem(scope, name); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    // A tap on the dimmed page above the sheets.
    void tapBarrier()
    {
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(pages().window().width() / 2, 20));
        pages().render();
    }
    void shot(const QString &name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
    bool shows(const QString &text) { return zt::shownTexts(pages().window().contentItem()).contains(text); }
};
