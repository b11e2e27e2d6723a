#pragma once

#include "base/controller/property_changes.h"
#include "wordbook_words_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The difficulty chip of the word cards and the book header: the label and colour of a
// difficulty text, compared after lower-casing.
class WordDifficulty : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "初级", "中级" or "高级" for the known levels (English or Chinese), else the text unchanged.
    Q_INVOKABLE static QString _getDifficultyText(const QString &difficulty);
    // Green, orange or red for the known levels, grey for everything else (the empty text too).
    Q_INVOKABLE static QColor _getDifficultyColor(const QString &difficulty);
    // The names of those colours in the store's palette (palette.json).
    static const QStringList &colorNames();
    // The tooltip of a card's word: the card tap's quick review is named when the card has one.
    Q_INVOKABLE static QString wordTooltip(bool cardTappable);
};

// What the word-list page shows and how its app-bar buttons react, from the controller's values.
// The page's layout reads these; every rule lives here.
class WordbookWordsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordbookWordsController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // "quickReviewLoading", "loading" or "content".
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY bodyKindChanged)
    // The word list when words are loaded, else the empty state (both under header and field).
    Q_PROPERTY(bool showList READ showList NOTIFY showListChanged)
    Q_PROPERTY(bool exportBusy READ busy NOTIFY exportBusyChanged)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY exportEnabledChanged)
    // Green lightning when a quick review can start now; grey otherwise.
    Q_PROPERTY(bool quickReviewReady READ quickReviewReady NOTIFY quickReviewReadyChanged)
    // Hourglass while a page or the quick review's first page loads.
    Q_PROPERTY(bool quickReviewWaiting READ quickReviewWaiting NOTIFY quickReviewWaitingChanged)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY refreshEnabledChanged)
    // The export's modal loading dialog: its text, empty while none is shown.
    Q_PROPERTY(QString exportLoadingText READ exportLoadingText NOTIFY exportLoadingTextChanged)
    // What is being spoken, empty while nothing is: the card whose word id it is shows the stop icon.
    Q_PROPERTY(QString playingWordId READ playingWordId NOTIFY playingWordIdChanged)

public:
    static inline const QString tag = QStringLiteral("WordbookWordsPage");

    explicit WordbookWordsPageState(QObject *parent = nullptr) : QObject(parent) { m_changes.capture(); }

    WordbookWordsController *controller() const { return m_controller; }
    void setController(WordbookWordsController *controller);

    QString bodyKind() const;
    bool showList() const;
    bool busy() const;
    bool exportEnabled() const;
    bool quickReviewReady() const;
    bool quickReviewWaiting() const;
    bool refreshEnabled() const { return !busy(); }
    QString exportLoadingText() const;
    QString playingWordId() const;

    // The export button: a toast while a page loads or without words, else the export.
    Q_INVOKABLE void exportTapped();
    // The quick-review button (empty id) and a card tap (its word's id).
    Q_INVOKABLE void quickReviewTapped(const QString &startWordId);
    // The refresh button: ignored while a page loads.
    Q_INVOKABLE void refreshTapped();

signals:
    void controllerChanged();
    void bodyKindChanged();
    void showListChanged();
    void exportBusyChanged();
    void exportEnabledChanged();
    void quickReviewReadyChanged();
    void quickReviewWaitingChanged();
    void refreshEnabledChanged();
    void exportLoadingTextChanged();
    void playingWordIdChanged();

private:
    QPointer<WordbookWordsController> m_controller;
    PropertyChanges m_changes{this};
};
