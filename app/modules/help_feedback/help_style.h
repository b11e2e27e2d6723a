#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The colours of the help centre and the feedback pages: the intro card's gradient in either
// theme, the action and channel cards, the counters, the staff's reply and the feedbacks'
// states, from the module's palette.
class HelpStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor feedback READ feedback CONSTANT)
    Q_PROPERTY(QColor progress READ progress CONSTANT)
    Q_PROPERTY(QColor xiaohongshu READ xiaohongshu CONSTANT)
    Q_PROPERTY(QColor qqGroup READ qqGroup CONSTANT)
    Q_PROPERTY(QColor mail READ mail CONSTANT)
    Q_PROPERTY(QColor pendingCount READ pendingCount CONSTANT)
    Q_PROPERTY(QColor processingCount READ processingCount CONSTANT)
    Q_PROPERTY(QColor completedCount READ completedCount CONSTANT)
    Q_PROPERTY(QColor reply READ reply CONSTANT)
    Q_PROPERTY(QColor required READ required CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor disabled READ disabled CONSTANT)
    Q_PROPERTY(int countSize READ countSize CONSTANT)

public:
    explicit HelpStyle(QObject *parent = nullptr) : QObject(parent) {}

    // The colour of `name` in the module's palette (palette.json).
    static QColor color(const QString &name, bool dark = false);
    // The names the style asks the palette for.
    static const QStringList &colorNames();

    Q_INVOKABLE static QColor introFrom(bool dark) { return color(QStringLiteral("introFrom"), dark); }
    Q_INVOKABLE static QColor introTo(bool dark) { return color(QStringLiteral("introTo"), dark); }
    Q_INVOKABLE static QColor douyin(bool dark) { return color(QStringLiteral("douyin"), dark); }
    Q_INVOKABLE static QColor field(bool dark) { return color(QStringLiteral("field"), dark); }
    Q_INVOKABLE static QColor chip(bool dark) { return color(QStringLiteral("chip"), dark); }
    static QColor feedback() { return color(QStringLiteral("feedback")); }
    static QColor progress() { return color(QStringLiteral("progress")); }
    static QColor xiaohongshu() { return color(QStringLiteral("xiaohongshu")); }
    static QColor qqGroup() { return color(QStringLiteral("qqGroup")); }
    static QColor mail() { return color(QStringLiteral("mail")); }
    static QColor pendingCount() { return color(QStringLiteral("pendingCount")); }
    static QColor processingCount() { return color(QStringLiteral("processingCount")); }
    static QColor completedCount() { return color(QStringLiteral("completedCount")); }
    static QColor reply() { return color(QStringLiteral("reply")); }
    static QColor required() { return color(QStringLiteral("required")); }
    static QColor white() { return color(QStringLiteral("white")); }
    static QColor disabled() { return color(QStringLiteral("disabled")); }
    // The colour of a feedback's state ("pending", "processing", "rejected", "completed"; any
    // other is grey).
    static QColor statusColor(const QString &status);
    static int countSize() { return 28; }
};
