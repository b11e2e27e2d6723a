import QtQuick
import Zorkamo.Widgets

// The white books on the bar's leading box of the book catalogue; pressing it goes back.
AppIcon {
    name: "library_books"
    size: Tokens.iconSizeMedium
    color: "white"
}
