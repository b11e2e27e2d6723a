#pragma once

#include "utils/log_utils.h"

#include <QString>

// The text form of a log level: "LogLevel." and the level's name.
QString toString(LogLevel level);
