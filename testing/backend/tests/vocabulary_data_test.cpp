// The stand-in's word books (data/vocabulary/): the catalogue and every book's words are read raw
// and held to the shapes the app decodes, so a row the client would reject or show wrong fails
// here rather than in a learning session.
#include <gtest/gtest.h>

#include "russian_spelling.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kFolder = QStringLiteral(":/backend-data/vocabulary/");
const QString kRecordings = QStringLiteral(":/backend-data/pronunciation/");

// How a key's value must look.
enum class Kind {
    Text,         // a non-empty text
    Id,           // 24 hexadecimal digits
    Level,        // "初级", "中级" or "高级"
    Count,        // a whole number of 0 or more
    Date,         // an ISO 8601 date-time text
    TextOrNull,   // a non-empty text, or null
    ListOrNull,   // an array of non-empty texts, or null
};

struct Key
{
    const char *name;
    Kind kind;
};

// The catalogue's book record; "isAdded" is per-user and left to the endpoints.
const QList<Key> kBookKeys{
    {"wordbookId", Kind::Id},
    {"title", Kind::Text},
    {"description", Kind::Text},
    {"category", Kind::Text},
    {"difficulty", Kind::Level},
    {"authorName", Kind::Text},
    {"wordCount", Kind::Count},
    {"isPublic", Kind::Count},
    {"reviewStatus", Kind::Text},
    {"coverImageUrl", Kind::TextOrNull},
    {"userId", Kind::Text},
    {"createdAt", Kind::Date},
    {"updatedAt", Kind::Date},
};

// One row of a book's words: every key the word-page decoder reads, null where there is none.
const QList<Key> kWordKeys{
    {"wordId", Kind::Id},
    {"word", Kind::Text},
    {"translation", Kind::Text},
    {"pronunciation", Kind::Text},
    {"partOfSpeech", Kind::Text},
    {"difficulty", Kind::Level},
    {"examples", Kind::TextOrNull},
    {"exampleTranslation", Kind::TextOrNull},
    {"description", Kind::TextOrNull},
    {"tags", Kind::ListOrNull},
    {"imageUrl", Kind::TextOrNull},
    {"createdAt", Kind::Date},
    {"updatedAt", Kind::Date},
};

const QSet<QString> kLevels{QStringLiteral("初级"), QStringLiteral("中级"), QStringLiteral("高级")};
const QSet<QString> kPartsOfSpeech{QStringLiteral("名词"), QStringLiteral("动词"), QStringLiteral("形容词"),
                                   QStringLiteral("代词"), QStringLiteral("数词"), QStringLiteral("副词"),
                                   QStringLiteral("感叹词"), QStringLiteral("语气词"), QStringLiteral("短语")};

bool isId(const QJsonValue &value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{24}$"));
    return value.isString() && hex.match(value.toString()).hasMatch();
}

bool isText(const QJsonValue &value) { return value.isString() && !value.toString().trimmed().isEmpty(); }

// What is wrong with `object` against `keys`: missing, extra or mistyped keys.
QStringList shapeProblems(const QJsonObject &object, const QList<Key> &keys)
{
    QStringList problems;
    QSet<QString> known;
    for (const Key &key : keys) {
        const QString name = QLatin1String(key.name);
        known.insert(name);
        if (!object.contains(name)) {
            problems << name + QStringLiteral(" missing");
            continue;
        }
        const QJsonValue value = object.value(name);
        bool ok = false;
        switch (key.kind) {
        case Kind::Text: ok = isText(value); break;
        case Kind::Id: ok = isId(value); break;
        case Kind::Level: ok = value.isString() && kLevels.contains(value.toString()); break;
        case Kind::Count: ok = value.isDouble() && value.toDouble() >= 0 && value.toDouble() == std::floor(value.toDouble()); break;
        case Kind::Date: ok = value.isString() && QDateTime::fromString(value.toString(), Qt::ISODate).isValid(); break;
        case Kind::TextOrNull: ok = value.isNull() || isText(value); break;
        case Kind::ListOrNull: {
            const QJsonArray list = value.toArray();
            ok = value.isNull() || (value.isArray() && !list.isEmpty() && std::all_of(list.begin(), list.end(), [](const QJsonValue &v) { return isText(v); }));
            break;
        }
        }
        if (!ok)
            problems << name + QStringLiteral(" is ") + QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    }
    for (const QString &name : object.keys())
        if (!known.contains(name))
            problems << name + QStringLiteral(" is not a key of the record");
    return problems;
}

bool hasCjk(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Traditional-only characters whose simplified forms are common: OpenCC's t2s over the CJK block,
// kept where the original lies outside GB 2312 and the result in its first level.
const QString &traditionalCharacters()
{
    static const QString list = QString::fromUtf8(
    "丟並亂亞佈佔併來侖侶侷係俠俬倆倉個們倖倫偉側偵偽傑傘備傢傭傳債傷傾僅僑僕僞僥僱價儀儁億儈儉儘償優儲兇兌兒內兩冊冪凈凍凜凱別刪則剋"
    "剎剛剝剮創剷劃劇劉劊劍劑勁動務勛勝勞勢勳勵勸勻匯區協卹卻卽厠厤厭厲參叄叢吳吶呂員唸問啓啞啟喚喪喫喬單喲嗆嗎嗚嘆嘔嘗嘩嘯噁噓噴噸噹"
    "嚇嚐嚙嚥嚨嚮嚴囂囌囑囪國圍園圓圖團垻埰執堅堯報場塊塗塢塵塹墊墜墮墰墳墻墾壇壓壘壜壞壟壩壯壺壽夠夢夾奧奪奬奮妝姦娛婁婦媽嬌嬰嬸孃孫"
    "學孿宮寀寢實寧審寫寬寵寶將專尋對導屆屍屜屢層屬岡峯島峽崑崗崙嵗嶄嶺嶼嶽巋巒巖帥師帳帶幀幟幣幫幹幾庫廁廂廄廈廕廚廟廠廢廣廬廳弔張強"
    "彆彈彌彎彔彙彥彫彿徑從復徹恆恥悅悶悽惡惱愛慄態慘慚慣慫慮慶慼慾憂憊憐憑憚憤憫憲憶懇應懞懲懶懷懸懼懾戀戰戲戶拋挾捨捲掃掄掙掛採揀揚"
    "換揮損搖搗搶摟摯摳摻撈撐撓撣撥撫撲撻撾撿擁擄擇擊擋擔據擠擣擬擯擰擱擲擴擺擻擾攆攏攔攙攜攝攢攣攤攪攬敎敗敘敵數斂斃斬斷旂旣昇時晉晝"
    "暈暢暫曆曉曏曠曬書會朮東枴柵柺査桿條棄棊棗棟棧棲楊楓業極榦榮構槍槓槳樁樂樑樓標樞樣樸樹橋機橢橫檔檢檯檸檻櫃櫥櫻欄權欽歎歐歡歲歷歸"
    "殘殭殲殺殻殼毀毆氈氣氫氾汎汙決沒沖況泝洩洶涼淒淚淨淩淪淵淺渙減渦測渾湊湧湯準溝溫溼滄滅滌滙滬滯滲滷滾滿漁漚漢漣漬漲漸漿潑潔潛潤潰"
    "澀澆澇澗澤澱濁濃濕濘濛濟濤濫濰濱濺濾瀉瀋瀕瀝瀰瀾灑灕灘灣灤災為烏烴無煉煙煥煩熒熱熾燈燒燙營燦燬燭燴燻燼爍爐爛爭爲爺爾牀牆牽犢犧狀"
    "狹狽猙猶獃獄獅獎獨獰獲獵獸獺獻現琱琺瑣瑤瑩瑪環瓊甕產産甦畝畢畫異畵當疇疊痙痠瘋瘍瘓瘡瘧療癒癟癡癢癥癬癰癱發皁皚皺盃盜盞盡監盤盧盪"
    "眞眾睏睜瞞矇矚矯硃硯碩確碼磚礆礎礙礦礫礬祕祿禍禦禮禱禿稅稈稜種稱穀積穎穢穩穫窩窪窮窯窺竄竅竈竊竪競筆筍箇箋節範築篩簍簑簡簽簾籃籌"
    "籠籤籬籮籲粵糞糧糰糾紀約紅紉紋納紐純紗紙級紛紡紮細紳紹終絃組絆結絕絛絞絡絢給絨統絲絶絹綁綉綏綑經綜綠綢綫維綱網綳綴綵綸綻綽綿緊緑"
    "緒緘線緝緞締緣編緩緬緯練緻縛縣縧縫縮縱縴縷總績繃織繕繞繡繩繪繫繭繳繹繼續纍纏纓纔纖纜缽罈罎罰罵罷羅羣羨義習翫翹聖聞聯聰聲聳聶職聽"
    "聾肅脅脈脣脩脫脹腎腦腫腳腸膚膠膩膽膿臉臍臘臟臥臨臺與興舉舊舘艙艦艱艷茲荊莊莖莢華萊萬葉葦葯葷蒐蒼蓆蓋蓮蔔蔘蔣蔥蔭蕩蕪蕭薊薑薔薦薩"
    "藍藝藥藴藹蘆蘇蘊蘋蘭蘿處虛虜號虧蛻蝕蝦蝨蝸螞螢蟄蟬蟲蟻蠅蠍蠟蠱蠶蠻衆衊術衕衚衛衝裏補裝裡製複褲襖襪襬襯襲覈見規覓視親覺覽觀觸訂訃"
    "計訊討訓訖託記訛訝訟訣訪設許訴診註証詐評詛詞詠詢詣試詩詫詭話該詳誅誇誌認誕誘語誠誡誣誤誦誨說説誰課誹誼調諄談請諒論諜諧諮諱諷諸諺"
    "諾謀謂謄謅謊謎謗謙講謝謠謡謬謹謾譁證譏識譚譜譟譭譯議譴護譽讀變讒讓讕讚豈豎豐豔豬貓貝貞負財貢貧貨販貪貫責貯貳貴貶買貸費貼貿賀賂賃"
    "賄資賈賊賒賓賜賞賠賢賣賤賦質賬賭賴賺購賽贅贈贊贍贏贓贖贛贜趕趙趨跡踐踰踴蹟蹤躊躍躥軀車軋軌軍軒軟軸較載輓輔輕輛輝輥輩輪輯輸輻輾輿"
    "轄轅轉轍轎轟辦辭辮辯農迴這連週進遊運過達違遙遜遞遠遡適遲遷選遺遼邁還邊邏郵鄉鄒鄖鄧鄭鄰鄲醖醜醞醫醬釀釁釋釐釘針釣釦釩釺鈅鈉鈍鈎鈔"
    "鈕鈞鈡鈣鈴鈾鉀鉅鉆鉑鉗鉚鉛鉢鉤鉸鉻銀銅銑銘銜銥銳銷銹銻鋁鋅鋇鋒鋤鋪鋭鋸鋼錄錐錘錠錢錦錨錫錯録錳錶鍁鍊鍋鍍鍘鍛鍬鍵鍺鍼鍾鎂鎊鎌鎖鎚"
    "鎢鎬鎭鎮鎳鏇鏈鏟鏡鏽鐐鐘鐮鐳鐵鑄鑑鑒鑰鑲鑷鑼鑽鑿長門閃閉開閏閑閒間閘閡閣閤閥閨閩閱閲閹閻闆闇闊闌闖關闡闢陝陞陣陰陳陸陽隊階隕際隨"
    "險隱隴隸隻雖雙雛雜雞離難雲電霑霧靈靜鞏鞦韆韋韌韓韻響頁頂頃項順須頌預頑頒頓頗領頤頭頰頸頹頻頽顆題額顏顔願顛類顧顫顯顱顴風颱颳飄飛"
    "飢飯飲飼飽飾餃餅養餌餒餓餘餞餡館餬餵餾饅饋饑饒饞馬馭馮馱馳馴駁駐駒駕駛駝駡駭駱駿騁騎騙騰騷騾驅驕驗驚驟驢骯髒體髮鬆鬍鬚鬥鬧鬨鬱魚"
    "魯鮑鮮鯉鯨鰓鱉鱗鳥鳳鳴鴉鴕鴛鴦鴨鴻鴿鵑鵝鵬鵰鵲鶴鷄鷗鷹鹵鹹鹼鹽麗麥麪麫麯麵麼黃點黨黴鼕齊齋齒齡齣齧齲龍龐龔龜");
    return list;
}

// The reviewed exceptions of the two tool checks below. Russian words that are right but that
// hunspell's ru_RU dictionary does not know:
const QSet<QString> kKnownToUsNotToHunspell{
    QStringLiteral("банкомат"), // cash machine: in every current dictionary, not in ru_RU's word list
};
// Chinese texts in Simplified characters that OpenCC's t2s still changes: none so far.
const QSet<QString> kConvertedButSimplified{};

// The one word a book lists twice on purpose: the progressive session's stand-in book repeats
// почему (its 3rd and 8th row) so that one session meets a word twice. Any other repeat within a
// book is an error, and this one must stay: its two rows are one entry, held equal below.
const QString kBookWithARepeat = QStringLiteral("66f1a3c0b2d4e6f8a0c2e410");
const QString kRepeatedWord = QStringLiteral("почему");

// The stress mark an example may carry on a word (U+0301 after the stressed vowel).
constexpr QChar kStressMark(0x0301);

struct Word
{
    QString book;
    QJsonObject json;

    QString text(const char *key) const { return json.value(QLatin1String(key)).toString(); }
    std::string where() const { return (book + QStringLiteral(" ") + text("word")).toStdString(); }
};

// The data files, read once; a missing or unparsable file is noted, not fatal.
struct Catalogue
{
    QList<QJsonObject> books;  // the vocabulary home's books (wordbooks.json)
    QList<QJsonObject> store;  // the store's own books (store_catalogue.json), each with its "wordIds"
    QJsonObject wordsByBook;
    QList<Word> words; // every row of every book, in file order
    QJsonObject recordings; // pronunciations.json: "users" and "pronunciations"
    QStringList unreadable;

    static const Catalogue &get()
    {
        static const Catalogue catalogue = [] {
            Catalogue read;
            const auto parse = [&read](const QString &path) {
                QFile file(path);
                QJsonParseError error{};
                const QJsonDocument document = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
                if (document.isNull())
                    read.unreadable << path + QStringLiteral(": ") + (file.exists() ? error.errorString() : QStringLiteral("missing"));
                return document;
            };
            const QJsonDocument books = parse(kFolder + QStringLiteral("wordbooks.json"));
            const QJsonDocument store = parse(kFolder + QStringLiteral("store_catalogue.json"));
            const QJsonDocument words = parse(kFolder + QStringLiteral("words.json"));
            const QJsonDocument recordings = parse(kRecordings + QStringLiteral("pronunciations.json"));
            if (!books.isNull() && !books.isArray())
                read.unreadable << QStringLiteral("wordbooks.json is not an array");
            if (!store.isNull() && !store.isArray())
                read.unreadable << QStringLiteral("store_catalogue.json is not an array");
            if (!words.isNull() && !words.isObject())
                read.unreadable << QStringLiteral("words.json is not an object");
            if (!recordings.isNull() && !recordings.isObject())
                read.unreadable << QStringLiteral("pronunciations.json is not an object");
            for (const QJsonValue &book : books.array())
                read.books << book.toObject();
            for (const QJsonValue &book : store.array())
                read.store << book.toObject();
            read.wordsByBook = words.object();
            for (auto it = read.wordsByBook.begin(); it != read.wordsByBook.end(); ++it)
                for (const QJsonValue &row : it.value().toArray())
                    read.words.append({it.key(), row.toObject()});
            read.recordings = recordings.object();
            return read;
        }();
        return catalogue;
    }

    // Every row by its id (the first row where a word stands in several books).
    QHash<QString, const Word *> wordsById() const
    {
        QHash<QString, const Word *> byId;
        for (const Word &w : words)
            if (!byId.contains(w.text("wordId")))
                byId.insert(w.text("wordId"), &w);
        return byId;
    }
};

class VocabularyDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(data.unreadable.isEmpty()) << data.unreadable.join(u'\n').toStdString(); }
    const Catalogue &data = Catalogue::get();
};

TEST_F(VocabularyDataTest, EveryBookIsAPublicReviewedRecordWithAChineseTitleAndItsRealWordCount)
{
    QSet<QString> ids;
    for (const QJsonObject &book : data.books) {
        const QString id = book.value(QStringLiteral("wordbookId")).toString();
        const std::string where = id.toStdString();
        const QStringList problems = shapeProblems(book, kBookKeys);
        EXPECT_TRUE(problems.isEmpty()) << where << ": " << problems.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(ids.contains(id)) << where << " twice";
        ids.insert(id);
        for (const char *key : {"title", "description", "category"})
            EXPECT_TRUE(hasCjk(book.value(QLatin1String(key)).toString())) << where << ": " << key;
        EXPECT_EQ(book.value(QStringLiteral("isPublic")).toInt(), 1) << where;
        EXPECT_EQ(book.value(QStringLiteral("reviewStatus")).toString(), QStringLiteral("approved")) << where;
        ASSERT_TRUE(data.wordsByBook.value(id).isArray()) << where << " has no words";
        EXPECT_EQ(book.value(QStringLiteral("wordCount")).toInt(), data.wordsByBook.value(id).toArray().size()) << where;
    }
    const QStringList listed = data.wordsByBook.keys();
    for (const QString &id : listed)
        EXPECT_TRUE(ids.contains(id)) << id.toStdString() << " has words but is no book of the catalogue";
}

TEST_F(VocabularyDataTest, EveryWordRowHasTheWireShapeATranscriptionAndAPairedExample)
{
    static const QRegularExpression russian(QStringLiteral("^[а-яё]+(?:[ -][а-яё]+)*$"));
    // IPA in brackets, without espeak's own letters (ʌ ɭ y), secondary stress, digits or quotes.
    static const QRegularExpression transcription(QStringLiteral("^\\[[^\\[\\]ʌɭyˌ0-9\"^]+\\]$"));
    static const QRegularExpression sentence(QStringLiteral("^[А-ЯЁ].*[.!?]$"));
    static const QRegularExpression cyrillic(QStringLiteral("[а-яё]"));
    for (const Word &w : data.words) {
        const QStringList problems = shapeProblems(w.json, kWordKeys);
        EXPECT_TRUE(problems.isEmpty()) << w.where() << ": " << problems.join(QStringLiteral("; ")).toStdString();
        const QString word = w.text("word");
        EXPECT_TRUE(russian.match(word).hasMatch()) << w.where() << ": not a lower-case Russian word or phrase (a stress mark?)";
        EXPECT_TRUE(hasCjk(w.text("translation"))) << w.where();
        EXPECT_TRUE(kPartsOfSpeech.contains(w.text("partOfSpeech"))) << w.where() << ": " << w.text("partOfSpeech").toStdString();

        const QString ipa = w.text("pronunciation");
        EXPECT_TRUE(transcription.match(ipa).hasMatch()) << w.where() << ": " << ipa.toStdString();
        const qsizetype stresses = ipa.count(QChar(0x02C8));
        // A single word has one stressed syllable; a phrase one per stressed word.
        if (word.contains(u' ')) {
            EXPECT_GE(stresses, 1) << w.where() << ": " << ipa.toStdString();
        } else {
            EXPECT_EQ(stresses, 1) << w.where() << ": " << ipa.toStdString();
        }
        EXPECT_FALSE(ipa.contains(cyrillic)) << w.where() << ": " << ipa.toStdString();

        const QJsonValue example = w.json.value(QStringLiteral("examples"));
        const QJsonValue translation = w.json.value(QStringLiteral("exampleTranslation"));
        EXPECT_EQ(example.isNull(), translation.isNull()) << w.where() << ": an example needs its translation and the other way round";
        if (example.isString()) {
            EXPECT_TRUE(sentence.match(example.toString()).hasMatch()) << w.where() << ": " << example.toString().toStdString();
            EXPECT_EQ(zt::misplacedStressMarks(example.toString()), QStringList()) << w.where();
        }
        // Only an example marks a stress; the headword (above) and its note never do.
        EXPECT_FALSE(w.text("description").contains(kStressMark)) << w.where();
        if (translation.isString()) {
            EXPECT_TRUE(hasCjk(translation.toString())) << w.where();
        }
    }
}

TEST_F(VocabularyDataTest, AWordHasOneIdInEveryBookAndItsRowsAgree)
{
    QHash<QString, const Word *> byId;
    QHash<QString, QString> idOfWord;
    QHash<QString, QSet<QString>> idsInBook;
    qsizetype repeats = 0;
    for (const Word &w : data.words) {
        const QString id = w.text("wordId");
        if (idsInBook[w.book].contains(id)) {
            if (w.book == kBookWithARepeat && w.text("word") == kRepeatedWord)
                ++repeats;
            else
                ADD_FAILURE() << w.where() << ": twice in its book";
        }
        idsInBook[w.book].insert(id);
        const QString word = w.text("word");
        if (idOfWord.contains(word)) {
            EXPECT_EQ(idOfWord.value(word), id) << w.where() << ": another id in another book";
        }
        idOfWord.insert(word, id);
        // Stable across rebuilds of the books: the id is derived from the word alone.
        const QByteArray hash = QCryptographicHash::hash(QByteArrayLiteral("zorkamo-word:") + word.toUtf8(), QCryptographicHash::Sha1);
        EXPECT_EQ(id.toStdString(), hash.toHex().left(24).toStdString()) << w.where();
        if (const Word *first = byId.value(id)) {
            // The same word in two books is one entry: only the book's dates may differ.
            QJsonObject a = first->json, b = w.json;
            for (const char *key : {"createdAt", "updatedAt"}) {
                a.remove(QLatin1String(key));
                b.remove(QLatin1String(key));
            }
            EXPECT_EQ(a, b) << w.where() << " differs from its row in " << first->book.toStdString();
        } else {
            byId.insert(id, &w);
        }
    }
    EXPECT_EQ(repeats, 1) << kRepeatedWord.toStdString() << " stands twice in " << kBookWithARepeat.toStdString();
}

// A word the stand-in's dictionary has is glossed as the dictionary glosses it, so that a review's
// correction of one reaches the other; a verb adds its aspect, which tells aspect partners apart
// wherever a gloss stands for its word (a match-pairs card, a translation option).
TEST_F(VocabularyDataTest, GlossesAreTheDictionarysAndAVerbsNamesItsAspect)
{
    QHash<QString, QJsonObject> dictionary;
    for (const char *name : {"nouns-masculine", "nouns-feminine-neuter", "verbs-1", "verbs-2", "adjectives", "others"}) {
        QFile file(QStringLiteral(":/backend-data/dictionary/%1.json").arg(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll()).array())
            dictionary.insert(entry[QStringLiteral("lemma")].toString(), entry.toObject());
    }
    const QHash<QString, QString> aspectNote{{QStringLiteral("impf"), QStringLiteral("（未完成体）")},
                                             {QStringLiteral("perf"), QStringLiteral("（完成体）")}};
    QHash<QString, QString> glossOf;
    int compared = 0;
    for (const Word &w : data.words) {
        glossOf.insert(w.text("word"), w.text("translation"));
        const auto entry = dictionary.constFind(w.text("word"));
        if (entry == dictionary.cend())
            continue;
        ++compared;
        QString expected = entry->value(QStringLiteral("translation")).toString();
        if (w.text("partOfSpeech") == QStringLiteral("动词")) {
            ASSERT_EQ(entry->value(QStringLiteral("pos")).toString(), QStringLiteral("INFN")) << w.where();
            expected += aspectNote.value(entry->value(QStringLiteral("aspect")).toString());
        }
        EXPECT_EQ(w.text("translation"), expected) << w.where();
    }
    EXPECT_GT(compared, 1300);
    // Aspect partners in the books never share a gloss.
    for (auto it = glossOf.cbegin(); it != glossOf.cend(); ++it) {
        const QString partner = dictionary.value(it.key()).value(QStringLiteral("partner")).toString();
        if (!partner.isEmpty() && glossOf.contains(partner))
            EXPECT_NE(it.value(), glossOf.value(partner)) << it.key().toStdString() << " / " << partner.toStdString();
    }
}

TEST_F(VocabularyDataTest, TheWordListsHoldAThousandWordsABookOfTwoHundredFiftyAndExamplesForAThird)
{
    QSet<QString> distinct;
    QSet<QString> withExample;
    qsizetype rowsWithExample = 0;
    for (const Word &w : data.words) {
        if (!w.text("word").contains(u' '))
            distinct.insert(w.text("word"));
        if (w.json.value(QStringLiteral("examples")).isString()) {
            withExample.insert(w.text("word"));
            ++rowsWithExample;
        }
    }
    qsizetype biggest = 0;
    for (auto it = data.wordsByBook.begin(); it != data.wordsByBook.end(); ++it)
        biggest = std::max(biggest, it.value().toArray().size());
    for (const QJsonObject &book : data.store)
        biggest = std::max(biggest, book.value(QStringLiteral("wordIds")).toArray().size());
    EXPECT_GE(data.books.size(), 5);
    EXPECT_GE(distinct.size(), 1000);
    EXPECT_GE(biggest, 250);
    EXPECT_GE(withExample.size(), 350);
    EXPECT_GE(rowsWithExample * 3, data.words.size());
}

// A category whose cover gets an icon of its own: every keyword of one entry occurs in it (the
// cover rules' keywords), or it is the catch-all "其它".
bool hasOwnCoverIcon(const QString &category)
{
    static const QList<QStringList> keywords{
        {"基础", "俄语"}, {"初中"}, {"高中"}, {"商业"}, {"外贸"}, {"商务"}, {"大学", "俄语"}, {"用户", "分享"},
        {"日常"}, {"生活"}, {"动物"}, {"植物"}, {"科技"}, {"计算机"}, {"电影"}, {"电视"}, {"影视"}, {"课堂"},
        {"上课"}, {"教学"}, {"形容词"}, {"描述"}, {"动词"}, {"代词"}, {"语法"}, {"特殊"}, {"重点"}, {"视听"},
        {"听说"}, {"走遍俄罗斯"}, {"新视线"}, {"教材"}, {"俄语"}, {"单词"}, {"词汇"}, {"教程"}};
    const QString text = category.trimmed().toLower();
    if (text == QStringLiteral("其它"))
        return true;
    return std::any_of(keywords.begin(), keywords.end(), [&text](const QStringList &all) {
        return std::all_of(all.begin(), all.end(), [&text](const QString &k) { return text.contains(k); });
    });
}

bool listed(const QJsonObject &book)
{
    return book.value(QStringLiteral("isPublic")) == QJsonValue(1) && book.value(QStringLiteral("reviewStatus")).toString() == QLatin1String("approved");
}

TEST_F(VocabularyDataTest, StoreBooksListRowsOfTheWordListsAndCountThem)
{
    QSet<QString> ids;
    for (const QJsonObject &book : data.books)
        ids.insert(book.value(QStringLiteral("wordbookId")).toString());
    const QHash<QString, const Word *> byId = data.wordsById();
    for (const QJsonObject &book : data.store) {
        const QString id = book.value(QStringLiteral("wordbookId")).toString();
        const std::string where = (id + QStringLiteral(" ") + book.value(QStringLiteral("title")).toString()).toStdString();
        EXPECT_TRUE(isId(id)) << where;
        EXPECT_FALSE(ids.contains(id)) << where << ": the id of another book";
        ids.insert(id);
        // The hidden books are malformed on purpose (public as true or "1", no review state).
        if (listed(book)) {
            QJsonObject record = book;
            record.remove(QStringLiteral("wordIds"));
            const QStringList problems = shapeProblems(record, kBookKeys);
            EXPECT_TRUE(problems.isEmpty()) << where << ": " << problems.join(QStringLiteral("; ")).toStdString();
        }
        for (const char *key : {"title", "description", "category"})
            EXPECT_TRUE(hasCjk(book.value(QLatin1String(key)).toString())) << where << ": " << key;
        const QJsonArray wordIds = book.value(QStringLiteral("wordIds")).toArray();
        EXPECT_FALSE(wordIds.isEmpty()) << where;
        EXPECT_EQ(book.value(QStringLiteral("wordCount")).toInt(-1), wordIds.size()) << where;
        QSet<QString> inBook;
        for (const QJsonValue &wordId : wordIds) {
            EXPECT_TRUE(byId.contains(wordId.toString())) << where << ": no word " << wordId.toString().toStdString();
            EXPECT_FALSE(inBook.contains(wordId.toString())) << where << ": " << wordId.toString().toStdString() << " twice";
            inBook.insert(wordId.toString());
        }
    }
}

TEST_F(VocabularyDataTest, TheCatalogueShowsFortyBooksInSevenCategoriesEachWithItsOwnCover)
{
    QSet<QString> categories;
    qsizetype shown = 0;
    for (const QList<QJsonObject> *list : {&data.books, &data.store})
        for (const QJsonObject &book : *list) {
            if (!listed(book))
                continue;
            ++shown;
            const QString category = book.value(QStringLiteral("category")).toString();
            categories.insert(category);
            EXPECT_TRUE(hasOwnCoverIcon(category)) << book.value(QStringLiteral("title")).toString().toStdString() << ": "
                                                   << category.toStdString();
        }
    EXPECT_GE(shown, 40);
    EXPECT_GE(categories.size(), 7);
}

// A word card shows its example and the translation under it; in a book the store or the home
// lists, no card stands without them.
TEST_F(VocabularyDataTest, EveryWordOfAShownBookHasAnExampleWithItsTranslation)
{
    const auto check = [](const QString &book, const Word &w) {
        EXPECT_TRUE(isText(w.json.value(QStringLiteral("examples"))) && isText(w.json.value(QStringLiteral("exampleTranslation"))))
            << book.toStdString() << ": " << w.where() << " has no example";
    };
    qsizetype checked = 0;
    for (const QJsonObject &book : data.books) {
        const QString title = book.value(QStringLiteral("title")).toString();
        for (const Word &w : data.words)
            if (w.book == book.value(QStringLiteral("wordbookId")).toString()) {
                check(title, w);
                ++checked;
            }
    }
    const QHash<QString, const Word *> byId = data.wordsById();
    for (const QJsonObject &book : data.store) {
        if (!listed(book))
            continue;
        for (const QJsonValue &wordId : book.value(QStringLiteral("wordIds")).toArray())
            if (const Word *w = byId.value(wordId.toString())) {
                check(book.value(QStringLiteral("title")).toString(), *w);
                ++checked;
            }
    }
    EXPECT_GE(checked, data.words.size());
}

TEST_F(VocabularyDataTest, EveryRussianWordAndExampleIsSpelledRight)
{
    static const QRegularExpression token(QStringLiteral("[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*"));
    QSet<QString> words;
    qsizetype stressed = 0;
    // A stress mark splits a word for the pattern and for hunspell alike: the words are checked
    // without it (where it may stand is checked with the rows' shape).
    const auto collect = [&words, &stressed](QString text) {
        stressed += text.contains(kStressMark) ? 1 : 0;
        text.remove(kStressMark);
        for (auto it = token.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
    };
    for (const Word &w : data.words)
        for (const char *key : {"word", "examples", "description"})
            collect(w.text(key));
    ASSERT_FALSE(words.isEmpty());
    EXPECT_GE(stressed, 1) << "the stand-in book's stressed example";
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, kKnownToUsNotToHunspell);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

// Every Chinese text of the data, with where it stands: the books' texts, the words' glosses,
// examples, notes and tags, and the recording users' nicknames.
QList<QPair<std::string, QString>> chineseTexts(const Catalogue &data)
{
    QList<QPair<std::string, QString>> texts;
    const auto add = [&texts](const std::string &where, const QString &text) {
        if (hasCjk(text))
            texts.append({where, text});
    };
    for (const QList<QJsonObject> *list : {&data.books, &data.store})
        for (const QJsonObject &book : *list)
            for (const char *key : {"title", "description", "category", "authorName"})
                add(book.value(QStringLiteral("wordbookId")).toString().toStdString(), book.value(QLatin1String(key)).toString());
    for (const Word &w : data.words) {
        for (const char *key : {"translation", "exampleTranslation", "description", "partOfSpeech"})
            add(w.where(), w.text(key));
        for (const QJsonValue &tag : w.json.value(QStringLiteral("tags")).toArray())
            add(w.where(), tag.toString());
    }
    for (const QJsonValue &user : data.recordings.value(QStringLiteral("users")).toArray())
        add("recording user " + user.toObject().value(QStringLiteral("userId")).toString().toStdString(),
            user.toObject().value(QStringLiteral("nickname")).toString());
    return texts;
}

TEST_F(VocabularyDataTest, ChineseTextsUseNoneOfTheCommonTraditionalCharacters)
{
    const QString &traditional = traditionalCharacters();
    const QList<QPair<std::string, QString>> texts = chineseTexts(data);
    ASSERT_FALSE(texts.isEmpty());
    for (const auto &[where, text] : texts) {
        QString found;
        for (QChar c : text)
            if (traditional.contains(c) && !found.contains(c))
                found += c;
        EXPECT_TRUE(found.isEmpty()) << where << ": " << found.toStdString() << " in " << text.toStdString();
    }
}

TEST_F(VocabularyDataTest, OpenCcLeavesEveryChineseTextAsItIs)
{
    const QList<QPair<std::string, QString>> texts = chineseTexts(data);
    QStringList lines;
    for (const auto &[where, text] : texts) {
        EXPECT_FALSE(text.contains(u'\n')) << where; // one text a line
        lines << QString(text).replace(u'\n', u' ');
    }
    const zt::Conversion conversion = zt::simplifiedByOpenCc(lines);
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    ASSERT_EQ(conversion.converted.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (kConvertedButSimplified.contains(lines.at(i)))
            continue;
        EXPECT_EQ(conversion.converted.at(i).toStdString(), lines.at(i).toStdString()) << texts.at(i).first;
    }
}

// The community recordings (data/pronunciation/): each names a word of the books, a user of the
// list and a clip as long as its duration says.
class RecordingDataTest : public VocabularyDataTest
{
protected:
    static QList<QJsonObject> recordings()
    {
        QList<QJsonObject> list;
        for (const QJsonValue &value : Catalogue::get().recordings.value(QStringLiteral("pronunciations")).toArray())
            list << value.toObject();
        return list;
    }
    static QHash<QString, QJsonObject> users()
    {
        QHash<QString, QJsonObject> byId;
        for (const QJsonValue &value : Catalogue::get().recordings.value(QStringLiteral("users")).toArray())
            byId.insert(value.toObject().value(QStringLiteral("userId")).toString(), value.toObject());
        return byId;
    }
};

// The owner of a recording as {id, nickname, username, avatar}, whether nested under "user" or flat.
QStringList ownerOf(const QJsonObject &recording)
{
    if (recording.contains(QStringLiteral("user"))) {
        const QJsonObject user = recording.value(QStringLiteral("user")).toObject();
        return {user.value(QStringLiteral("id")).toString(), user.value(QStringLiteral("nickname")).toString(),
                user.value(QStringLiteral("username")).toString(), user.value(QStringLiteral("avatar")).toString()};
    }
    return {recording.value(QStringLiteral("userId")).toString(), recording.value(QStringLiteral("userNickname")).toString(),
            recording.value(QStringLiteral("username")).toString(), recording.value(QStringLiteral("userAvatar")).toString()};
}

TEST_F(RecordingDataTest, EveryRecordingNamesAWordOfTheBooksAUserOfTheListAndAClip)
{
    const QHash<QString, const Word *> words = data.wordsById();
    const QHash<QString, QJsonObject> byUser = users();
    ASSERT_EQ(byUser.size(), 7);
    QSet<qint64> ids;
    for (const QJsonObject &r : recordings()) {
        const qint64 id = r.value(QStringLiteral("id")).toInteger(-1);
        const std::string where = "recording " + std::to_string(id);
        EXPECT_GT(id, 0) << where;
        EXPECT_FALSE(ids.contains(id)) << where << " twice";
        ids.insert(id);
        const Word *word = words.value(r.value(QStringLiteral("wordId")).toString());
        ASSERT_NE(word, nullptr) << where << ": no word " << r.value(QStringLiteral("wordId")).toString().toStdString();
        EXPECT_EQ(r.value(QStringLiteral("wordText")).toString(), word->text("word")) << where;
        const QStringList owner = ownerOf(r);
        ASSERT_TRUE(byUser.contains(owner.first())) << where << ": no user " << owner.first().toStdString();
        const QJsonObject user = byUser.value(owner.first());
        EXPECT_EQ(owner.mid(1), (QStringList{user.value(QStringLiteral("nickname")).toString(), user.value(QStringLiteral("username")).toString(),
                                             user.value(QStringLiteral("avatar")).toString()}))
            << where;
        EXPECT_EQ(r.value(QStringLiteral("isApproved")), QJsonValue(true)) << where;
        const QDateTime uploaded = QDateTime::fromString(r.value(QStringLiteral("uploadTime")).toString(), Qt::ISODate);
        EXPECT_TRUE(uploaded.isValid() && uploaded.timeSpec() == Qt::UTC) << where;
        EXPECT_TRUE(QFile::exists(kRecordings + r.value(QStringLiteral("audio")).toString())) << where;
    }
}

// How long an Ogg Opus clip plays, in seconds: the last page's granule position less the pre-skip
// of its Opus header, at 48 kHz; nothing when the bytes are no Ogg Opus stream.
std::optional<double> opusSeconds(const QByteArray &bytes)
{
    const qsizetype head = bytes.indexOf("OpusHead");
    const qsizetype last = bytes.lastIndexOf("OggS");
    if (!bytes.startsWith("OggS") || head < 0 || head + 12 > bytes.size() || last < 0 || last + 14 > bytes.size())
        return std::nullopt;
    const quint16 preSkip = qFromLittleEndian<quint16>(bytes.constData() + head + 10);
    const qint64 granule = qFromLittleEndian<qint64>(bytes.constData() + last + 6);
    return double(granule - preSkip) / 48000.0;
}

TEST_F(RecordingDataTest, EveryClipIsASmallOggOpusFileAtLeastASecondLongAndAsLongAsItsDuration)
{
    // A hand-made stream: granule 96,000 on the last page, pre-skip 312.
    QByteArray made = QByteArrayLiteral("OggS") + QByteArray(24, '\0') + QByteArrayLiteral("OpusHead") + QByteArray(10, '\0');
    qToLittleEndian<quint16>(312, made.data() + 28 + 10);
    made += QByteArrayLiteral("OggS") + QByteArray(10, '\0');
    qToLittleEndian<qint64>(96000, made.data() + made.size() - 8);
    const std::optional<double> madeLength = opusSeconds(made);
    ASSERT_TRUE(madeLength.has_value());
    EXPECT_DOUBLE_EQ(*madeLength, (96000 - 312) / 48000.0);
    EXPECT_FALSE(opusSeconds("RIFF....WAVE").has_value());

    QHash<QString, double> seconds;
    for (const QJsonObject &r : recordings()) {
        const QString audio = r.value(QStringLiteral("audio")).toString();
        if (!seconds.contains(audio)) {
            QFile file(kRecordings + audio);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << audio.toStdString();
            const QByteArray bytes = file.readAll();
            EXPECT_LT(bytes.size(), 15 * 1024) << audio.toStdString();
            const std::optional<double> length = opusSeconds(bytes);
            ASSERT_TRUE(length.has_value()) << audio.toStdString() << " is no Ogg Opus stream";
            EXPECT_GE(*length, 1.0) << audio.toStdString();
            seconds.insert(audio, *length);
        }
        const int duration = r.value(QStringLiteral("duration")).toInt();
        EXPECT_LE(std::abs(duration - seconds.value(audio)), 0.5)
            << "recording " << r.value(QStringLiteral("id")).toInteger() << ": " << duration << " s for " << seconds.value(audio) << " s";
    }
}

TEST_F(RecordingDataTest, AboutTwentyWordsHaveRecordingsOneOfThemTwentyFiveAndEveryUserSome)
{
    QHash<QString, int> perWord;
    QSet<QString> owners;
    for (const QJsonObject &r : recordings()) {
        ++perWord[r.value(QStringLiteral("wordText")).toString()];
        owners.insert(ownerOf(r).first());
    }
    EXPECT_GE(perWord.size(), 18);
    EXPECT_EQ(perWord.value(QStringLiteral("привет")), 25); // two pages of 20
    EXPECT_EQ(owners.size(), users().size());
}

} // namespace
