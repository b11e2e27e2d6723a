#pragma once

#include "text_check_controller.h"
#include "text_check_palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the text-check cards ask of C++ besides the controller: the score bands, copying, the
// colours that carry a meaning and the badge of an error by its type.
class TextCheckPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor counterOver READ counterOver CONSTANT)
    Q_PROPERTY(QColor grammar READ grammar CONSTANT)
    Q_PROPERTY(QColor spelling READ spelling CONSTANT)
    Q_PROPERTY(QColor other READ other CONSTANT)
    Q_PROPERTY(QColor wrong READ grammar CONSTANT)
    Q_PROPERTY(QColor right READ right CONSTANT)

public:
    using QObject::QObject;

    // The score bands of the controller, for the cards (and the translation's grammar card).
    Q_INVOKABLE static QColor scoreBandColor(double score) { return TextCheckController::scoreBandColor(score); }
    Q_INVOKABLE static QString scoreBandLabel(double score) { return TextCheckController::scoreBandLabel(score); }
    Q_INVOKABLE static int shownScore(double score) { return TextCheckController::shownScore(score); }
    Q_INVOKABLE static void copyText(const QString &text, const QString &message)
    {
        TextCheckController::copyText(text, message);
    }

    static QColor counterOver() { return text_check_palette::color(QStringLiteral("counterOver")); }
    static QColor grammar() { return text_check_palette::color(QStringLiteral("grammar")); }
    static QColor spelling() { return text_check_palette::color(QStringLiteral("spelling")); }
    static QColor other() { return text_check_palette::color(QStringLiteral("other")); }
    static QColor right() { return text_check_palette::color(QStringLiteral("right")); }

    // "语法错误", "拼写错误" or "其他".
    Q_INVOKABLE static QString errorTypeLabel(const QString &type)
    {
        if (type == QStringLiteral("grammar"))
            return QStringLiteral("语法错误");
        if (type == QStringLiteral("spelling"))
            return QStringLiteral("拼写错误");
        return QStringLiteral("其他");
    }
    Q_INVOKABLE static QColor errorTypeColor(const QString &type)
    {
        if (type == QStringLiteral("grammar"))
            return grammar();
        if (type == QStringLiteral("spelling"))
            return spelling();
        return other();
    }
    // The badge's icon, a ligature of the icon font: a book for grammar, the spell-check mark for
    // the others.
    Q_INVOKABLE static QString errorTypeIcon(const QString &type)
    {
        return type == QStringLiteral("grammar") ? QStringLiteral("menu_book") : QStringLiteral("spellcheck");
    }
};
