#pragma once

#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/dictionary_data.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DictionaryController;
class DictionaryResultController;

// The decisions of the entry view for the controller's current entry: which cards it shows, their
// texts, summaries and bullets. Follows the dictionary controller's state (entry, case government,
// morphology) and hands the view the result-section controller for the cards' expanded states.
class DictionaryResultViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DictionaryController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(DictionaryResultController *sections READ sections CONSTANT)
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY hasEntryChanged)
    // The card names in view order, only the cards shown: "main", then section key names.
    Q_PROPERTY(QStringList visibleCards READ visibleCards NOTIFY visibleCardsChanged)
    // The same as a script array, for views.
    Q_PROPERTY(QVariant shownCards READ shownCardsView NOTIFY shownCardsChanged)
    Q_PROPERTY(QString headword READ headword NOTIFY headwordChanged)
    Q_PROPERTY(QString russianWord READ russianWord NOTIFY russianWordChanged)
    Q_PROPERTY(bool isRussianWord READ isRussianWord NOTIFY isRussianWordChanged)
    Q_PROPERTY(QString transcriptionLine READ transcriptionLine NOTIFY transcriptionLineChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY translationChanged)
    Q_PROPERTY(bool hasPartOfSpeech READ hasPartOfSpeech NOTIFY hasPartOfSpeechChanged)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech NOTIFY partOfSpeechChanged)
    // [{label, value}] for "词性" and "性别".
    Q_PROPERTY(QAbstractItemModel *grammarFields READ grammarFieldsModel CONSTANT)
    Q_PROPERTY(QStringList normalForms READ normalForms NOTIFY normalFormsChanged)
    // [{caseDescription, meaning, examples: [{russian, chinese}]}]
    Q_PROPERTY(QAbstractItemModel *caseRelations READ caseRelationsModel CONSTANT)
    Q_PROPERTY(bool isLoadingCaseRelation READ isLoadingCaseRelation NOTIFY isLoadingCaseRelationChanged)
    // [{key, title, icon, summary, items: [{russian, chinese}]}] for the three usage lists shown.
    Q_PROPERTY(QAbstractItemModel *usageSections READ usageSectionsModel CONSTANT)
    // [{label, text}]
    Q_PROPERTY(QAbstractItemModel *sentenceParts READ sentencePartsModel CONSTANT)
    // [{label, words}]
    Q_PROPERTY(QAbstractItemModel *relatedCategories READ relatedCategoriesModel CONSTANT)
    Q_PROPERTY(QString etymology READ etymology NOTIFY etymologyChanged)
    Q_PROPERTY(QString culturalNotes READ culturalNotes NOTIFY culturalNotesChanged)
    // [{title, icon, color, bullets}]
    Q_PROPERTY(QAbstractItemModel *explanationSections READ explanationSectionsModel CONSTANT)
    // {key: summary} of the cards that have one.
    Q_PROPERTY(QVariant summaries READ summariesView NOTIFY summariesChanged)
    // The report sheet's input: {context: {"查询类型", "词性"?}, translation, word, pronunciation}.
    Q_PROPERTY(QVariantMap feedback READ feedback NOTIFY feedbackChanged)

public:
    static inline const QColor chineseColor{0x00, 0xB8, 0x94};
    static inline const QColor tipsColor{0xFD, 0x96, 0x44};
    static inline const QColor mistakesColor{0xFF, 0x6B, 0x6B};

    explicit DictionaryResultViewModel(QObject *parent = nullptr);

    DictionaryController *controller() const { return m_controller; }
    void setController(DictionaryController *controller);
    DictionaryResultController *sections() const;

    // The entry shown; the controller's unless set here (tests and hosts without a controller).
    void setEntry(std::optional<DictionaryData> entry);
    const std::optional<DictionaryData> &entry() const { return m_entry; }

    bool hasEntry() const { return m_entry.has_value(); }
    QStringList visibleCards() const;
    QString headword() const;
    QString russianWord() const { return m_entry ? m_entry->russianWord() : QString(); }
    bool isRussianWord() const;
    QString transcriptionLine() const;
    QString translation() const { return m_entry ? m_entry->translation : QString(); }
    bool hasPartOfSpeech() const { return m_entry && m_entry->grammar.partOfSpeech.has_value(); }
    QString partOfSpeech() const { return hasPartOfSpeech() ? *m_entry->grammar.partOfSpeech : QString(); }
    QVariantList grammarFields() const;
    QAbstractItemModel *grammarFieldsModel() const { return m_grammarFieldsModel; }
    QStringList normalForms() const;
    QVariantList caseRelations() const;
    QAbstractItemModel *caseRelationsModel() const { return m_caseRelationsModel; }
    bool isLoadingCaseRelation() const;
    QVariantList usageSections() const;
    QAbstractItemModel *usageSectionsModel() const { return m_usageSectionsModel; }
    QVariantList sentenceParts() const;
    QAbstractItemModel *sentencePartsModel() const { return m_sentencePartsModel; }
    QVariantList relatedCategories() const;
    QAbstractItemModel *relatedCategoriesModel() const { return m_relatedCategoriesModel; }
    QString etymology() const { return m_entry ? m_entry->etymology.value_or(QString()) : QString(); }
    QString culturalNotes() const { return m_entry ? m_entry->culturalNotes.value_or(QString()) : QString(); }
    QVariantList explanationSections() const;
    QAbstractItemModel *explanationSectionsModel() const { return m_explanationSectionsModel; }
    QVariantMap summaries() const;
    QVariant summariesView() const { return summaries(); }
    QVariant shownCardsView() const { return visibleCards(); }
    QVariantMap feedback() const;

    // The cards of an entry, given what the controller holds besides it.
    static QStringList visibleCardsFor(const DictionaryData &entry, bool loadingCaseRelation, bool hasCaseRelations,
                                       bool hasMorphology);
    // The one-line preview of each collapsible card that has one.
    static QVariantMap summariesFor(const DictionaryData &entry);

signals:
    void controllerChanged();
    void hasEntryChanged();
    void visibleCardsChanged();
    void shownCardsChanged();
    void headwordChanged();
    void russianWordChanged();
    void isRussianWordChanged();
    void transcriptionLineChanged();
    void translationChanged();
    void hasPartOfSpeechChanged();
    void partOfSpeechChanged();
    void normalFormsChanged();
    void isLoadingCaseRelationChanged();
    void etymologyChanged();
    void culturalNotesChanged();
    void summariesChanged();
    void feedbackChanged();

private:
    // The lists put into their models, then the views told what else changed.
    void _notify();

    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    VariantListModel *m_caseRelationsModel = new VariantListModel({"caseDescription", "meaning", "examples"}, this);
    VariantListModel *m_grammarFieldsModel = new VariantListModel({"label", "value"}, this);
    VariantListModel *m_usageSectionsModel = new VariantListModel({"key", "title", "icon", "summary", "items"}, this);
    VariantListModel *m_sentencePartsModel = new VariantListModel({"label", "text"}, this);
    VariantListModel *m_relatedCategoriesModel = new VariantListModel({"label", "words"}, this);
    VariantListModel *m_explanationSectionsModel = new VariantListModel({"title", "icon", "color", "bullets"}, this);
    QPointer<DictionaryController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    std::optional<DictionaryData> m_entry;
};
