#include "qt_translations.h"

#include "utils/log_utils.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The file dialog of Qt Quick Dialogs labels its fields in QML, and Qt's catalogue has no entry
// for them; its buttons come from the platform theme, which the catalogue does translate.
class FileDialogLabels : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "FileDialog") != 0)
            return {};
        if (qstrcmp(sourceText, "Filter") == 0)
            return QStringLiteral("筛选");
        if (qstrcmp(sourceText, "File name") == 0)
            return QStringLiteral("文件名");
        return {};
    }
};

struct Installed
{
    std::unique_ptr<QTranslator> catalogue;
    std::unique_ptr<QTranslator> labels;
};

Installed &installed()
{
    static Installed value;
    return value;
}

void removeInstalled()
{
    auto &now = installed();
    if (now.catalogue)
        QCoreApplication::removeTranslator(now.catalogue.get());
    if (now.labels)
        QCoreApplication::removeTranslator(now.labels.get());
    now = {};
}

} // namespace

QString QtTranslations::folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void QtTranslations::install(const QLocale &language)
{
    removeInstalled();
    // Dates, times and sizes that Qt writes itself (the file dialog's columns) in the same language.
    QLocale::setDefault(language);
    if (language.language() == QLocale::English || !QCoreApplication::instance())
        return;
    auto &now = installed();
    now.catalogue = std::make_unique<QTranslator>();
    // qt_zh_CN names qtbase's, qtdeclarative's and qtmultimedia's catalogues.
    if (now.catalogue->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"), folder()))
        QCoreApplication::installTranslator(now.catalogue.get());
    else {
        LogUtils::printLog(QStringLiteral("QtTranslations"), QStringLiteral("Qt's Chinese catalogue not found in ") + folder(),
                           QString(), LogLevel::warn);
        now.catalogue.reset();
    }
    now.labels = std::make_unique<FileDialogLabels>();
    QCoreApplication::installTranslator(now.labels.get());
}
