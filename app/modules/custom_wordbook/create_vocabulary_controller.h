/*
 * Offers the form to QML as properties: a write goes to a setter that stores and signals, and
 * submit starts the coroutine that reads the stored values. Level and category pass to QML as
 * positions in levelNames and categoryNames, while C++ callers get the enum values.
 * CreateVocabularyBinding makes the controller when the route asks for its dependencies.
 */
#pragma once

#include "custom_wordbook_service.h"

#include "modules/vocabulary/models/vocabulary_data.h"

#include "container.h"
#include "router.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The one-screen form of "/create-vocabulary": title, description, level, category and public
// sharing; creates a custom word book and tells the word-book views about it. A plain controller:
// the page shows its own saving state, not a loading flag.
class CreateVocabularyController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the route's binding")
    Q_PROPERTY(QString titleController READ titleText WRITE setTitleText NOTIFY titleChanged)
    Q_PROPERTY(QString descriptionController READ descriptionText WRITE setDescriptionText NOTIFY descriptionChanged)
    Q_PROPERTY(int selectedLevel READ selectedLevelIndex WRITE setSelectedLevelIndex NOTIFY selectedLevelChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex WRITE setSelectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedCategoryName READ selectedCategoryName NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QStringList levelNames READ levelNames CONSTANT)
    Q_PROPERTY(QStringList categoryNames READ categoryNames CONSTANT)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setIsPublic NOTIFY isPublicChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)

public:
    // Names the source in log lines and in the change event; public and static because a free
    // function in the source file uses it too.
    static inline const QString tag = QStringLiteral("CreateVocabularyController");

    explicit CreateVocabularyController(QObject *parent = nullptr);

    // A failed request ends as a toast and a lowered saving flag, so the caller has no result to
    // check.
    QCoro::Task<void> saveOrCreate();
    // The task is not awaited; QML follows the progress through isSaving.
    Q_INVOKABLE void submit() { saveOrCreate(); }

    QString titleText() const { return m_title; }
    void setTitleText(const QString &value);
    QString descriptionText() const { return m_description; }
    void setDescriptionText(const QString &value);
    VocabularyLevel selectedLevel() const { return m_level; }
    int selectedLevelIndex() const { return int(m_level); }
    void setSelectedLevelIndex(int index);
    VocabularyCategory selectedCategory() const { return m_category; }
    int selectedCategoryIndex() const { return int(m_category); }
    void setSelectedCategoryIndex(int index);
    // Worked out from m_category at each read, so it needs no field that could fall out of step.
    QString selectedCategoryName() const { return vocabularyCategoryLabel(m_category); }
    // "初级", "中级", "高级"; the category sheet's order: all, other, juniorHigh, business, basicRussian.
    static QStringList levelNames();
    static QStringList categoryNames();
    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool value);
    bool isSaving() const { return m_isSaving; }
    // The trimmed description, or no value when nothing but blanks was typed.
    std::optional<QString> _descriptionOrNull() const;

    // Called once the book was made. The constructor sets it to the router's back; an empty
    // function is skipped.
    std::function<void()> navigateBack;

signals:
    void titleChanged();
    void descriptionChanged();
    void selectedLevelChanged();
    // selectedCategory and selectedCategoryName.
    void selectedCategoryChanged();
    void isPublicChanged();
    void isSavingChanged();

private:
    void setSaving(bool saving);

    CustomWordbookService m_service;
    // Kept as typed; trimming happens when the request is built, so blanks stay in the field while
    // the learner writes.
    QString m_title;
    QString m_description;
    // The defaults of a fresh form: lowest level, category "other", not public.
    VocabularyLevel m_level = VocabularyLevel::beginner;
    VocabularyCategory m_category = VocabularyCategory::other;
    bool m_isPublic = false;
    bool m_isSaving = false;
};

// Puts a new CreateVocabularyController in the route's scope.
class CreateVocabularyBinding : public zf::Binding
{
public:
    void dependencies() override;
};
