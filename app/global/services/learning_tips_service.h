#pragma once

#include "container.h"

#include <QObject>

// A service of the root application's bindings, without state or operations of its own.
class LearningTipsService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using QObject::QObject;
};
