#pragma once

#include "base/controller/property_changes.h"

#include "word_note_records.h"
#include "word_note_widget_state.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The note editor: creates a note on a word or edits (and deletes) an existing one. A failed
// save or delete keeps the sheet open with what the user typed and says why; a success closes
// the sheet (`finished`) and then shows its snackbar.
//
// One editor serves every opening of its sheet, and each opening is a sheet of its own: a save
// or delete still on its way when its sheet went away ends without touching a later opening (its
// busy flag, its result, its sheet). It still says how it went, and a success tells the block
// (`savedAfterClose`), whose reload at the close came before the write.
class WordNoteEditDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY isEditModeChanged)
    Q_PROPERTY(QString word READ word NOTIFY wordChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool isShared READ isShared WRITE setIsShared NOTIFY isSharedChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY canDeleteChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged)
    Q_PROPERTY(QString submitText READ submitText NOTIFY submitTextChanged)
    Q_PROPERTY(QString titleCounter READ titleCounter NOTIFY titleCounterChanged)
    Q_PROPERTY(QString contentCounter READ contentCounter NOTIFY contentCounterChanged)
    // The sheet completed with a note (a save succeeded).
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged)
    // The height an on-screen keyboard takes (0 while none is shown).
    Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
    Q_PROPERTY(int titleLimit READ titleLimit CONSTANT)
    Q_PROPERTY(int contentLimit READ contentLimit CONSTANT)

public:
    static constexpr int maxTitleLength = 50;
    static constexpr int maxContentLength = 1000;

    explicit WordNoteEditDialogState(QObject *parent = nullptr);
    ~WordNoteEditDialogState() override;

    // Create mode: a new note on `wordId`, shared unless the user switches it off.
    Q_INVOKABLE void startCreate(const QString &wordId, const QString &word);
    // Edit mode on `note`, under the note's own word id ("" when it has none).
    void startEdit(const WordNote &note, const QString &word);
    // Edit mode on the note at `index` of a notes block.
    Q_INVOKABLE void startEditFrom(WordNoteWidgetState *block, int index, const QString &word);

    bool isEditMode() const { return m_note.has_value(); }
    QString word() const { return m_word; }
    QString title() const { return m_title; }
    // Texts beyond their limits are cut to it.
    void setTitle(const QString &title);
    QString content() const { return m_content; }
    void setContent(const QString &content);
    bool isShared() const { return _isShared; }
    void setIsShared(bool shared);
    bool isSubmitting() const { return _isSubmitting; }
    bool canDelete() const { return m_note && m_note->noteId && !_isSubmitting; }
    QString headerText() const;
    QString submitText() const;
    QString titleCounter() const;
    QString contentCounter() const;
    double keyboardHeight() const;
    int titleLimit() const { return maxTitleLength; }
    int contentLimit() const { return maxContentLength; }

    // The sheet went away (saved, deleted, closed or dismissed): the opening is over.
    Q_INVOKABLE void end();

    Q_INVOKABLE void submit();
    // After the user confirmed the delete.
    Q_INVOKABLE void deleteConfirmed();

    QCoro::Task<void> _submitNote();
    QCoro::Task<void> _deleteNote();

    // What the sheet completed with: the created or changed note, none after a delete.
    const std::optional<WordNote> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }

    bool _isShared = false;
    bool _isSubmitting = false;

signals:
    void isEditModeChanged();
    void wordChanged();
    void titleChanged();
    void contentChanged();
    void isSharedChanged();
    void isSubmittingChanged();
    void canDeleteChanged();
    void headerTextChanged();
    void submitTextChanged();
    void titleCounterChanged();
    void contentCounterChanged();
    void hasResultChanged();
    void keyboardHeightChanged();
    // Close the sheet (the save or delete is done).
    void finished();
    // A save or delete whose sheet had already gone succeeded.
    void savedAfterClose();
    void snackbar(const QString &title, const QString &message, const QColor &background);

private:
    void say(const QString &title, const QString &message);
    void setSubmitting(bool submitting);
    // A new opening: the work of an earlier one no longer speaks for this sheet.
    void beginOpening();

    QString m_wordId;
    QString m_word;
    std::optional<WordNote> m_note;
    QString m_title;
    QString m_content;
    std::optional<WordNote> m_result;
    // Counts the openings and their ends; a save or delete belongs to the one it started in.
    quint64 m_opening = 0;
    PropertyChanges m_changes{this};
};
