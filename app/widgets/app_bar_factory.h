#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the home factory of the app bar fixes: the product name as title and the logo asset.
class AppBarFactory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString homeTitle READ homeTitle CONSTANT)
    Q_PROPERTY(QUrl logoSource READ logoSource CONSTANT)

public:
    static inline const QString logoAsset = QStringLiteral("lib/assets/images/app_logo_4x.jpg");

    explicit AppBarFactory(QObject *parent = nullptr) : QObject(parent) {}
    static AppBarFactory *create(QQmlEngine *engine, QJSEngine *) { return new AppBarFactory(engine); }

    QString homeTitle() const { return QStringLiteral("Zorkamo"); }
    QUrl logoSource() const;
};
