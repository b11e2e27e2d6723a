#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours of the help centre and the feedback pages: the intro card's gradient in either
// theme, the action and channel cards, the counters and the staff's reply.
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

    Q_INVOKABLE static QColor introFrom(bool dark) { return dark ? QColor(0xFF1E293B) : QColor(0xFF6366F1); }
    Q_INVOKABLE static QColor introTo(bool dark) { return dark ? QColor(0xFF0F172A) : QColor(0xFF8B5CF6); }
    Q_INVOKABLE static QColor douyin(bool dark) { return dark ? QColor(0xFFFFFFFF) : QColor(0xFF000000); }
    Q_INVOKABLE static QColor field(bool dark) { return dark ? QColor(0xFF262636) : QColor(0xFFF6F7FB); }
    Q_INVOKABLE static QColor chip(bool dark) { return dark ? QColor(0xFF2E2E40) : QColor(0xFFF1F2F6); }
    static QColor feedback() { return QColor(0xFF10B981); }
    static QColor progress() { return QColor(0xFFF59E0B); }
    static QColor xiaohongshu() { return QColor(0xFFFE2C55); }
    static QColor qqGroup() { return QColor(0xFF12B7F5); }
    static QColor mail() { return QColor(0xFFF59E0B); }
    static QColor pendingCount() { return QColor(0xFFF59E0B); }
    static QColor processingCount() { return QColor(0xFF3B82F6); }
    static QColor completedCount() { return QColor(0xFF10B981); }
    static QColor reply() { return QColor(0xFF10B981); }
    static QColor required() { return QColor(0xFFEF4444); }
    static QColor white() { return QColor(0xFFFFFFFF); }
    static QColor disabled() { return QColor(0xFF9CA3AF); }
    static int countSize() { return 28; }
};
