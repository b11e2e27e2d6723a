/*
 * Answers text lookups from per-locale tables held by one shared object. Replacing the locale
 * emits localeChanged even when the value is the same, while replacing the tables emits nothing.
 */
#include "translations.h"

namespace zf {

Translations &Translations::instance()
{
    static Translations translations;
    return translations;
}

void Translations::setKeys(QHash<QString, Table> keys) { m_keys = std::move(keys); }

void Translations::setLocale(std::optional<QLocale> locale)
{
    m_locale = std::move(locale);
    emit localeChanged();
}

std::optional<QString> Translations::lookIn(const QLocale &locale, const QString &key) const
{
    // QLocale::name() is "language_COUNTRY" (a locale made from a language alone names its
    // default country), so the language part carries the second test.
    const QString full = locale.name();
    const QString language = full.section(QLatin1Char('_'), 0, 0);
    if (auto table = m_keys.constFind(full); table != m_keys.constEnd()) {
        if (auto text = table->constFind(key); text != table->constEnd())
            return *text;
    }
    // Also reached when the exact table exists but lacks the key. For "en_US" with tables "en" and
    // "en_GB", both reduce to "en" and qualify; QHash iteration order is unspecified, so either
    // may answer if both hold the key.
    for (auto table = m_keys.constBegin(); table != m_keys.constEnd(); ++table) {
        if (table.key().section(QLatin1Char('_'), 0, 0) != language)
            continue;
        if (auto text = table->constFind(key); text != table->constEnd())
            return *text;
    }
    return std::nullopt;
}

QString Translations::tr(const QString &key) const
{
    if (!m_locale)
        return key;
    if (auto text = lookIn(*m_locale, key))
        return *text;
    if (auto text = lookIn(m_fallback, key))
        return *text;
    return key;
}

} // namespace zf
