#pragma once

#include "modules/word_pronunciation/word_pronunciation_controller.h"

#include "router.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

// Registers the shared pronunciation controller lazily; after it was removed, the next look-up
// makes a new one.
class WordPronunciationBinding : public zf::Binding
{
public:
    void dependencies() override;
    // Runs the binding when no controller is registered, and answers the controller.
    static WordPronunciationController *controller();
};

// The tabs' way to the shared controller.
class WordPronunciation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(WordPronunciationController *controller READ controller CONSTANT)

public:
    using QObject::QObject;
    static WordPronunciation *create(QQmlEngine *, QJSEngine *) { return new WordPronunciation; }
    WordPronunciationController *controller() const;
};
