#pragma once

#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One word offered by the looped-listening word selector.
struct BrainwashSelectableItem
{
    QString word;
    QString translation;
    bool isSelectable = true;
};

// The state of the looped-listening word selector sheet: the items in the caller's order and the
// working selection of positions, which starts from the caller's selection restricted to
// positions that exist and are selectable. Confirming hands out a copy; the caller's own set is
// never changed here.
class BrainwashWordSelectorSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // {word, translation, selectable, selected} per item.
    Q_PROPERTY(QAbstractItemModel *items READ itemsModel CONSTANT)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY canSelectAllChanged)
    Q_PROPERTY(bool canSelectNone READ canSelectNone NOTIFY canSelectNoneChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY canConfirmChanged)

public:
    explicit BrainwashWordSelectorSheetState(QObject *parent = nullptr);

    // Starts the sheet over `items` with `selection` (positions outside the list, negative ones
    // and those of unselectable items are left out).
    void open(const QSet<int> &selection, const QList<BrainwashSelectableItem> &items, const QString &title);
    // The same from QML: items as maps {word, translation, selectable}, positions as numbers.
    Q_INVOKABLE void openWith(const QVariantList &selection, const QVariantList &items, const QString &title);

    QString title() const { return m_title; }
    QVariantList itemsView() const;
    QAbstractItemModel *itemsModel() { return &m_rows; }
    QString counterText() const;
    bool canSelectAll() const;
    bool canSelectNone() const { return !_selected.isEmpty(); }
    bool canConfirm() const { return !_selected.isEmpty(); }
    const QSet<int> &selected() const { return _selected; }

    Q_INVOKABLE void toggle(int position);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectNone();
    // The confirmed positions, ascending.
    Q_INVOKABLE QVariantList confirmedSelection() const;

signals:
    void titleChanged();
    void counterTextChanged();
    void canSelectAllChanged();
    void canSelectNoneChanged();
    void canConfirmChanged();

private:
    // The rows follow the items and the selection; then every property tells its change.
    void sync();
    QList<BrainwashSelectableItem> m_items;
    QSet<int> _selected;
    QString m_title;
    VariantListModel m_rows{{"word", "translation", "selectable", "selected"}};
    PropertyChanges m_changes{this};
};
