/*
 * Checks the built-in Russian pronunciation course, its syllables, recording paths, rules and
 * practice questions, against fixed counts, orders and text forms. One shared service supplies the
 * content, and the tests only read it, so they can run in any order. Some tests compare chosen
 * entries word for word, others walk through all entries and check a rule they must keep. Two
 * tests gather the Russian text of rules and questions and pass it to helpers for spelling, mixed
 * scripts and stress marks. The last test compares the palette file with the colour names in use.
 */
#include <gtest/gtest.h>

#include "modules/pronunciation/pronunciation_palette.h"
#include "modules/pronunciation/services/pronunciation_audio_mapper.h"
#include "modules/pronunciation/services/pronunciation_service.h"
#include "palette_names.h"
#include "russian_spelling.h"

#include <QRegularExpression>
#include <QSet>

// The built-in course content against the numbers, orders and rules it is written to.
namespace {

// One object for all tests, made outside any of them; being const, it allows only the reading
// methods.
const PronunciationService service;

// The result points into `all`, so the list must outlive it and stay unchanged; a temporary list
// would leave the pointer dangling. Gives nullptr if the syllable is not in the table, which the
// tests use to check that a syllable is absent.
const PronunciationCombination *find(const QList<PronunciationCombination> &all, const QString &syllable)
{
    for (const PronunciationCombination &combination : all)
        if (combination.syllable == syllable)
            return &combination;
    return nullptr;
}

TEST(PronunciationContent, SyllableTableFollowsItsRule)
{
    const QList<PronunciationCombination> all = service.getPronunciationCombinations();
    ASSERT_EQ(all.size(), 130);
    QStringList consonants;
    int soft = 0;
    for (const PronunciationCombination &c : all) {
        // Keeps each consonant once, in the order of its first syllable, so the joined text below
        // checks both the set and the order of the consonants.
        if (!consonants.contains(c.consonant))
            consonants << c.consonant;
        // A syllable is exactly its consonant followed by its vowel; the later checks by consonant
        // or vowel rely on these fields agreeing with the text.
        EXPECT_EQ(c.syllable, c.consonant + c.vowel);
        soft += c.isSoft ? 1 : 0;
    }
    EXPECT_EQ(consonants.join(QString()), QStringLiteral("бдскмнрлвптгзфхцжчшщ"));
    EXPECT_EQ(soft, 40);

    QStringList shcha;
    for (const PronunciationCombination &c : all)
        if (c.consonant == u"щ")
            shcha << c.syllable;
    // щ has five syllables and neither щы nor щэ, both of which are also looked up as absent
    // below.
    EXPECT_EQ(shcha, QStringLiteral("ща що щу щи ще").split(u' '));

    // Softness can't be read from the vowel alone: ба and бя differ by it, but ча and чэ are soft
    // with a hard vowel letter, while жа, ша and ца stay hard. The transcriptions follow: ʲ marks
    // a softened consonant, and ч and щ have signs of their own without it.
    const struct
    {
        const char *syllable;
        const char *transcription;
        bool soft;
    } cases[] = {
        {"ба", "[ba]", false},  {"бя", "[bʲa]", true},  {"бё", "[bʲo]", true},   {"кё", "[kʲo]", true},
        {"ха", "[xa]", false},  {"ча", "[ʨa]", true},   {"чэ", "[ʨe]", true},    {"жа", "[ʐa]", false},
        {"жы", "[ʐɨ]", false},  {"ша", "[ʂa]", false},  {"ца", "[tsa]", false},  {"щи", "[ɕːi]", true},
        {"ще", "[ɕːe]", true},  {"кы", "[kɨ]", false},  {"гы", "[gɨ]", false},   {"хы", "[xɨ]", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.syllable);
        const PronunciationCombination *found = find(all, QString::fromUtf8(c.syllable));
        // Ends the test before the null pointer is used; the trace above names the syllable that
        // is missing.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->transcription, QString::fromUtf8(c.transcription));
        EXPECT_EQ(found->isSoft, c.soft);
    }
    for (const char *absent : {"щы", "щэ", "ця", "жё", "шя", "чя"})
        EXPECT_EQ(find(all, QString::fromUtf8(absent)), nullptr) << absent;

    // ы is the close central [ɨ] after every consonant that takes it, never the front rounded [y].
    int withYery = 0;
    for (const PronunciationCombination &c : all) {
        EXPECT_FALSE(c.transcription.contains(u'y')) << c.syllable.toStdString();
        if (c.vowel == u"ы") {
            ++withYery;
            EXPECT_TRUE(c.transcription.endsWith(QStringLiteral("ɨ]"))) << c.syllable.toStdString();
        }
    }
    // Twenty consonants less щ, the one without a ы syllable.
    EXPECT_EQ(withYery, 19);
}

// Two tables have to keep in step: the syllables of the course and the keys of the recordings.
// Equal counts, and two paths for every syllable, show that neither has an entry the other lacks.
TEST(PronunciationContent, EverySyllableHasItsRecordingPaths)
{
    const QList<PronunciationCombination> all = service.getPronunciationCombinations();
    EXPECT_EQ(PronunciationService::audioKeys().size(), 130);
    for (const PronunciationCombination &c : all)
        EXPECT_EQ(PronunciationAudioMapper::getAudioPaths(c.syllable).size(), 2) << c.syllable.toStdString();

    // The order of the two paths counts, as the lists are compared whole: under б the mp3 comes
    // first, under л, х, ж, ц, ч and щ the wav. Capitals find the same recording. The folder keeps
    // the Russian letter while the file name is in Latin letters, as in `rupd/х/kha.wav`. A whole
    // word, a single letter or an empty text gives an empty list.
    const struct
    {
        const char *text;
        QStringList paths;
    } cases[] = {
        {"ба", {"rupd/б/ba.mp3", "rupd/б/ba.wav"}},
        {"БА", {"rupd/б/ba.mp3", "rupd/б/ba.wav"}},
        {"ла", {"rupd/л/la.wav", "rupd/л/la.mp3"}},
        {"ля", {"rupd/л/lya.wav", "rupd/л/lya.mp3"}},
        {"бё", {"rupd/б/byo.mp3", "rupd/б/byo.wav"}},
        {"ха", {"rupd/х/kha.wav", "rupd/х/kha.mp3"}},
        {"хё", {"rupd/х/khyo.wav", "rupd/х/khyo.mp3"}},
        {"жы", {"rupd/ж/zhy.wav", "rupd/ж/zhy.mp3"}},
        {"цэ", {"rupd/ц/tse.wav", "rupd/ц/tse.mp3"}},
        {"ча", {"rupd/ч/cha.wav", "rupd/ч/cha.mp3"}},
        {"ща", {"rupd/щ/shcha.wav", "rupd/щ/shcha.mp3"}},
        {"ще", {"rupd/щ/shche.wav", "rupd/щ/shche.mp3"}},
        {"мама", {}},
        {"", {}},
        {"б", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PronunciationAudioMapper::getAudioPaths(QString::fromUtf8(c.text)), c.paths) << c.text;
}

TEST(PronunciationContent, TenRulesWithTheirFieldsAndExamples)
{
    const QList<PronunciationRule> rules = service.getPronunciationRules();
    // Has to hold before the loop, which reads ten rules by index.
    ASSERT_EQ(rules.size(), 10);
    const struct
    {
        const char *title;
        RuleCategory category;
        int difficulty;
    } shapes[] = {
        {"元音字母基本发音", RuleCategory::basic, 1}, {"辅音字母基本发音", RuleCategory::basic, 1},
        {"辅音软化规则", RuleCategory::basic, 2},     {"硬软音符作用", RuleCategory::basic, 2},
        {"元音字母的指示功能", RuleCategory::basic, 2}, {"清浊音变化", RuleCategory::advanced, 3},
        {"重音规则", RuleCategory::advanced, 3},       {"音变规则", RuleCategory::advanced, 4},
        {"外来词发音", RuleCategory::special, 4},      {"方言差异", RuleCategory::special, 5},
    };
    for (int i = 0; i < 10; ++i) {
        const PronunciationRule &rule = rules.at(i);
        SCOPED_TRACE(rule.id.toStdString());
        // Ids are the position counted from one, as text: the rule at index 0 has the id "1".
        EXPECT_EQ(rule.id, QString::number(i + 1));
        EXPECT_EQ(rule.title, QString::fromUtf8(shapes[i].title));
        EXPECT_EQ(rule.category, shapes[i].category);
        EXPECT_EQ(rule.categoryName, ruleCategoryLabel(rule.category));
        EXPECT_EQ(rule.difficulty, shapes[i].difficulty);
        EXPECT_FALSE(rule.description.isEmpty());
        // Rules 1 to 8 have three examples each, the last two none.
        EXPECT_EQ(rule.examples.size(), i < 8 ? 3 : 0);
        for (const RuleExample &example : rule.examples) {
            // The transcription is the example's text without its Russian words.
            QString stripped = example.text;
            // Ё and ё are named apart because they lie outside the ranges А-Я and а-я. For "мама
            // [mama]" this leaves " [mama]", and `simplified()` takes off the blank.
            stripped.remove(QRegularExpression(QStringLiteral("[А-Яа-яЁё]+")));
            EXPECT_EQ(example.transcription, stripped.simplified());
            EXPECT_FALSE(example.title.isEmpty() || example.translation.isEmpty());
        }
    }
    EXPECT_EQ(rules.at(0).examples.at(0), (RuleExample{QStringLiteral("硬元音示例"), QStringLiteral("мама [mama]"),
                                                        QStringLiteral("[mama]"), QStringLiteral("妈妈")}));
    // An example that compares two words: both are taken out, while the Latin "vs" between the
    // transcriptions stays. The gaps left by the words shrink to single blanks.
    EXPECT_EQ(rules.at(4).examples.at(2).transcription, QStringLiteral("[mal] vs [mʲel]"));
    EXPECT_EQ(rules.at(6).examples.at(2).translation, QStringLiteral("房子 → 房子(复数)"));
    // This text is the name of the enum value, not the label shown for the category, which is
    // compared in the loop above.
    EXPECT_EQ(ruleCategoryText(RuleCategory::advanced), QStringLiteral("RuleCategory.advanced"));
}

// Each explanation: a lead line ending in "：", then sections of a heading ending in "：" (numbered
// from rule 3 on) and "- " items, an empty line between sections, a line break at the end.
TEST(PronunciationContent, RuleExplanationsKeepTheirLineForm)
{
    // One lead line per rule, in the order of the rules. The loop runs over the rules and indexes
    // this array, so a new rule needs its lead here as well.
    const char *leads[] = {"俄语有10个元音字母，分为硬元音和软元音：", "俄语辅音字母分为清音和浊音：",
                           "辅音字母在软元音(я, ё, е, ю, и)前会软化：", "硬音符(ъ)和软音符(ь)是俄语中的特殊符号：",
                           "俄语元音字母除了发音外，还有指示前面辅音硬软的功能：", "俄语中清浊音的变化规律：",
                           "俄语重音的基本规律：", "俄语中的音变现象：", "俄语中外来词的发音特点：",
                           "俄语不同方言的发音差异："};
    const QList<PronunciationRule> rules = service.getPronunciationRules();
    for (int i = 0; i < rules.size(); ++i) {
        const QString &content = rules.at(i).content;
        SCOPED_TRACE(rules.at(i).id.toStdString());
        ASSERT_TRUE(content.endsWith(u'\n'));
        // The closing line break goes first, or the last section would end in an empty line that
        // fails the check for "- ". For example "A：\n\n1. B：\n- c\n" gives the sections "A：" and
        // "1. B：\n- c".
        const QStringList sections = content.chopped(1).split(QStringLiteral("\n\n"));
        ASSERT_GE(sections.size(), 2);
        EXPECT_EQ(sections.first(), QString::fromUtf8(leads[i]));
        for (int s = 1; s < sections.size(); ++s) {
            const QStringList lines = sections.at(s).split(u'\n');
            // A heading without a single item under it is not a section.
            ASSERT_GE(lines.size(), 2) << sections.at(s).toStdString();
            EXPECT_TRUE(lines.first().endsWith(u'：')) << lines.first().toStdString();
            if (i >= 2) {
                // The lead is section 0, so the index of a section is also its number: the first
                // one after the lead starts with "1. ".
                EXPECT_TRUE(lines.first().startsWith(QStringLiteral("%1. ").arg(s))) << lines.first().toStdString();
            }
            for (int l = 1; l < lines.size(); ++l)
                EXPECT_TRUE(lines.at(l).startsWith(QStringLiteral("- "))) << lines.at(l).toStdString();
        }
    }
    // The words the first two rules quote, each with its meaning.
    EXPECT_TRUE(rules.at(0).content.contains(QStringLiteral("\"ёлка\"（")));
    EXPECT_TRUE(rules.at(1).content.contains(QStringLiteral("\"щука\"（")));
    EXPECT_TRUE(rules.at(3).content.contains(QStringLiteral("объявление [abjivlʲenʲije]")));
}

TEST(PronunciationContent, TwentyQuestionsWithOneRightOptionEach)
{
    const QList<PronunciationQuestion> questions = service.getPracticeQuestions();
    ASSERT_EQ(questions.size(), 20);
    // The levels do not rise all the way: question 18 goes back to 3 after three questions of
    // level 4.
    const int levels[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 3, 4, 4};
    for (int i = 0; i < 20; ++i) {
        const PronunciationQuestion &q = questions.at(i);
        SCOPED_TRACE(q.id.toStdString());
        EXPECT_EQ(q.id, QString::number(i + 1));
        EXPECT_EQ(q.difficulty, levels[i]);
        ASSERT_EQ(q.options.size(), 4);
        QString labels;
        // Collects the labels of all options marked right instead of stopping at the first. Two
        // right options would give "AB" and none an empty text, and both fail the comparison
        // below.
        QString right;
        for (const QuestionOption &option : q.options) {
            labels += option.label;
            if (option.isCorrect)
                right += option.label;
        }
        EXPECT_EQ(labels, QStringLiteral("ABCD"));
        // The right option is A in the first 17 questions and B in the last three.
        EXPECT_EQ(right, i < 17 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    EXPECT_EQ(questions.at(0).prompt, QStringLiteral("以下哪个字母组合的发音是[pa]?"));
    EXPECT_EQ(questions.at(8).prompt, QStringLiteral("单词\"мама\"的发音是?"));
    EXPECT_EQ(questions.at(14).prompt, QStringLiteral("单词\"хлеб\"在词尾的发音是?"));
    EXPECT_EQ(questions.at(17).prompt, QStringLiteral("单词\"вода\"的重音在哪个音节?"));
    EXPECT_EQ(questions.at(18).prompt, QStringLiteral("单词\"молоко\"中非重音位置的о发音如何?"));
    // Index 1 is option B, the right answer of the last question.
    EXPECT_EQ(questions.at(19).options.at(1).text, QStringLiteral("发и音"));
    EXPECT_EQ(questions.at(5).options.at(0).text, QStringLiteral("пе"));
}

// The Russian words of the rules and questions are spelt right (transcriptions in brackets and
// letter forms such as "пь" aside).
TEST(PronunciationContent, RussianIsSpeltRight)
{
    QStringList texts;
    for (const PronunciationRule &rule : service.getPronunciationRules()) {
        texts << rule.content;
        for (const RuleExample &example : rule.examples)
            texts << example.text;
    }
    // Only prompts that open with 单词 are taken, those that quote a whole word. The others are left
    // out, as are the options, which may hold bare syllables like пе that no dictionary needs to
    // know.
    for (const PronunciationQuestion &question : service.getPracticeQuestions())
        if (question.prompt.startsWith(QStringLiteral("单词")))
            texts << question.prompt;
    QString text = texts.join(u'\n');
    // The combining stress mark is not a letter to the pattern below, so it would cut a stressed
    // word in two and both halves would be looked up as words.
    text.remove(QChar(0x0301));
    text.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    QSet<QString> words;
    // Single letters are skipped, as the rules name many of them. ё is listed apart because it
    // lies outside а-я.
    static const QRegularExpression word(QStringLiteral("[а-яё]{2,}"), QRegularExpression::CaseInsensitiveOption);
    // Matches one consonant with a soft or hard sign and nothing else, so a real word that merely
    // ends in ь is still checked.
    static const QRegularExpression letterForm(QStringLiteral("^[бвгдзйклмнпрстфхцчшщж][ьъ]$"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (!letterForm.match(found).hasMatch())
            words.insert(found);
    }
    // Shows that the texts and patterns above really yield words; with an empty set the spelling
    // check would pass without checking a thing. It stands before the skip, so it also counts
    // where no spelling check can run.
    ASSERT_GT(words.size(), 40);
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    // Without a spelling checker at hand the test is reported as skipped, with the reason, and
    // neither passes nor fails.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

// The rules' examples belong where they stand, and no Russian word mixes in Latin letters.
TEST(PronunciationContent, RuleExamplesTeachTheirRule)
{
    // Some of these checks are for wording that must not come back, so an edit to the rule texts
    // can break them even when the form is right.
    const QList<PronunciationRule> rules = service.getPronunciationRules();
    ASSERT_EQ(rules.size(), 10);
    // The back-tongue consonants soften before a soft vowel: кино, not соль.
    EXPECT_EQ(rules.at(2).examples.at(2).text, QStringLiteral("кино [kʲino]"));
    EXPECT_FALSE(rules.at(2).content.contains(QStringLiteral("соль")));
    // Loan words: no invented sound correspondence, вагон as the French loan it is.
    EXPECT_FALSE(rules.at(8).content.contains(QStringLiteral("зоопарк")));
    EXPECT_FALSE(rules.at(8).content.contains(QStringLiteral("[w] → в")));
    EXPECT_TRUE(rules.at(8).content.contains(QStringLiteral("вагон（车厢），来自法语")));

    // Gathers more than the spelling test does: titles, every prompt and every option too, since a
    // Latin letter that looks like a Russian one can slip in anywhere. The transcriptions stay in
    // the text here.
    QStringList texts;
    for (const PronunciationRule &rule : rules) {
        texts << rule.title << rule.content;
        for (const RuleExample &example : rule.examples)
            texts << example.text;
    }
    for (const PronunciationQuestion &question : service.getPracticeQuestions()) {
        texts << question.prompt;
        for (const auto &option : question.options)
            texts << option.text;
    }
    const QString text = texts.join(u'\n');
    // Compared with an empty list instead of asking `isEmpty()`, so that a failure prints the
    // words at fault.
    EXPECT_EQ(zt::mixedScriptWords(text), QStringList());
    EXPECT_EQ(zt::misplacedStressMarks(text), QStringList());
}

} // namespace

// Works in both directions: a name without a colour fails, and so does a colour nobody asks for. A
// colour added to the palette must therefore also be added to `names()` or, if only a page reads
// it, to the list here.
TEST(PronunciationPalette, TheFileHoldsEveryNameThePagesAskForAndNoOther)
{
    // The names the C++ asks for, and those the practice and combination pages read themselves.
    const QStringList pages{"gradientAccent", "gradientAccentEnd", "hardBorder", "hardFrom", "hardText", "hardTo",
                            "softBorder",     "softFrom",          "softText",   "softTo",   "letterTile"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/pronunciation/palette.json"), pronunciation_palette::names() + pages));
}
