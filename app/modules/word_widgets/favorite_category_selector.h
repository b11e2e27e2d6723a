#pragma once

#include "base/model/variant_list_model.h"
#include "modules/favorites/favorite_word_records.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The working state of the category picker dialog: the categories in the caller's order and the
// selection, which starts at the first category (whichever is the default one).
class FavoriteCategorySelectorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by FavoriteCategorySelector::show")
    // {name, description, isDefault, wordCount, selected} per category.
    Q_PROPERTY(QAbstractItemModel *categories READ categoriesModel CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    explicit FavoriteCategorySelectorState(QList<FavoriteCategoryResponse> categories, QObject *parent = nullptr);

    QVariantList categoriesView() const;
    QAbstractItemModel *categoriesModel() const { return m_categoriesModel; }
    int selectedIndex() const { return m_selected; }
    std::optional<qint64> selectedId() const;

    Q_INVOKABLE void select(int index);
    // "确定": the selected id; "取消": none. Only the first answer counts.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    bool answered() const { return m_answered; }

signals:
    void selectedIndexChanged();
    // The dialog's answer: the chosen id (a number) or null.
    void finished(const QVariant &categoryId);

private:
    void finish(const std::optional<qint64> &id);
    QList<FavoriteCategoryResponse> m_categories;
    int m_selected = 0;
    VariantListModel *m_categoriesModel =
        new VariantListModel({"name", "description", "isDefault", "wordCount", "selected"}, this);
    bool m_answered = false;
};

// Asks into which favourite category a word goes. The caller hands over the user's categories;
// the picker neither fetches nor creates any. One picker at a time for the whole process.
class FavoriteCategorySelector
{
public:
    FavoriteCategorySelector() = delete;

    // The chosen category's id; none when a picker is already open, when the list is empty (with
    // an info toast), on "取消", when there is no window to show it in, or when the window goes
    // away while it is open. The open flag is cleared on every one of these ways out.
    static QCoro::Task<std::optional<qint64>> show(QList<FavoriteCategoryResponse> categories);
    static bool isShowing() { return _isShowing; }

    static inline bool _isShowing = false;
};
