#pragma once

#include "declension_tables.h"
#include "morphology_analysis_styles.h"
#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/morphology/morphology_records.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class DictionaryController;
class DictionaryStudySettings;

// What the part-of-speech text of an analysis says about its inflections.
struct MorphologyFlags
{
    QString posText;
    bool nounLike = false;
    bool adjectiveLike = false;
    bool verbLike = false;
    bool hasNounDeclension = false;
    bool hasAdjectiveDeclension = false;
    bool hasVerbConjugation = false;

    static MorphologyFlags of(const SmartAnalysisResult &analysis);
    bool showsDeclension() const { return hasNounDeclension || hasAdjectiveDeclension || hasVerbConjugation; }
};

// The morphology analysis of one word as its view shows it: part of speech, normal forms,
// tagging, inflection tables, root and aspect, stem family and spelling suggestions. Fed either by
// the dictionary controller (`controller`) or by its owner (`setAnalysis`). The flags are computed
// once per analysis object; the expanded lexemes are kept for the model's life.
class MorphologyAnalysisViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DictionaryController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool hasAnalysis READ hasAnalysis NOTIFY hasAnalysisChanged)
    Q_PROPERTY(QString primaryPos READ primaryPos NOTIFY primaryPosChanged)
    Q_PROPERTY(QString primaryPosLabel READ primaryPosLabel NOTIFY primaryPosLabelChanged)
    Q_PROPERTY(QStringList normalForms READ normalForms NOTIFY normalFormsChanged)
    // [{word, grammemes: [label]}]
    Q_PROPERTY(QAbstractItemModel *posTags READ posTagsModel CONSTANT)
    Q_PROPERTY(bool showDeclension READ showDeclension NOTIFY showDeclensionChanged)
    Q_PROPERTY(QVariant declension READ declension NOTIFY declensionChanged)
    Q_PROPERTY(bool showRootAnalysis READ showRootAnalysis NOTIFY showRootAnalysisChanged)
    // {root, stem, hasAspect, aspectName, hasAspectPair, aspectPairLabel, aspectPairWord}
    Q_PROPERTY(QVariant rootAnalysis READ rootAnalysisView NOTIFY rootAnalysisChanged)
    // [{word, badge, expanded, forms: [text], moreText}]
    Q_PROPERTY(QAbstractItemModel *lexemes READ lexemesModel CONSTANT)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QColor lightGreyBackground READ lightGreyBackground NOTIFY lightGreyBackgroundChanged)
    Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY mutedColorChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY titleColorChanged)

public:
    static constexpr int collapsedFormCount = 6;

    explicit MorphologyAnalysisViewModel(QObject *parent = nullptr);

    // Shows `analysis`; the cached data is computed again only for another object.
    void setAnalysis(std::shared_ptr<const SmartAnalysisResult> analysis,
                     std::optional<RootAspectAnalysisResult> rootAspect = {});
    void setRootAspect(std::optional<RootAspectAnalysisResult> rootAspect);
    const SmartAnalysisResult *analysis() const { return m_analysis.get(); }
    const MorphologyFlags &flags() const { return m_flags; }
    // How often the cached data was computed.
    int cacheComputations() const { return m_computations; }

    DictionaryController *controller() const { return m_controller; }
    void setController(DictionaryController *controller);

    bool hasAnalysis() const { return m_analysis != nullptr; }
    QString primaryPos() const;
    QString primaryPosLabel() const;
    QStringList normalForms() const;
    QVariantList posTags() const;
    QAbstractItemModel *posTagsModel() const { return m_posTagsModel; }
    bool showDeclension() const { return m_analysis && m_flags.showsDeclension(); }
    QVariant declension() const;
    bool showRootAnalysis() const;
    QVariantMap rootAnalysis() const;
    QVariant rootAnalysisView() const { return rootAnalysis(); }
    QVariantList lexemes() const;
    QAbstractItemModel *lexemesModel() const { return m_lexemesModel; }
    QStringList suggestions() const;
    bool isDarkMode() const { return m_styles.isDarkMode; }
    QColor lightGreyBackground() const { return m_styles.lightGreyBackgroundColor(); }
    QColor mutedColor() const { return m_styles.mutedColor(); }
    QColor titleColor() const { return m_styles.titleColor(); }

    Q_INVOKABLE void toggleLexeme(const QString &word);
    Q_INVOKABLE void expandLexeme(const QString &word);
    bool isLexemeExpanded(const QString &word) const { return m_expandedLexemes.value(word, false); }

    // Lexemes by word, each word at its first place; a later lexeme with strictly more forms wins.
    static QList<Lexeme> dedupeLexemes(const QList<Lexeme> &lexemes);
    // The distinct form words of a lexeme, first occurrence first.
    static QStringList distinctForms(const Lexeme &lexeme);
    // "还有 N 个词形，点击展开查看全部"
    static QString moreFormsText(int hidden);

signals:
    void hasAnalysisChanged();
    void primaryPosChanged();
    void primaryPosLabelChanged();
    void normalFormsChanged();
    void showDeclensionChanged();
    void declensionChanged();
    void showRootAnalysisChanged();
    void rootAnalysisChanged();
    void suggestionsChanged();
    void isDarkModeChanged();
    void lightGreyBackgroundChanged();
    void mutedColorChanged();
    void titleColorChanged();
    void controllerChanged();

private:
    // The lists put into their models, then the views told what else changed.
    void _notify();

    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    VariantListModel *m_posTagsModel = new VariantListModel({"word", "grammemes"}, this);
    VariantListModel *m_lexemesModel = new VariantListModel({"word", "badge", "expanded", "forms", "moreText"}, this);
    void _updateCachedData();
    void followController();
    // Listens to the registered study settings, so that the root section follows its switch.
    void followSettings();

    QPointer<DictionaryController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    QPointer<const DictionaryStudySettings> m_settings;
    QMetaObject::Connection m_settingsConnection;
    std::shared_ptr<const SmartAnalysisResult> m_analysis;
    std::optional<RootAspectAnalysisResult> m_rootAspect;
    MorphologyFlags m_flags;
    MorphologyAnalysisStyles m_styles;
    DeclensionSectionData m_declension;
    QHash<QString, bool> m_expandedLexemes;
    int m_computations = 0;
};
