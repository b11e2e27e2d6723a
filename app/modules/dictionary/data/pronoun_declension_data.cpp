#include "pronoun_declension_data.h"

#include <array>

namespace {

struct Paradigm
{
    const char *normalForm;
    // Nominative, genitive, dative, accusative, instrumental, prepositional; "-" for none.
    std::array<const char *, 6> forms;
    // The forms the paradigm is stored under; empty: every form it has.
    QStringList keys;
};

const QString kNoForm = QStringLiteral("-");
const std::array<const char *, 6> kCaseTags{"nomn", "gent", "datv", "accs", "ablt", "loct"};

// A form two paradigms share is stored under one of them only: the other one names its keys.
const QList<Paradigm> &paradigms()
{
    static const QList<Paradigm> table{
        {"я", {"я", "меня", "мне", "меня", "мной", "мне"}, {}},
        {"ты", {"ты", "тебя", "тебе", "тебя", "тобой", "тебе"}, {}},
        {"он", {"он", "его", "ему", "его", "им", "нём"}, {"он", "его", "ему", "нём"}},
        {"она", {"она", "её", "ей", "её", "ей", "ней"}, {}},
        {"оно", {"оно", "его", "ему", "его", "им", "нём"}, {"оно"}},
        {"мы", {"мы", "нас", "нам", "нас", "нами", "нас"}, {}},
        {"вы", {"вы", "вас", "вам", "вас", "вами", "вас"}, {}},
        {"они", {"они", "их", "им", "их", "ими", "них"}, {}},
        {"кто", {"кто", "кого", "кому", "кого", "кем", "ком"}, {}},
        {"что", {"что", "чего", "чему", "что", "чем", "чём"}, {}},
        {"этот", {"этот", "этого", "этому", "этот", "этим", "этом"}, {}},
        {"тот", {"тот", "того", "тому", "тот", "тем", "том"}, {}},
        {"себя", {"-", "себя", "себе", "себя", "собой", "себе"}, {}},
        {"мой", {"мой", "моего", "моему", "мой", "моим", "моём"}, {}},
        {"твой", {"твой", "твоего", "твоему", "твой", "твоим", "твоём"}, {}},
        {"наш", {"наш", "нашего", "нашему", "наш", "нашим", "нашем"}, {}},
        {"ваш", {"ваш", "вашего", "вашему", "ваш", "вашим", "вашем"}, {}},
        {"весь", {"весь", "всего", "всему", "весь", "всем", "всём"}, {}},
        {"всё", {"всё", "всего", "всему", "всё", "всем", "всём"}, {"всё"}},
        {"никто", {"никто", "никого", "никому", "никого", "никем", "ни о ком"}, {}},
        {"ничто", {"ничто", "ничего", "ничему", "ничто", "ничем", "ни о чём"}, {}},
        {"кто-то", {"кто-то", "кого-то", "кому-то", "кого-то", "кем-то", "ком-то"}, {}},
        {"что-то", {"что-то", "чего-то", "чему-то", "что-то", "чем-то", "чём-то"}, {}},
        {"кто-нибудь", {"кто-нибудь", "кого-нибудь", "кому-нибудь", "кого-нибудь", "кем-нибудь", "ком-нибудь"}, {}},
        {"что-нибудь", {"что-нибудь", "чего-нибудь", "чему-нибудь", "что-нибудь", "чем-нибудь", "чём-нибудь"}, {}},
        {"друг друга", {"-", "друга", "другу", "друга", "другом", "друге"}, {}},
        {"какой", {"какой", "какого", "какому", "какой", "каким", "каком"}, {}},
        {"который", {"который", "которого", "которому", "который", "которым", "котором"}, {}},
        {"такой", {"такой", "такого", "такому", "такой", "таким", "таком"}, {}},
        {"каждый", {"каждый", "каждого", "каждому", "каждый", "каждым", "каждом"}, {}},
        {"любой", {"любой", "любого", "любому", "любой", "любым", "любом"}, {}},
        {"другой", {"другой", "другого", "другому", "другой", "другим", "другом"}, {"другой", "другого", "другому", "другим"}},
        {"сам", {"сам", "самого", "самому", "сам", "самим", "самом"}, {}},
        {"самый", {"самый", "самого", "самому", "самый", "самым", "самом"}, {"самый"}},
    };
    return table;
}

} // namespace

const QHash<QString, DeclensionResult> &PronounDeclensionData::_pronounDeclensions()
{
    static const QHash<QString, DeclensionResult> table = [] {
        QHash<QString, DeclensionResult> built;
        for (const Paradigm &paradigm : paradigms()) {
            QStringList forms;
            for (const char *form : paradigm.forms)
                forms.append(QString::fromUtf8(form));
            QStringList keys = paradigm.keys;
            if (keys.isEmpty()) {
                for (const QString &form : forms)
                    if (form != kNoForm && !keys.contains(form))
                        keys.append(form);
            }
            const QString normalForm = QString::fromUtf8(paradigm.normalForm);
            for (const QString &key : keys)
                built.insert(key, _createDeclension(key, normalForm, forms));
        }
        return built;
    }();
    return table;
}

DeclensionResult PronounDeclensionData::_createDeclension(const QString &input, const QString &normalForm,
                                                          const QStringList &forms)
{
    DeclensionResult result{input, normalForm, QStringLiteral("NPRO"), {}};
    const QString number = forms.size() > 6 ? QStringLiteral("plur") : QStringLiteral("sing");
    for (qsizetype i = 0; i < forms.size() && i < qsizetype(kCaseTags.size()); ++i)
        result.cells.append({QString::fromLatin1(kCaseTags[size_t(i)]), number, std::nullopt, forms[i]});
    return result;
}

std::optional<DeclensionResult> PronounDeclensionData::getDeclension(const QString &word)
{
    const auto &table = _pronounDeclensions();
    const auto found = table.constFind(word.trimmed().toLower());
    if (found == table.cend())
        return std::nullopt;
    return *found;
}

QString PronounDeclensionData::_getCaseForm(const DeclensionResult &result, const QString &grammaticalCase)
{
    for (const DeclensionCell &cell : result.cells)
        if (cell.grammaticalCase == grammaticalCase)
            return cell.form;
    return kNoForm;
}

QString PronounDeclensionData::_getNumber(const DeclensionResult &result)
{
    return result.cells.isEmpty() ? QString() : result.cells.first().number.value_or(QString());
}

std::optional<AnalysisData> PronounDeclensionData::getAnalysisData(const QString &word)
{
    const auto declension = getDeclension(word);
    if (!declension)
        return std::nullopt;
    const auto form = [&](const char *tag) { return _getCaseForm(*declension, QString::fromLatin1(tag)); };
    Cases cases{form("nomn"), form("gent"), form("datv"), form("accs"), form("ablt"), form("loct")};
    return AnalysisData{declension->normalForm, declension->pos, cases, QString(), _getNumber(*declension)};
}
