#pragma once

#include "dictionary_section_key.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Which cards of the entry view are expanded. A card never toggled has its default: etymology
// starts collapsed, every other card expanded. The dictionary controller resets the map whenever
// another entry is shown, so each entry starts from the defaults.
class DictionaryResultController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the dictionary's binding")
    // {section name: expanded} for every section, so bindings re-evaluate on each toggle.
    Q_PROPERTY(QVariantMap expandedSections READ expandedSections NOTIFY expandedSectionsChanged)

public:
    static constexpr qreal narrowScreenWidth = 600;

    explicit DictionaryResultController(QObject *parent = nullptr) : QObject(parent) {}

    // True below 600 logical pixels of screen width.
    Q_INVOKABLE static bool isNarrowScreen(qreal screenWidth) { return screenWidth < narrowScreenWidth; }

    bool isSectionExpanded(DictionarySectionKey key) const;
    void toggleSection(DictionarySectionKey key);
    void resetSections();

    // The same by section name, for views; an unknown name reads as collapsed and toggles nothing.
    Q_INVOKABLE bool isExpanded(const QString &section) const;
    Q_INVOKABLE void toggle(const QString &section);

    QVariantMap expandedSections() const;

signals:
    void expandedSectionsChanged();

private:
    QMap<DictionarySectionKey, bool> m_expanded;
};
