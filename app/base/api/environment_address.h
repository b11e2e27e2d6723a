#pragma once

#include <QString>

// The http(s) address an environment variable names, without trailing slashes; empty when it
// names none (unset, empty, not a URL with a host, or another scheme).
QString addressFromEnvironment(const char *variable);
