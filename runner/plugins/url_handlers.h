#pragma once

#include <QString>

namespace host {

// Whether the desktop has a program registered to open addresses of `scheme` ("https",
// "mailto"): the browser or mail program named by $BROWSER, or the default handler that
// xdg-mime reports for the scheme. Without one, opening an address starts xdg-open, which fails
// later and tells the program nothing.
bool schemeHandlerRegistered(const QString &scheme);

} // namespace host
