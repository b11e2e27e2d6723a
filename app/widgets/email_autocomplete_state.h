#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Mail-domain completion for an e-mail field. While the field has focus and holds text, text
// without "@" is proposed with every domain; text with "@" keeps its part before the first "@"
// and is proposed with the domains whose lower-cased form starts with the lower-cased part after
// the last "@", written as the list writes them (every
// domain when none does). A complete address (one the sign-in accepts) that no domain of the list
// would lengthen is proposed nothing.
//
// The proposals and the panel that lists them are apart: losing the focus hides the panel and
// keeps the proposals, which the panel shows again when the focus comes back.
class EmailAutocompleteState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList domains READ domains WRITE setDomains NOTIFY domainsChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY suggestionsChanged)
    // The panel is up: the field has the focus and there is something to propose.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int closeDelay READ closeDelay CONSTANT)

public:
    explicit EmailAutocompleteState(QObject *parent = nullptr);

    // The list every sign-up and sign-in field passes: Chinese consumer and carrier providers,
    // the two deployment domains, international and Russian-language providers, academic domains.
    static const QStringList &defaultDomains();
    static QStringList suggestionsFor(const QString &text, bool focused, const QStringList &domains);

    QStringList domains() const { return m_domains; }
    void setDomains(const QStringList &domains);
    QStringList suggestions() const { return m_suggestions; }
    bool shown() const { return m_shown; }
    // Losing the focus closes the list after this many ms, if the field is still unfocused.
    int closeDelay() const { return 200; }

    // The field's text changed: the proposals for it (none without the focus).
    Q_INVOKABLE void update(const QString &text, bool focused);
    // The field lost the focus: the panel goes after closeDelay unless the focus came back.
    Q_INVOKABLE void focusLost();
    // The field took the focus: the panel shows the proposals last computed.
    Q_INVOKABLE void focusGained();
    // A proposal was picked: the panel goes, the proposals stay.
    Q_INVOKABLE void hide();
    // The list was dismissed: no proposals until the text changes.
    Q_INVOKABLE void clear();

signals:
    void domainsChanged();
    void suggestionsChanged();
    void shownChanged();

private:
    void setSuggestions(const QStringList &suggestions);
    void setShown(bool shown);
    QStringList m_domains;
    QStringList m_suggestions;
    bool m_focused = false;
    bool m_shown = false;
};
