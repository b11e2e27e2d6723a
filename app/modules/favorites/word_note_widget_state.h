#pragma once

#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"

#include "word_note_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>


// The snackbar colours of the notes: "成功" on the theme's primary colour, "提示" and "错误" on
// red, both at 90 % opacity.
struct WordNoteSnackbar
{
    static QColor background(const QString &title);
    // The names the notes ask the module's palette for.
    static const QStringList &colorNames();
};

// The notes block under a word: loads the signed-in user's notes on `wordId` (when it is first
// shown, when the word changes and after the editor closes), shows the first two or all of them,
// and offers the create button while the word has none. Hidden while the study setting for word
// notes is off, while loading and after an unexpected load error.
class WordNoteWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    Q_PROPERTY(bool isWordNoteEnabled READ isWordNoteEnabled NOTIFY isWordNoteEnabledChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    // Whether the block shows anything at all.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The cards shown: {index, noteId, title, content, isShared, dateText}.
    // Rows with the whole card as "row" (the note's fields, its index, title and dateText).
    Q_PROPERTY(QAbstractItemModel *visibleNotes READ visibleNotesModel CONSTANT)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY noteCountChanged)
    Q_PROPERTY(bool showMoreButton READ showMoreButton NOTIFY showMoreButtonChanged)
    Q_PROPERTY(QString showMoreText READ showMoreText NOTIFY showMoreTextChanged)

public:
    static constexpr int collapsedCount = 2;

    explicit WordNoteWidgetState(QObject *parent = nullptr);
    ~WordNoteWidgetState() override;

    QString wordId() const { return m_wordId; }
    // A new word: collapsed again, and its notes loaded (once the block has been shown).
    void setWordId(const QString &wordId);
    bool isWordNoteEnabled() const;
    bool isLoading() const { return _isLoading; }
    QString errorMessage() const { return _errorMessage; }
    bool isExpanded() const { return _isExpanded; }
    bool shown() const { return isWordNoteEnabled() && !_isLoading && _errorMessage.isEmpty(); }
    QVariantList visibleNotes() const;
    QAbstractItemModel *visibleNotesModel() { return &m_cards; }
    int noteCount() const { return int(_notes.size()); }
    bool showMoreButton() const { return _notes.size() > collapsedCount; }
    QString showMoreText() const;
    const QList<WordNote> &notes() const { return _notes; }

    // Starts the block: the first load.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleExpanded();
    // The create button: false (after "提示" / "请先登录") while nobody is signed in.
    Q_INVOKABLE bool mayCreate();
    // The note at `index` of the list, for the editor.
    WordNote noteAt(int index) const { return _notes.value(index); }

    QCoro::Task<void> _loadNotes();

    // "今天 14:20", "昨天 23:00", "5天前", "2024-03-05": calendar days in local time between
    // the note's time and now (whole 24-hour spans would head a note of 23:00 last night
    // "今天 23:00" at eight in the morning). A time after today reads as its date.
    static QString dateLabel(const QDateTime &updatedAt, const QDateTime &now);

    QList<WordNote> _notes;
    bool _isLoading = false;
    QString _errorMessage;
    bool _isExpanded = false;

signals:
    void wordIdChanged();
    void isWordNoteEnabledChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void isExpandedChanged();
    void shownChanged();
    void noteCountChanged();
    void showMoreButtonChanged();
    void showMoreTextChanged();
    void snackbar(const QString &title, const QString &message, const QColor &background);

private:
    // The cards follow the notes and the expansion; then every property tells its change.
    void sync();
    QString m_wordId;
    bool m_started = false;
    VariantListModel m_cards{{"title", "dateText"}};
    PropertyChanges m_changes{this};
};

// Whether a user is signed in (none registered: nobody).
bool wordNoteUserSignedIn();
