import QtQuick
import Zorkamo.Widgets

// Fills a page or dialog with a framed, centred loading indicator and an optional message.
LoadingAnimation {
    showBackground: true
    fillParent: true
    size: 2
}
