#pragma once

#include "walkman_word_picker_source.h"

#include "base/model/variant_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The state of one open word picker sheet over the walkman's word list: the search text, the
// words it lets through, the header's labels and badges, and the tile taps and paging it passes
// on to the walkman.
class WalkmanWordPickerBottomSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by WalkmanWordPickerBottomSheetManager")

    // The search field's text, trimmed at both ends.
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)

    // Header: the book's name or "尚未选择词书", the two chips and the three badges.
    Q_PROPERTY(QString title READ title NOTIFY sourceChanged)
    Q_PROPERTY(QString learningModeLabel READ learningModeLabel NOTIFY sourceChanged)
    Q_PROPERTY(QString dataSourceLabel READ dataSourceLabel NOTIFY sourceChanged)
    Q_PROPERTY(QString loadedText READ loadedText NOTIFY sourceChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY sourceChanged)
    Q_PROPERTY(QString currentText READ currentText NOTIFY sourceChanged)

    // The shown tiles: {number, index, wordId, word, translation, isCurrent}; `number` counts
    // from 1 in the shown list, `index` is the word's place in the whole list.
    Q_PROPERTY(QAbstractItemModel *tiles READ tilesModel CONSTANT)
    // Which view the list area shows: "loading", "empty" or "list".
    Q_PROPERTY(QString listView READ listView NOTIFY listChanged)
    // "没有找到“<text>”相关的单词".
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY listChanged)
    // The "正在加载更多..." item at the list's end.
    Q_PROPERTY(bool showLoadMore READ showLoadMore NOTIFY listChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY closeRequested)

public:
    // Within this distance of the list's end a scroll asks for the next page.
    static constexpr double loadMoreDistance = 120;
    static constexpr int currentBadgeMaxWidth = 110;

    explicit WalkmanWordPickerBottomSheetState(WalkmanWordPickerSource *source, QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    // The field's text after a change.
    Q_INVOKABLE void setSearchText(const QString &text);

    QString title() const;
    QString learningModeLabel() const;
    QString dataSourceLabel() const;
    QString loadedText() const;
    QString totalText() const;
    QString currentText() const;

    // The words the query lets through, each with its index in the whole list.
    QList<std::pair<int, WalkmanPickerWord>> shownWords() const;
    QVariantList tiles() const;
    QAbstractItemModel *tilesModel() { return &m_tiles; }
    QString listView() const;
    QString emptyTitle() const;
    bool showLoadMore() const;
    bool isShown() const { return m_shown; }

    // A tap on the tile of the word at `index` of the whole list: closes the sheet, then jumps.
    Q_INVOKABLE void selectWord(int index);
    // The list scrolled; `distanceToEnd` is what remains below the visible part.
    Q_INVOKABLE void onScrolled(double distanceToEnd);
    // The sheet is dragged down or its barrier tapped.
    Q_INVOKABLE void close();
    // The sheet came on screen: the rest of the word book loads in the background.
    Q_INVOKABLE void preload();

signals:
    void searchTextChanged();
    void sourceChanged();
    void listChanged();
    void closeRequested();

private:
    QPointer<WalkmanWordPickerSource> m_source;
    QString m_searchText;
    bool m_shown = true;
    // The rows of tiles(), put in whenever the list changes.
    VariantListModel m_tiles{{"number", "wordId", "word", "translation", "isCurrent"}};
};
