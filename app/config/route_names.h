#pragma once

#include "config/app_routes.h"

#include <QObject>
#include <QString>

// The route names and builders for QML, as the singleton `Routes` of Zorkamo.Widgets: pages
// navigate with `Router.to(Routes.dictionary)` and never spell a route.
class RouteNames : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString splash READ splash CONSTANT)
    Q_PROPERTY(QString textTtsReader READ textTtsReader CONSTANT)
    Q_PROPERTY(QString walkman READ walkman CONSTANT)
    Q_PROPERTY(QString termsAgreement READ termsAgreement CONSTANT)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString grammar READ grammar CONSTANT)
    Q_PROPERTY(QString dev READ dev CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString studySettings READ studySettings CONSTANT)
    Q_PROPERTY(QString deleteAccountFlow READ deleteAccountFlow CONSTANT)
    Q_PROPERTY(QString switchLanguage READ switchLanguage CONSTANT)
    Q_PROPERTY(QString announcementDetail READ announcementDetail CONSTANT)
    Q_PROPERTY(QString announcement READ announcement CONSTANT)
    Q_PROPERTY(QString vocabularyStore READ vocabularyStore CONSTANT)
    Q_PROPERTY(QString grammarDetail READ grammarDetail CONSTANT)
    Q_PROPERTY(QString grammarTest READ grammarTest CONSTANT)
    Q_PROPERTY(QString traditionalLearning READ traditionalLearning CONSTANT)
    Q_PROPERTY(QString flashcardLearning READ flashcardLearning CONSTANT)
    Q_PROPERTY(QString progressiveLearning READ progressiveLearning CONSTANT)
    Q_PROPERTY(QString wordbookWords READ wordbookWords CONSTANT)
    Q_PROPERTY(QString handwriting READ handwriting CONSTANT)
    Q_PROPERTY(QString handwritingPractice READ handwritingPractice CONSTANT)
    Q_PROPERTY(QString stress READ stress CONSTANT)
    Q_PROPERTY(QString declension READ declension CONSTANT)
    Q_PROPERTY(QString morphologyAnalysis READ morphologyAnalysis CONSTANT)
    Q_PROPERTY(QString dialectMap READ dialectMap CONSTANT)
    Q_PROPERTY(QString alphabet READ alphabet CONSTANT)
    Q_PROPERTY(QString listeningTraining READ listeningTraining CONSTANT)
    Q_PROPERTY(QString readingDetail READ readingDetail CONSTANT)
    Q_PROPERTY(QString dictionary READ dictionary CONSTANT)
    Q_PROPERTY(QString profileEdit READ profileEdit CONSTANT)
    Q_PROPERTY(QString changeEmail READ changeEmail CONSTANT)
    Q_PROPERTY(QString about READ about CONSTANT)
    Q_PROPERTY(QString help READ help CONSTANT)
    Q_PROPERTY(QString invite READ invite CONSTANT)
    Q_PROPERTY(QString myAudio READ myAudio CONSTANT)
    Q_PROPERTY(QString readingHistory READ readingHistory CONSTANT)
    Q_PROPERTY(QString learningStatistics READ learningStatistics CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString registerPage READ registerPage CONSTANT)
    Q_PROPERTY(QString retrievePw READ retrievePw CONSTANT)
    Q_PROPERTY(QString completeInfo READ completeInfo CONSTANT)
    Q_PROPERTY(QString favorites READ favorites CONSTANT)
    Q_PROPERTY(QString customWordbookManageWords READ customWordbookManageWords CONSTANT)
    Q_PROPERTY(QString pronunciation READ pronunciation CONSTANT)
    Q_PROPERTY(QString pronunciationCombination READ pronunciationCombination CONSTANT)
    Q_PROPERTY(QString pronunciationRules READ pronunciationRules CONSTANT)
    Q_PROPERTY(QString pronunciationPractice READ pronunciationPractice CONSTANT)
    Q_PROPERTY(QString pronunciationRuleDetail READ pronunciationRuleDetail CONSTANT)
    Q_PROPERTY(QString learningRecord READ learningRecord CONSTANT)
    Q_PROPERTY(QString learningRecordDetail READ learningRecordDetail CONSTANT)
    Q_PROPERTY(QString bookResources READ bookResources CONSTANT)
    Q_PROPERTY(QString questMap READ questMap CONSTANT)
    Q_PROPERTY(QString questLearning READ questLearning CONSTANT)
    Q_PROPERTY(QString textCheck READ textCheck CONSTANT)
    Q_PROPERTY(QString translate READ translate CONSTANT)
    Q_PROPERTY(QString radio READ radio CONSTANT)
    Q_PROPERTY(QString radioDetail READ radioDetail CONSTANT)
    Q_PROPERTY(QString epubReader READ epubReader CONSTANT)
    Q_PROPERTY(QString epubReaderView READ epubReaderView CONSTANT)
    Q_PROPERTY(QString wordGames READ wordGames CONSTANT)
    Q_PROPERTY(QString createVocabulary READ createVocabulary CONSTANT)
    Q_PROPERTY(QString myVocabulary READ myVocabulary CONSTANT)
    Q_PROPERTY(QString checkIn READ checkIn CONSTANT)
    Q_PROPERTY(QString pastActivityRecords READ pastActivityRecords CONSTANT)
    Q_PROPERTY(QString notFound READ notFound CONSTANT)

public:
    using QObject::QObject;

    static QString splash() { return Routes::splash; }
    static QString textTtsReader() { return Routes::textTtsReader; }
    static QString walkman() { return Routes::walkman; }
    static QString termsAgreement() { return Routes::termsAgreement; }
    static QString home() { return Routes::home; }
    static QString grammar() { return Routes::grammar; }
    static QString dev() { return Routes::dev; }
    static QString settings() { return Routes::settings; }
    static QString studySettings() { return Routes::studySettings; }
    static QString deleteAccountFlow() { return Routes::deleteAccountFlow; }
    static QString switchLanguage() { return Routes::switchLanguage; }
    static QString announcementDetail() { return Routes::announcementDetail; }
    static QString announcement() { return Routes::announcement; }
    static QString vocabularyStore() { return Routes::vocabularyStore; }
    static QString grammarDetail() { return Routes::grammarDetail; }
    static QString grammarTest() { return Routes::grammarTest; }
    static QString traditionalLearning() { return Routes::traditionalLearning; }
    static QString flashcardLearning() { return Routes::flashcardLearning; }
    static QString progressiveLearning() { return Routes::progressiveLearning; }
    static QString wordbookWords() { return Routes::wordbookWords; }
    static QString handwriting() { return Routes::handwriting; }
    static QString handwritingPractice() { return Routes::handwritingPractice; }
    static QString stress() { return Routes::stress; }
    static QString declension() { return Routes::declension; }
    static QString morphologyAnalysis() { return Routes::morphologyAnalysis; }
    static QString dialectMap() { return Routes::dialectMap; }
    static QString alphabet() { return Routes::alphabet; }
    static QString listeningTraining() { return Routes::listeningTraining; }
    static QString readingDetail() { return Routes::readingDetail; }
    static QString dictionary() { return Routes::dictionary; }
    static QString profileEdit() { return Routes::profileEdit; }
    static QString changeEmail() { return Routes::changeEmail; }
    static QString about() { return Routes::about; }
    static QString help() { return Routes::help; }
    static QString invite() { return Routes::invite; }
    static QString myAudio() { return Routes::myAudio; }
    static QString readingHistory() { return Routes::readingHistory; }
    static QString learningStatistics() { return Routes::learningStatistics; }
    static QString login() { return Routes::login; }
    static QString registerPage() { return Routes::registerPage; }
    static QString retrievePw() { return Routes::retrievePw; }
    static QString completeInfo() { return Routes::completeInfo; }
    static QString favorites() { return Routes::favorites; }
    static QString customWordbookManageWords() { return Routes::customWordbookManageWords; }
    static QString pronunciation() { return Routes::pronunciation; }
    static QString pronunciationCombination() { return Routes::pronunciationCombination; }
    static QString pronunciationRules() { return Routes::pronunciationRules; }
    static QString pronunciationPractice() { return Routes::pronunciationPractice; }
    static QString pronunciationRuleDetail() { return Routes::pronunciationRuleDetail; }
    static QString learningRecord() { return Routes::learningRecord; }
    static QString learningRecordDetail() { return Routes::learningRecordDetail; }
    static QString bookResources() { return Routes::bookResources; }
    static QString questMap() { return Routes::questMap; }
    static QString questLearning() { return Routes::questLearning; }
    static QString textCheck() { return Routes::textCheck; }
    static QString translate() { return Routes::translate; }
    static QString radio() { return Routes::radio; }
    static QString radioDetail() { return Routes::radioDetail; }
    static QString epubReader() { return Routes::epubReader; }
    static QString epubReaderView() { return Routes::epubReaderView; }
    static QString wordGames() { return Routes::wordGames; }
    static QString createVocabulary() { return Routes::createVocabulary; }
    static QString myVocabulary() { return Routes::myVocabulary; }
    static QString checkIn() { return Routes::checkIn; }
    static QString pastActivityRecords() { return Routes::pastActivityRecords; }
    static QString notFound() { return Routes::notFound; }

    Q_INVOKABLE static QString progressiveLearningWithId(const QString &id) { return Routes::progressiveLearningWithId(id); }
    Q_INVOKABLE static QString announcementDetailWithId(const QString &id) { return Routes::announcementDetailWithId(id); }
    Q_INVOKABLE static QString grammarDetailWithId(const QString &id) { return Routes::grammarDetailWithId(id); }
    Q_INVOKABLE static QString loginThen(const QString &route) { return Routes::loginThen(route); }
};
