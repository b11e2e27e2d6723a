#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "modules/text_check/text_check_controller.h"
#include "modules/translate/translate_controller.h"

// The controllers of the reader's translate and text-check sheets. Each sheet runs its own
// instance, registered under the tag "epub_reader", so that the language tools' own pages keep
// theirs; closing a sheet removes only that tagged instance. The text check's cards are handed
// the sheet's controller, so it needs no second, untagged registration.
class EpubReaderLanguageSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString sheetTag = QStringLiteral("epub_reader");

    explicit EpubReaderLanguageSheets(QObject *parent = nullptr) : QObject(parent) {}
    static EpubReaderLanguageSheets *create(QQmlEngine *engine, QJSEngine *) { return new EpubReaderLanguageSheets(engine); }

    // The translate sheet opens on `text`: its controller (the registered tagged one when there
    // is one), with the languages detected and the first translation started.
    Q_INVOKABLE static TranslateController *openTranslate(const QString &text);
    Q_INVOKABLE static void closeTranslate();
    // The text-check sheet: its controller, registered as above; the check starts once the sheet
    // is shown (startTextCheck), not again on a later layout.
    Q_INVOKABLE static TextCheckController *openTextCheck();
    Q_INVOKABLE static void startTextCheck(TextCheckController *controller, const QString &text);
    Q_INVOKABLE static void closeTextCheck();

    // The result's actions: the word to look up in a translation (the first piece with a Cyrillic
    // letter, cut to letters; else the first piece cut to word characters), its look-up sheet,
    // reading the result aloud, and copying it.
    static std::optional<QString> quickQueryWord(const QString &text);
    // The Chinese name of a language of the list; a code outside it in upper case.
    Q_INVOKABLE static QString languageName(const QString &code);
    Q_INVOKABLE static void openQuickQuery(const QString &text);
    Q_INVOKABLE static void playTranslation(const QString &text, const QString &language);
    Q_INVOKABLE static void copyTranslation(const QString &text);
};
