#pragma once

#include "base/controller/base_controller.h"
#include "translations/app_translations.h"

#include "container.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zf {
class Binding;
}

// The language page's controller: which language is chosen, and the switch itself.
class LanguageController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    // "cn" or "en"
    Q_PROPERTY(QString language READ languageName NOTIFY languageChanged)
    Q_PROPERTY(QString title READ title NOTIFY languageChanged)
    // The languages offered, in order: [{value: "en", label: "English"}, {value: "cn", ...}].
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
public:
    explicit LanguageController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    LanguageType language() const { return m_language; }
    QString languageName() const { return languageTypeName(m_language); }
    // The translated "switchLanguage", first letter upper case and the rest lower case.
    QString title() const;
    static QVariantList languages();

    void changeLanguage(LanguageType type);
    // From the page: "cn" selects Chinese; anything else, English.
    Q_INVOKABLE void changeLanguage(const QString &name);
    Q_INVOKABLE void goBack();

signals:
    void languageChanged();

private:
    LanguageType m_language = LanguageType::en;
    QString m_languageAtOpen = QStringLiteral("en");
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> languageBinding();

// Switches the application's locale and stores the choice in the preference "locale".
void applyLanguage(LanguageType type);
