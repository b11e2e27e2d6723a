#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The category state the filter chips work on: the store's category names, the selected
// category (a VocabularyCategory value) and the selected name. The store's controller takes its
// place once it exists; until then this holds the same values and asks for a reload of the books
// on every choice.
class VocabularyCategoryFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList categories READ categories WRITE setCategories NOTIFY categoriesChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedCategoryName READ selectedCategoryName NOTIFY selectedCategoryNameChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedLabelChanged)

public:
    using QObject::QObject;

    QStringList categories() const { return m_categories; }
    void setCategories(const QStringList &categories);
    int selectedCategory() const { return m_selectedCategory; }
    QString selectedCategoryName() const { return m_selectedName; }
    QString selectedLabel() const;

    // The whole store: category `all`, name cleared.
    Q_INVOKABLE void selectCategory();
    // One named category: the name set, category `other`.
    Q_INVOKABLE void selectCategoryByName(const QString &name);

signals:
    void categoriesChanged();
    void selectedCategoryChanged();
    void selectedCategoryNameChanged();
    void selectedLabelChanged();
    void booksReloadRequested();

private:
    // The choice of `category` and `name`, then the reload request.
    void select(int category, const QString &name);

    QStringList m_categories;
    int m_selectedCategory = 0;
    QString m_selectedName;
};
