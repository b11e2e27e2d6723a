#pragma once

#include "design/palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A module's own colours for its QML: the palette file it ships (Palette), in the current look.
//
//   ModulePalette { id: moduleColors; source: ":/word_learning/palette.json" }
//   color: moduleColors.color("slashText")
//
// A binding that asks color() depends on the look, so it is evaluated again when dark mode
// switches (and when the source changes). An unknown name is logged and draws magenta, as in
// Palette. The files are read once each and shared by every instance.
class ModulePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    explicit ModulePalette(QObject *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    bool dark() const;

    Q_INVOKABLE QColor color(const QString &name) const;
    // The colour in the look `dark` names, for a view told its look by its caller.
    Q_INVOKABLE QColor color(const QString &name, bool dark) const;

signals:
    void sourceChanged();
    void darkChanged();

private:
    QString m_source;
    Palette m_palette;
};
