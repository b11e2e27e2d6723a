#pragma once

#include <QString>

// The route names of the application.
namespace Routes {

inline const QString splash = QStringLiteral("/splash");
inline const QString textTtsReader = QStringLiteral("/text-tts-reader");
inline const QString walkman = QStringLiteral("/walkman");
inline const QString termsAgreement = QStringLiteral("/terms-agreement");
inline const QString home = QStringLiteral("/home");
inline const QString grammar = QStringLiteral("/grammar");
inline const QString dev = QStringLiteral("/dev");
inline const QString settings = QStringLiteral("/settings");
inline const QString studySettings = QStringLiteral("/study-settings");
inline const QString deleteAccountFlow = QStringLiteral("/delete-account-flow");
inline const QString switchLanguage = QStringLiteral("/switchLanguage");
inline const QString announcementDetail = QStringLiteral("/announcementDetail/:id");
inline const QString announcement = QStringLiteral("/announcement");
inline const QString vocabularyStore = QStringLiteral("/vocabulary/store");
inline const QString grammarDetail = QStringLiteral("/grammarDetail/:id");
inline const QString grammarTest = QStringLiteral("/grammarTest/:id");
inline const QString traditionalLearning = QStringLiteral("/traditionalLearning");
inline const QString flashcardLearning = QStringLiteral("/flashcardLearning");
inline const QString progressiveLearning = QStringLiteral("/progressive-learning/:vocabularyBookId");
inline const QString dailyLearningPreview = QStringLiteral("/daily-learning-preview");
inline const QString wordbookWords = QStringLiteral("/wordbook-words");
inline const QString quickReview = QStringLiteral("/quick-review");
inline const QString handwriting = QStringLiteral("/handwriting");
inline const QString handwritingPractice = QStringLiteral("/handwriting/practice");
inline const QString stress = QStringLiteral("/stress");
inline const QString declension = QStringLiteral("/declension");
inline const QString morphologyAnalysis = QStringLiteral("/morphology-analysis");
inline const QString dialectMap = QStringLiteral("/dialect-map");
inline const QString alphabet = QStringLiteral("/alphabet");
inline const QString listeningTraining = QStringLiteral("/listening-training");
inline const QString readingDetail = QStringLiteral("/reading/detail");
inline const QString dictionary = QStringLiteral("/dictionary");
inline const QString profileEdit = QStringLiteral("/mine/profile-edit");
inline const QString changeEmail = QStringLiteral("/change-email");
inline const QString about = QStringLiteral("/about");
inline const QString help = QStringLiteral("/help");
inline const QString invite = QStringLiteral("/invite");
inline const QString myAudio = QStringLiteral("/my-audio");
inline const QString readingHistory = QStringLiteral("/reading-history");
inline const QString learningStatistics = QStringLiteral("/learning-statistics");
inline const QString login = QStringLiteral("/login");
inline const QString registerPage = QStringLiteral("/register");
inline const QString retrievePw = QStringLiteral("/retrievePw");
inline const QString completeInfo = QStringLiteral("/completeInfo");
inline const QString favorites = QStringLiteral("/favorites");
inline const QString customWordbookManageWords = QStringLiteral("/customWordbookManageWords");
inline const QString pronunciation = QStringLiteral("/pronunciation");
inline const QString pronunciationCombination = QStringLiteral("/pronunciation/combination");
inline const QString pronunciationRules = QStringLiteral("/pronunciation/rules");
inline const QString pronunciationPractice = QStringLiteral("/pronunciation/practice");
inline const QString pronunciationRuleDetail = QStringLiteral("/pronunciation/rule/:id");
inline const QString learningRecord = QStringLiteral("/learning-record");
inline const QString learningRecordDetail = QStringLiteral("/learning-record/detail");
inline const QString bookResources = QStringLiteral("/book-resources");
inline const QString questMap = QStringLiteral("/quest-map");
inline const QString questLearning = QStringLiteral("/quest-learning");
inline const QString textCheck = QStringLiteral("/text-check");
inline const QString translate = QStringLiteral("/translate");
inline const QString radio = QStringLiteral("/radio");
inline const QString radioDetail = QStringLiteral("/radio/detail");
inline const QString epubReader = QStringLiteral("/epub-reader");
inline const QString epubReaderView = QStringLiteral("/epub-reader/view");
inline const QString wordGames = QStringLiteral("/word-games");
inline const QString createVocabulary = QStringLiteral("/create-vocabulary");
inline const QString myVocabulary = QStringLiteral("/my-vocabulary");
inline const QString checkIn = QStringLiteral("/check-in");
inline const QString pastActivityRecords = QStringLiteral("/check-in/past-activity-records");
inline const QString notFound = QStringLiteral("/404");

QString progressiveLearningWithId(const QString &vocabularyBookId);
QString announcementDetailWithId(const QString &id);
QString grammarDetailWithId(const QString &id);
// "/login?then=" and the wanted route as a query component (blank as "+").
QString loginThen(const QString &route);

} // namespace Routes
