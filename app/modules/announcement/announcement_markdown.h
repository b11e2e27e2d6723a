#pragma once

#include <QString>
#include <QVariantList>

// An announcement's Markdown (raw HTML not taken) as blocks the detail page lays out one below
// the other. Each block is a map with "kind":
//   "heading" (level 1-6), "paragraph", "quote", "item" (with "marker", "1." or "•", and "depth"),
//   "code" (consecutive code lines joined), "rule", "image" ("url" as written, "source" the address
//   the view may load, empty unless it is http(s) or a path on the backend).
// Text blocks carry "html": the block's text escaped, with its bold, italic, inline code and links
// as the few tags a QML rich text knows; code blocks carry the plain "text".
namespace AnnouncementMarkdown {

QVariantList blocks(const QString &markdown);
// The address a picture may load from: http(s) as written, a path beginning with "/" on the
// backend's base address, nothing for any other form.
QString pictureSource(const QString &address);
// Whether a link may open in the in-app web page: http and https only.
bool isWebAddress(const QString &address);

} // namespace AnnouncementMarkdown
