#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// One word of the walkman's list as the picker shows it.
struct WalkmanPickerWord
{
    QString wordId;
    QString word;        // the Russian word
    QString translation;
};

// What the word picker reads of the walkman's controller and asks of it. The walkman registers
// its implementation in the service container under this type; the picker finds it there when it
// opens and follows `changed` while it is shown.
class WalkmanWordPickerSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The loaded words, in playing order.
    virtual QList<WalkmanPickerWord> words() const = 0;
    // The word list is being loaded.
    virtual bool isLoadingWords() const = 0;
    virtual int currentIndex() const = 0;
    virtual std::optional<WalkmanPickerWord> currentWord() const = 0;
    // More pages of the word book remain.
    virtual bool hasMoreData() const = 0;
    virtual bool isLoadingNextPage() const = 0;
    virtual int loadedWordCount() const = 0;
    // The chosen book's total word count; 0 until known.
    virtual int totalWordCount() const = 0;
    virtual QString bookName() const = 0;
    virtual bool hasSelectedBook() const = 0;
    virtual QString learningModeLabel() const = 0;
    virtual QString dataSourceLabel() const = 0;

    virtual QCoro::Task<void> loadMoreWords() = 0;
    virtual QCoro::Task<void> preloadAllWords() = 0;
    // Switches playback to the word at `index` of the whole list.
    virtual QCoro::Task<void> jumpToWord(int index) = 0;
    virtual void openWordbookSelector() = 0;

signals:
    // Any of the values above changed.
    void changed();
};
