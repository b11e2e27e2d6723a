import QtQuick
import Zorkamo.Widgets

// The store's search field: the shared search bar with a refresh button and no search button.
UnifiedSearchBar {
    id: root

    property string searchQuery: ""
    property string hintTextOverride: ""

    signal queryChanged(string text)

    initialText: root.searchQuery
    hintText: root.hintTextOverride !== "" ? root.hintTextOverride : "搜索您想要的词书..."
    showSearchButton: false
    showRefreshButton: true
    onChanged: text => root.queryChanged(text)
}
