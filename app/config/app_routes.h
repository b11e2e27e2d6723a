#pragma once

// The route names of the application: `Routes::<name>` for every name a module declares in its
// route_names.txt (generated), and the builders of parameterised routes.
#include "app_route_names.h"

#include <QString>

namespace Routes {

// "/login?then=" and the wanted route as a query component (blank as "+").
QString loginThen(const QString &route);

} // namespace Routes
