#include "email_autocomplete_state.h"

#include "utils/email_pattern.h"

#include "clock.h"

#include <algorithm>

EmailAutocompleteState::EmailAutocompleteState(QObject *parent) : QObject(parent), m_domains(defaultDomains()) {}

const QStringList &EmailAutocompleteState::defaultDomains()
{
    static const QStringList domains{
        // Consumer and carrier mail in China, with the Chinese domain of an international service.
        QStringLiteral("qq.com"), QStringLiteral("163.com"), QStringLiteral("126.com"), QStringLiteral("foxmail.com"),
        QStringLiteral("sina.com"), QStringLiteral("sina.cn"), QStringLiteral("sohu.com"), QStringLiteral("yeah.net"),
        QStringLiteral("aliyun.com"), QStringLiteral("139.com"), QStringLiteral("189.cn"), QStringLiteral("wo.cn"),
        QStringLiteral("live.cn"), QStringLiteral("tom.com"),
        // The partner university in Belarus, and our own mail.
        QStringLiteral("bsu.by"), QStringLiteral("zorkamo.com"),
        // International webmail.
        QStringLiteral("gmail.com"), QStringLiteral("outlook.com"), QStringLiteral("hotmail.com"),
        QStringLiteral("icloud.com"), QStringLiteral("yahoo.com"), QStringLiteral("aol.com"),
        // One Russian-language service: its Russian, international, Belarusian, Kazakh and Ukrainian domains.
        QStringLiteral("yandex.ru"), QStringLiteral("yandex.com"), QStringLiteral("yandex.by"),
        QStringLiteral("yandex.kz"), QStringLiteral("yandex.ua"),
        // Academic.
        QStringLiteral("edu.cn"), QStringLiteral("ac.cn"), QStringLiteral("edu.ru"), QStringLiteral("ac.ru")};
    return domains;
}

QStringList EmailAutocompleteState::suggestionsFor(const QString &input, bool focused, const QStringList &domains)
{
    const QString text = input.trimmed();
    if (text.isEmpty() || !focused)
        return {};
    QStringList result;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0) {
        for (const QString &domain : domains)
            result << text + QLatin1Char('@') + domain;
        return result;
    }
    const QString name = text.left(at);
    const QString typed = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1).toLower();
    // A complete address that no domain would lengthen needs no list over the fields below it.
    if (EmailPattern::isValid(text)
        && std::none_of(domains.cbegin(), domains.cend(),
                        [&](const QString &domain) { return domain.size() > typed.size() && domain.toLower().startsWith(typed); }))
        return {};
    for (const QString &domain : domains)
        if (domain.toLower().startsWith(typed))
            result << name + QLatin1Char('@') + domain;
    if (result.isEmpty())
        for (const QString &domain : domains)
            result << name + QLatin1Char('@') + domain;
    return result;
}

void EmailAutocompleteState::setDomains(const QStringList &domains)
{
    if (domains == m_domains)
        return;
    m_domains = domains;
    emit domainsChanged();
}

void EmailAutocompleteState::update(const QString &text, bool focused)
{
    m_focused = focused;
    setSuggestions(suggestionsFor(text, focused, m_domains));
    setShown(focused && !m_suggestions.isEmpty());
}

void EmailAutocompleteState::focusLost()
{
    m_focused = false;
    zf::Clock::instance().singleShot(std::chrono::milliseconds(closeDelay()), this, [this] {
        if (!m_focused)
            setShown(false);
    });
}

void EmailAutocompleteState::focusGained()
{
    m_focused = true;
    setShown(!m_suggestions.isEmpty());
}

void EmailAutocompleteState::hide() { setShown(false); }

void EmailAutocompleteState::clear()
{
    setSuggestions({});
    setShown(false);
}

void EmailAutocompleteState::setSuggestions(const QStringList &suggestions)
{
    if (suggestions == m_suggestions)
        return;
    m_suggestions = suggestions;
    emit suggestionsChanged();
}

void EmailAutocompleteState::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
