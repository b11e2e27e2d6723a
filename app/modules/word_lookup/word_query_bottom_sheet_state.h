#pragma once

#include "sheet_presenter.h"

#include "base/model/variant_list_model.h"
#include "modules/word_widgets/changed_properties.h"

#include <QPointer>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "modules/dictionary/dictionary_controller.h"

// The quick look-up sheet of one word. It does no look-up of its own: it drives the dictionary's
// shared controller (the one the dictionary tab keeps registered, so a look-up here becomes the
// dictionary page's current entry too) and decides, from the controller's state, what its content
// area shows. Beside the own entry it offers the web dictionaries the study settings switch on.
class WordQueryBottomSheetState : public SheetState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by WordQueryBottomSheetManager")
    Q_PROPERTY(QString word READ word CONSTANT)
    Q_PROPERTY(DictionaryController *controller READ controller CONSTANT)
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    // What the content area shows: "initializing", "searchResults", "searching", "entry",
    // "initial", "querying", "noResult" or "tabs" (the tab bar over the selected tab's content).
    Q_PROPERTY(QString contentKind READ contentKind NOTIFY contentKindChanged)
    // [{index, label}] in tab order.
    Q_PROPERTY(QAbstractItemModel *tabs READ tabsModel CONSTANT)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY selectedTabIndexChanged)
    // The selected tab's content: "searching", "noResult", "entry" or "web".
    Q_PROPERTY(QString tabContentKind READ tabContentKind NOTIFY tabContentKindChanged)
    Q_PROPERTY(QString tabUrl READ tabUrl NOTIFY tabUrlChanged)
    // While the no-result view is shown: the Russian word that was not found, and its dictionary
    // form when the morphology analysis gives one (щенка: щенок), else empty.
    Q_PROPERTY(QString notFoundWord READ notFoundWord NOTIFY notFoundWordChanged)
    Q_PROPERTY(QString lemma READ lemma NOTIFY lemmaChanged)

public:
    static inline const QString tag = QStringLiteral("WordQueryBottomSheet");
    static inline const QString ownTabLabel = QStringLiteral("Zorkamo");
    static inline const QString qianyiXTabLabel = QStringLiteral("千亿词霸");
    static inline const QString bkrsTabLabel = QStringLiteral("BKRS词典");

    explicit WordQueryBottomSheetState(QString word, QObject *parent = nullptr);

    QString word() const { return m_word; }
    DictionaryController *controller() const { return m_controller; }
    bool isInitialized() const { return m_initialized; }
    QString contentKind() const;
    QVariantList tabs() const;
    QAbstractItemModel *tabsModel() const { return m_tabsModel; }
    int selectedTabIndex() const { return m_selectedTab; }
    QString tabContentKind() const;
    QString tabUrl() const;
    QString notFoundWord() const;
    QString lemma() const;
    // The dictionary form to offer for `word` among an analysis's normal forms: the first that is
    // another word (letter case and ё/е aside), else empty.
    static QString lemmaOffer(const QString &word, const QStringList &normalForms);

    Q_INVOKABLE void selectTab(int index);
    // A word tapped inside the entry: looked up in this sheet.
    Q_INVOKABLE void _onWordTap(const QString &word);
    Q_INVOKABLE void selectSearchResultAt(int index);
    // Looks the offered dictionary form up in this sheet.
    Q_INVOKABLE void lookUpLemma();
    // The entry view's error report ({word, translation, pronunciation, wordId, context}): opens the
    // word-error feedback sheet.
    Q_INVOKABLE void reportError(const QVariant &feedback);
    // Opens the word-error sheet for a report of the entry view (its map), taking the word's id
    // from `controller`'s entry when the words match.
    static void showReport(const QVariant &feedback, const DictionaryController *controller);

    void _queryWord(const QString &word);
    void _debugControllerState() const;

signals:
    void isInitializedChanged();
    void contentKindChanged();
    void selectedTabIndexChanged();
    void tabContentKindChanged();
    void tabUrlChanged();
    void notFoundWordChanged();
    void lemmaChanged();

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    VariantListModel *m_tabsModel = new VariantListModel({"label"}, this);
    void _initializeController();
    // Registers a new shared dictionary controller, the sheet being the first to need one.
    static void _registerOwnController();
    bool hasWebTab() const;
    bool showsNoResult() const;
    void _findLemmaOfMissingWord();
    // Tells the views the properties a change of the dictionary's state changed.
    // Tells the views what a change of the sheet's or the dictionary's state changed.
    void _followController();
    // Asks the analysis for the dictionary form of `word`; an answer for another word is dropped.
    QCoro::Task<void> _lookUpLemma(QString word);

    QString m_word;
    QPointer<DictionaryController> m_controller;
    bool m_initialized = false;
    int m_selectedTab = 0;
    // A look-up has been asked of the controller by this sheet.
    bool m_hasQueried = false;
    // The word whose dictionary form was asked of the analysis, and the answer.
    QString m_analysedWord;
    QString m_lemma;
};
