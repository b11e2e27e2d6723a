#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The vocabulary tab's decisions: which view fills the content, the widths and paddings of the
// mode views, the deletion dialog's texts and when the first-visit guide shows.
class VocabularyPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int guideDelayMs READ guideDelay CONSTANT)

public:
    using QObject::QObject;
    static VocabularyPageRules *create(QQmlEngine *, QJSEngine *) { return new VocabularyPageRules; }

    static constexpr auto guideCompletedKey = "vocabulary_guide_completed";
    static constexpr int guideDelayMs = 500;
    static int guideDelay() { return guideDelayMs; }

    // "loading", "signedOut", "networkError", "empty", or the mode view: "traditional",
    // "wordFlashcard", "sentenceFlashcard", "progressive" by the mode's index.
    Q_INVOKABLE static QString contentView(bool loading, bool previewLoading, bool loggedIn, bool networkError,
                                           bool recordsEmpty, int modeIndex);
    Q_INVOKABLE static bool isModeView(const QString &view);
    // The records that carry a word book, in order: one card each.
    Q_INVOKABLE static QVariantList booksOf(const QVariantList &records);
    // The widest the tab bar and the mode views may be: 1000 on a desktop-sized window, 800 on
    // another large screen, otherwise unlimited (-1).
    Q_INVOKABLE static int maxContentWidth(bool desktop, bool largeScreen);
    // The mode views' bottom padding: above the phone's bottom bar and the system inset, else 20.
    Q_INVOKABLE static int bottomPadding(bool phoneLayout, int bottomInset);
    // The storage key that keeps each mode view's scroll position apart.
    Q_INVOKABLE static QString scrollKey(int modeIndex);

    Q_INVOKABLE static QString deleteQuestion(const QString &title);
    Q_INVOKABLE static QString deleteButtonText(bool deleting);

    // The guide shows on the phone layout only, until it has been finished or skipped.
    Q_INVOKABLE static bool shouldShowGuide(bool phoneLayout, bool completed) { return phoneLayout && !completed; }
    // Reads the stored completion flag (false when never stored) and stores it.
    Q_INVOKABLE static bool guideCompleted();
    Q_INVOKABLE static void completeGuide();

    Q_INVOKABLE static void logDeleteConfirmed(const QString &wordbookId);
};

// The page's watch on the application's lifecycle while it exists: a return to the foreground is
// only logged; the controller and the sessions look after their data themselves.
class VocabularyPageObserver : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit VocabularyPageObserver(QObject *parent = nullptr);
};

// The first-visit guide: its seven steps, the highlight margin, the fallback box of a mode tab
// and the progress texts.
class VocabularyGuideSteps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList steps READ steps CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    using QObject::QObject;
    static VocabularyGuideSteps *create(QQmlEngine *, QJSEngine *) { return new VocabularyGuideSteps; }

    struct Step
    {
        QString title;
        QString description;
        QString target;
        int tabIndex = -1; // -1: no tab
    };
    static const QList<Step> &all();

    // Each step as {title, description, target, tabIndex, symbol}.
    QVariantList steps() const;
    static int count() { return int(all().size()); }

    // The tip's symbol (a Material icon name): by the tab for a tab step, else the gear for the
    // settings button and the add-in-circle for the rest.
    static QString symbol(const QString &target, int tabIndex);
    // The margin around the highlight: 8 desktop-sized, 6 tablet landscape, 4 otherwise.
    Q_INVOKABLE static int highlightPadding(bool desktop, bool tabletLandscape);
    // The box of mode tab `index` when its own box cannot be measured, from the whole tab box.
    Q_INVOKABLE static QRectF fallbackTabRect(const QRectF &box, int index);
    // The highlight of a tab step: the tab's own box when measured and different from the whole
    // box, else the fallback.
    Q_INVOKABLE static QRectF tabHighlight(const QRectF &box, const QRectF &tab, int index);
    // "3/7".
    Q_INVOKABLE static QString progressText(int index) { return QStringLiteral("%1/%2").arg(index + 1).arg(count()); }
    Q_INVOKABLE static double progressFraction(int index) { return double(index + 1) / count(); }
    Q_INVOKABLE static QString nextText(int index) { return index >= count() - 1 ? QStringLiteral("开始") : QStringLiteral("下一步"); }
};
