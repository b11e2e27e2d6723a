#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What a learning session shows when it has nothing to teach; the values keep this order.
enum class EmptyStateType { completed, noContent, noReview };
// "EmptyStateType.completed" ...
QString toString(EmptyStateType type);

// The decisions of the mode tabs, the custom book cover, the category chips and the empty
// learning page.
class VocabularyWidgetRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList modeLabels READ modeLabels CONSTANT)

public:
    using QObject::QObject;
    static VocabularyWidgetRules *create(QQmlEngine *, QJSEngine *) { return new VocabularyWidgetRules; }

    // The display labels of the four learning modes, in tab order.
    static QStringList modeLabels();
    // The Material icon of a mode tab: a book, stacked cards, a quotation mark, a rising trend.
    Q_INVOKABLE static QString modeIcon(int modeIndex);
    // The signal a tap on a mode tab gives, straight to the device (past the user's switch): a
    // light impact on the tab already selected, a selection click on any other.
    Q_INVOKABLE static void tabTapped(bool alreadySelected);

    // The custom book cover's icon: the lower-cased (untrimmed) category compared whole.
    Q_INVOKABLE static QString coverIcon(const QString &category);

    // The chips: "全部" and then the store's categories in its order.
    Q_INVOKABLE static QStringList chipItems(const QStringList &categories);
    // The selected chip's text: "全部" for the whole store, else the chosen name, else the
    // category's label.
    Q_INVOKABLE static QString selectedChipLabel(int selectedCategory, const QString &selectedName);
    // A chip reading "全部" (the first, or a server category of that name) means the whole store.
    Q_INVOKABLE static bool chipMeansAll(const QString &text) { return text == QStringLiteral("全部"); }

    // The empty page's defaults for a type: {title, subtitle, icon, color, appBarTitle}.
    Q_INVOKABLE static QVariantMap emptyStateDefaults(int type, bool isReviewMode);
    // Its buttons in order, each "primary", "adjust" or "return".
    Q_INVOKABLE static QStringList emptyStateActions(int type, bool hasAdjustTarget);
};
