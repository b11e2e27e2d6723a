#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

namespace zf {

// Keyed texts by locale. Tables are named like "zh_CN" or "en"; a lookup tries the current
// locale's full name, then any table of the same language, then the same two for the fallback
// locale, and shows the key itself when nothing holds it.
class Translations : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName NOTIFY localeChanged)
public:
    using Table = QHash<QString, QString>;

    static Translations &instance();

    void setKeys(QHash<QString, Table> keys);
    // No locale set means every lookup shows its key.
    void setLocale(std::optional<QLocale> locale);
    void setFallbackLocale(QLocale locale) { m_fallback = std::move(locale); }
    const std::optional<QLocale> &locale() const { return m_locale; }
    QString localeName() const { return m_locale ? m_locale->name() : QString(); }

    Q_INVOKABLE QString tr(const QString &key) const;

signals:
    void localeChanged();

private:
    std::optional<QString> lookIn(const QLocale &locale, const QString &key) const;

    QHash<QString, Table> m_keys;
    std::optional<QLocale> m_locale;
    QLocale m_fallback{QLocale::English};
};

} // namespace zf
