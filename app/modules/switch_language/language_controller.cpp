/*
 * Backs the language page: it shows the current language, switches it and remembers the choice. A
 * choice made on the page goes through changeLanguage to applyLanguage, which sets Qt's own texts,
 * the application's locale and the stored preference; languageChanged then makes the page read its
 * texts again. onInit has to run before onClose, which compares the language with the one noted at
 * opening.
 */
#include "language_controller.h"

#include "global/services/app_config_service.h"
#include "base/sp_service.h"
#include "translations/qt_translations.h"

#include "container.h"

#include "router.h"
#include "translations.h"

LanguageController::LanguageController(QObject *parent) : BaseController(parent) {}

void LanguageController::onInit()
{
    BaseController::onInit();
    // Only the part before the underscore counts: "en_US" gives "en". With no locale set, English
    // is taken.
    const auto &locale = zf::Translations::instance().locale();
    const QString code = locale ? locale->name().section(QLatin1Char('_'), 0, 0) : QStringLiteral("en");
    m_language = languageTypeForCode(code);
    m_languageAtOpen = languageTypeName(m_language);
    emit languageChanged();
}

// The comparison is with the language at opening, so going from en to cn and back to en asks for
// nothing.
void LanguageController::onClose()
{
    BaseController::onClose();
    // The configuration carries language-dependent texts: a changed language asks for it again,
    // within the service's own interval and without waiting for the answer.
    if (languageTypeName(m_language) != m_languageAtOpen)
        if (auto *config = zf::Container::instance().tryFind<AppConfigService>())
            config->requestAppConfig();
}

QString LanguageController::title() const
{
    const QString text = Strings::s().switchLanguage;
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QVariantList LanguageController::languages()
{
    auto option = [](const char *value, const QString &label) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("label"), label}};
    };
    return {option("en", QStringLiteral("English")), option("cn", QStringLiteral("简体中文"))};
}

void LanguageController::changeLanguage(LanguageType type)
{
    m_language = type;
    Strings::reset();
    applyLanguage(type);
    // Emitted last, because bindings on language and title are read again on this signal and must
    // find the new locale in place.
    emit languageChanged();
}

void LanguageController::changeLanguage(const QString &name)
{
    // The match is exact and case-sensitive, so "CN" selects English.
    changeLanguage(name == QLatin1String("cn") ? LanguageType::cn : LanguageType::en);
}

void LanguageController::goBack() { zf::Router::instance().back(); }

void applyLanguage(LanguageType type)
{
    auto &translations = zf::Translations::instance();
    // May be null: the locale then still switches, but the choice is not stored.
    auto *sp = zf::Container::instance().tryFind<SpService>();
    // Qt's own texts (context menus, the file dialog) follow at once, as at start-up.
    QtTranslations::install(type == LanguageType::en ? QLocale(QLocale::English) : QLocale(QLocale::Chinese, QLocale::China));
    if (type == LanguageType::en) {
        translations.setLocale(QLocale(QLocale::English));
        if (sp)
            sp->setString(QStringLiteral("locale"), QStringLiteral("en"));
    } else {
        translations.setLocale(QLocale(QLocale::Chinese, QLocale::China));
        if (sp)
            sp->setString(QStringLiteral("locale"), QStringLiteral("cn"));
    }
}

std::shared_ptr<zf::Binding> languageBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<LanguageController>([] { return std::make_unique<LanguageController>(); });
    });
}
