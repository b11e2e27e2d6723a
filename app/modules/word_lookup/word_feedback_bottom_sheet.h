#pragma once

#include "sheet_presenter.h"

#include "services/feedback/feedback_records.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// The caller's context entries (word book, learning mode, stage ...), in the caller's order.
using WordFeedbackExtraInfo = QList<QPair<QString, QString>>;

// The delivery rule of both sheets: a reply came back, with success and code 0 or 2000.
bool isFeedbackDelivered(const std::optional<ResultResponseUserFeedback> &reply);

// The word-error sheet: the word reported, one error type out of seven and the user's explanation,
// sent as one formatted text of category "word_error". A failed submission keeps the input for a
// second try; a delivered one closes the sheet.
class WordFeedbackSheetState : public SheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word CONSTANT)
    Q_PROPERTY(QString translation READ translationText CONSTANT)
    Q_PROPERTY(bool hasTranslation READ hasTranslation CONSTANT)
    Q_PROPERTY(QString pronunciation READ pronunciationText CONSTANT)
    Q_PROPERTY(bool hasPronunciation READ hasPronunciation CONSTANT)
    Q_PROPERTY(QStringList errorTypes READ errorTypeList CONSTANT)
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY selectedTypeChanged)
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY detailsChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(int detailsLimit READ detailsLimit CONSTANT)

public:
    static constexpr int maxDetailsLength = 500;
    static inline const QString category = QStringLiteral("word_error");
    static const QStringList errorTypes;

    explicit WordFeedbackSheetState(QObject *parent = nullptr);
    WordFeedbackSheetState(QString word, std::optional<QString> wordId, std::optional<QString> translation,
                           std::optional<QString> pronunciation, WordFeedbackExtraInfo extraInfo,
                           QObject *parent = nullptr);

    QString word() const { return m_word; }
    QString translationText() const { return m_translation.value_or(QString()); }
    bool hasTranslation() const { return m_translation.has_value(); }
    QString pronunciationText() const { return m_pronunciation.value_or(QString()); }
    bool hasPronunciation() const { return m_pronunciation.has_value(); }
    QStringList errorTypeList() const { return errorTypes; }
    QString selectedType() const { return m_selectedType.value_or(QString()); }
    QString details() const { return m_details; }
    // Text beyond the limit is cut to it.
    void setDetails(const QString &details);
    bool isSubmitting() const { return m_submitting; }
    // A type is chosen and no submission runs.
    bool canSubmit() const { return m_selectedType.has_value() && !m_submitting; }
    int detailsLimit() const { return maxDetailsLength; }

    // Selecting the selected type clears the choice; any other known type becomes the choice.
    Q_INVOKABLE void toggleType(const QString &type);
    Q_INVOKABLE void submit();
    QCoro::Task<void> _submitFeedback();

    static QString buildReportText(const QString &word, const std::optional<QString> &wordId,
                                   const std::optional<QString> &translation,
                                   const std::optional<QString> &pronunciation, const QString &errorType,
                                   const QString &details, const WordFeedbackExtraInfo &extraInfo);

signals:
    void selectedTypeChanged();
    void detailsChanged();
    void isSubmittingChanged();
    void canSubmitChanged();

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    static QCoro::Task<void> _send(QPointer<WordFeedbackSheetState> self, FeedbackCreateRequest request);
    void setSubmitting(bool value);

    QString m_word;
    std::optional<QString> m_wordId;
    std::optional<QString> m_translation;
    std::optional<QString> m_pronunciation;
    WordFeedbackExtraInfo m_extraInfo;
    std::optional<QString> m_selectedType;
    QString m_details;
    bool m_submitting = false;
};

// The word-book suggestion sheet: what word book the user misses and, optionally, how to reach
// them; sent as category "suggestion".
class WordbookFeedbackSheetState : public SheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(int contentLimit READ contentLimit CONSTANT)

public:
    static constexpr int maxContentLength = 500;
    static inline const QString category = QStringLiteral("suggestion");

    explicit WordbookFeedbackSheetState(QObject *parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString &content);
    QString contact() const { return m_contact; }
    void setContact(const QString &contact);
    bool isSubmitting() const { return m_submitting; }
    bool canSubmit() const { return !m_submitting && !m_content.trimmed().isEmpty(); }
    int contentLimit() const { return maxContentLength; }

    Q_INVOKABLE void submit();
    QCoro::Task<void> _submitFeedback();

    static QString buildContentText(const QString &content);
    // The request of a submission: the content text, the category and the trimmed contact (none when empty).
    static FeedbackCreateRequest buildRequest(const QString &content, const QString &contact);

signals:
    void contentChanged();
    void contactChanged();
    void isSubmittingChanged();
    void canSubmitChanged();

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    static QCoro::Task<void> _send(QPointer<WordbookFeedbackSheetState> self, FeedbackCreateRequest request);
    void setSubmitting(bool value);

    QString m_content;
    QString m_contact;
    bool m_submitting = false;
};

// The openers: each shows its sheet over the current page and returns at once.
class WordFeedbackBottomSheet
{
public:
    static void show(WordFeedbackExtraInfo extraInfo, std::optional<QString> pronunciation,
                     std::optional<QString> translation, std::optional<QString> wordId, QString word);
};

class WordFeedbackUtils
{
public:
    static void showWordFeedbackDialog(WordFeedbackExtraInfo extraInfo, std::optional<QString> translation, QString word,
                                       std::optional<QString> wordId = std::nullopt,
                                       std::optional<QString> pronunciation = std::nullopt);
};

class WordbookFeedbackBottomSheet
{
public:
    static void show();
};

// The openers for views. An absent value is null or undefined; the context entries are maps
// {key, value} in their order.
class WordFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordFeedback &instance();
    static WordFeedback *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showWord(const QString &word, const QVariant &wordId, const QVariant &translation,
                              const QVariant &pronunciation, const QVariantList &extraInfo = {});
    Q_INVOKABLE void showWordbook();

    static std::optional<QString> optionalText(const QVariant &value);
    static WordFeedbackExtraInfo extraInfoFrom(const QVariantList &entries);

private:
    using QObject::QObject;
};
