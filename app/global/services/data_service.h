#pragma once

#include "container.h"

#include <QObject>

// A service of the root application's bindings; it only logs its life cycle.
class DataService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using QObject::QObject;
    void onInit() override;
    void onReady() override;
};
