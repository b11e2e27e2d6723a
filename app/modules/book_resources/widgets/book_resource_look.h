#pragma once

#include "modules/book_resources/models/book_resource_records.h"

#include <QColor>
#include <QStringList>
#include <QString>
#include <QVariantMap>

// What the resource views show of one record: the category and file-type tables of the card
// (`BookResourceCard`) and of the detail page's head (`BookResourceInfoCard`), the darkened
// shade of their gradients and the upload date. Icons are ligature names of the icon font (`AppIcon`). Look-ups
// lower-case the stored text and take the first row that matches; anything else gets the
// table's default row and is shown as stored.
namespace BookResourceLook {

QString cardCategoryName(const QString &category);
QString cardCategoryIcon(const QString &category);
QColor cardCategoryColor(const QString &category);
// The names the tables ask the module's palette (palette.json) for.
const QStringList &colorNames();
QString infoCategoryName(const QString &category);
QString infoCategoryIcon(const QString &category);
QColor infoCategoryColor(const QString &category);
QString cardFileTypeIcon(const QString &fileType);
QString infoFileTypeIcon(const QString &fileType);
// The file type as shown: upper case.
QString fileTypeText(const QString &fileType);

// The colour with its HSL lightness lowered by 0.15 (clamped).
QColor darkenColor(const QColor &color);
// An ISO 8601 date-time as "yyyy-MM-dd" (an instant with a zone by its UTC date); any other
// text unchanged.
QString formatDateTime(const QString &text);

// The card's view: title, uploader, category name/icon/colour, gradient colours, file type.
QVariantMap cardView(const BookResourceResponse &resource);
// The detail page's view: the card's keys and the info card's and detail rows' values; its
// generated cover (coverColor, gradientMiddle, gradientEnd) is drawn in the information's colour.
QVariantMap detailView(const BookResourceResponse &resource);

} // namespace BookResourceLook
