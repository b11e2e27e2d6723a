// The headers nearly every test file of the application includes, parsed once for all test
// programs (a precompiled header; see zorkamo_app_test in cmake/feature_modules.cmake).
#pragma once

#include "feature_test.h"

#include "base/controller/base_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>
