#pragma once

#include <QString>
#include <QStringList>

// What the build says about itself in request headers, error reports and version displays.
struct PackageInfo
{
    QString packageName;
    QString versionName;
    QString buildNumber;
    QString installerStore;
    QString buildSignature;
};

// Where the client's requests go and who the application says it is: one object that the
// start-up sequence fills, the developer page changes and tests replace as a whole. It lives in
// the service container, so a test that resets the container starts from the defaults.
class Api
{
public:
    // The backend's production address (scheme, host, optional port; no trailing slash).
    static inline const QString productionBaseUrl = QStringLiteral("https://api.zorkamo.com");

    // The address the client falls back to when it is created: production, or the backend the
    // environment names (ZORKAMO_BACKEND_URL, set by scripts/run for the stand-in).
    QString defaultBaseUrl = productionBaseUrl;
    // The backend address in effect; the developer page may replace it at run time.
    QString baseUrl = productionBaseUrl;
    // Every service of ours is reached under this domain.
    QString ownServiceDomain = QStringLiteral("zorkamo.com");
    // The host whose name look-up tells whether the network is up before a retry; empty: the host
    // of the backend address in effect, so the probe asks about the service the retry goes to.
    QString connectivityProbeHost;
    // The update document's address; empty: the one the build names (ZORKAMO_UPDATE_DOCUMENT_URL).
    QString updateDocumentUrl;
    // The language-analysis host (morphology, declension analysis): a second address of ours with
    // its own setting, or the one the environment names (ZORKAMO_LANGUAGE_ANALYSIS_URL).
    QString languageAnalysisBaseUrl = QStringLiteral("https://nlp.zorkamo.com");
    // The outside web dictionaries the dictionary shows in tabs; the environment may name one host
    // that stands in for all three (ZORKAMO_WEB_DICTIONARY_URL).
    QString qianyixSearchBaseUrl = QStringLiteral("https://search.qianyix.com");
    QString qianyixHomeUrl = QStringLiteral("https://www.qianyix.com");
    QString bkrsBaseUrl = QStringLiteral("https://bkrs.info");
    // The support address the dictionary's help page names.
    QString supportEmail = QStringLiteral("support@zorkamo.com");
    // The stress-service host (stressed forms of words), or the one the environment names
    // (ZORKAMO_STRESS_URL).
    QString stressBaseUrl = QStringLiteral("https://stress.zorkamo.com");
    // The outside Russian reference site whose search page ("/poisk") the stress page shows in a
    // tab, or the one the environment names (ZORKAMO_REFERENCE_SITE_URL).
    QString gramotaBaseUrl = QStringLiteral("https://gramota.ru");
    // The product's download page: the last line of a share text and the address the share
    // posters' QR code carries.
    QString downloadPageUrl = QStringLiteral("https://www.zorkamo.com/download");
    // The product website's host name (no scheme) printed on the share posters.
    QString websiteHost = QStringLiteral("www.zorkamo.com");
    // The public internet-radio directory's six mirrors, in the order they are tried; the
    // environment may name one host that serves all six under "/m1" to "/m6"
    // (ZORKAMO_RADIO_DIRECTORY_URL).
    QStringList radioDirectoryMirrors{QStringLiteral("https://de1.api.radio-browser.info"),
                                      QStringLiteral("https://de2.api.radio-browser.info"),
                                      QStringLiteral("https://fi1.api.radio-browser.info"),
                                      QStringLiteral("https://nl1.api.radio-browser.info"),
                                      QStringLiteral("https://at1.api.radio-browser.info"),
                                      QStringLiteral("https://fr1.api.radio-browser.info")};
    // The radio's region probe host ("/generate_204"), one unreachable from mainland China, or the
    // one the environment names (ZORKAMO_RADIO_PROBE_URL).
    QString radioProbeBaseUrl = QStringLiteral("https://www.google.com");
    // The customer-service chat the radio's restriction view opens.
    QString radioCustomerServiceUrl = QStringLiteral("https://www.zorkamo.com/support/chat");
    PackageInfo package;

    // The process-wide settings.
    static Api &settings();
    // The environment variable naming another backend.
    static constexpr const char *backendUrlVariable = "ZORKAMO_BACKEND_URL";
    // The environment variable naming another language-analysis host.
    static constexpr const char *languageAnalysisUrlVariable = "ZORKAMO_LANGUAGE_ANALYSIS_URL";
    // The environment variable naming another stress-service host.
    static constexpr const char *stressUrlVariable = "ZORKAMO_STRESS_URL";
    // The environment variable naming one host for the outside web dictionaries.
    static constexpr const char *webDictionaryUrlVariable = "ZORKAMO_WEB_DICTIONARY_URL";
    // The environment variable naming another reference site for the stress page's tab.
    static constexpr const char *referenceSiteUrlVariable = "ZORKAMO_REFERENCE_SITE_URL";
    // The environment variables naming the radio directory's stand-in and the probe host.
    static constexpr const char *radioDirectoryUrlVariable = "ZORKAMO_RADIO_DIRECTORY_URL";
    static constexpr const char *radioProbeUrlVariable = "ZORKAMO_RADIO_PROBE_URL";
    // Takes the backend address, and the language-analysis address, from the environment when it
    // names them; answers whether it named a backend.
    bool applyEnvironment();
};
