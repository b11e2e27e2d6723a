import QtQuick
import Zorkamo.Widgets

// The feeds tab's app bar: the home look with the product name, no back button, no actions.
UnifiedAppBar {
    id: root

    barStyle: "home"
    title: AppBarFactory.homeTitle
    hideBackButton: true
}
