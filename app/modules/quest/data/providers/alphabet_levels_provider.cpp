#include "modules/quest/data/providers/quest_level_providers.h"
#include "modules/quest/data/providers/quest_level_palette.h"
#include "modules/quest/data/providers/quest_provider_helpers.h"

using QuestBuild::example;
using QuestBuild::point;

namespace {

// The knowledge points are the same constant records for every build.
const QList<KnowledgePointModel> &level3Points()
{
    static const QList<KnowledgePointModel> points{
        point("kp_3_1", "元音字母 А, О, У", "这三个是最基础的元音。А [a] 类似\"啊\"，О [o] 类似\"噢\"，У [u] 类似\"乌\"",
              {example("мама", "妈妈"), example("папа", "爸爸"), example("окно", "窗户"), example("утро", "早晨"),
               example("урок", "课")}),
        point("kp_3_2", "元音字母 Е, И, Ы", "Е [je] 类似\"耶\"，И [i] 类似\"衣\"，Ы [ɨ] 是汉语中没有的音：口型近似发и，但舌头后缩",
              {example("еда", "食物"), example("лето", "夏天"), example("мир", "和平；世界"), example("сыр", "奶酪"),
               example("мы", "我们")}),
        point("kp_3_3", "元音字母 Э, Ю, Я, Ё", "Э [ɛ] 类似\"唉\"，Ю [ju] 类似\"优\"，Я [ja] 类似\"呀\"，Ё [jo] 类似\"哟\"",
              {example("это", "这个"), example("юбка", "裙子"), example("яблоко", "苹果"), example("ёлка", "枞树；圣诞树"),
               example("поэт", "诗人")}),
    };
    return points;
}

const QList<KnowledgePointModel> &level4Points()
{
    static const QList<KnowledgePointModel> points{
        point("kp_4_1", "常用辅音 Б, В, Г, Д", "Б [b]\"波\", В [v]（上齿轻触下唇，像英语的v）, Г [g]\"哥\", Д [d]\"的\"",
              {example("брат", "兄弟"), example("вода", "水"), example("газета", "报纸"), example("дом", "房子"),
               example("дверь", "门")}),
        point("kp_4_2", "常用辅音 К, Л, М, Н", "К [k]\"克\", Л [l]\"勒\", М [m]\"姆\", Н [n]\"呢\"",
              {example("кот", "猫"), example("лампа", "灯"), example("молоко", "牛奶"), example("нос", "鼻子"),
               example("ночь", "夜晚")}),
        point("kp_4_3", "特殊符号 Ь, Ъ", "Ь（软音符号）和 Ъ（硬音符号）本身不发音：Ь使前面的辅音软化，Ъ把前面的辅音和后面的元音隔开",
              {example("мать", "母亲（Ь使т软化）"), example("объект", "对象（Ъ分隔音节）"), example("день", "天；白天（Ь使н软化）"),
               example("подъезд", "单元门（Ъ分隔音节）")}),
    };
    return points;
}

} // namespace

AlphabetLevelsProvider::AlphabetLevelsProvider(QuestRandomSource random)
    : m_random(std::move(random))
{
}

QuestLevelList AlphabetLevelsProvider::getLevels() const
{
    QuestLevelList levels;
    levels.push_back(_getLevel3());
    levels.push_back(_getLevel4());
    return levels;
}

QString AlphabetLevelsProvider::getDescription() const
{
    return QStringLiteral("字母关卡（3-4关）");
}

std::unique_ptr<QuestLevelModel> AlphabetLevelsProvider::_shuffleOptions(const QuestLevelModel &level) const
{
    return QuestBuild::shuffleOptions(level, m_random);
}

std::unique_ptr<QuestLevelModel> AlphabetLevelsProvider::_getLevel3() const
{
    auto fields = questLevelFields("level_3", "俄语字母：元音", "深入学习俄语10个元音字母的发音和用法", 58953, questLevelColor("alphabet3"), 3,
                                   70, true);
    fields.knowledgePoints = level3Points();
    fields.questions = QuestBuild::questions(3, {
        {"俄语共有多少个元音字母？", {"10个", "8个", "6个", "12个"}},
        {"字母\"А\"的发音类似中文的哪个音？", {"啊", "噢", "衣", "乌"}},
        {"\"мама\"的中文意思是？", {"妈妈", "爸爸", "窗户", "早晨"}},
        {"\"папа\"的中文意思是？", {"爸爸", "妈妈", "课", "夏天"}},
        {"\"окно\"的中文意思是？", {"窗户", "门", "桌子", "早晨"}},
        {"字母\"И\"的发音类似中文的哪个音？", {"衣", "乌", "啊", "噢"}},
        {"\"утро\"的中文意思是？", {"早晨", "晚上", "窗户", "课"}},
        {"\"урок\"的中文意思是？", {"课", "早晨", "窗户", "爸爸"}},
        {"\"еда\"的中文意思是？", {"食物", "水", "奶酪", "夏天"}},
        {"\"лето\"的中文意思是？", {"夏天", "冬天", "食物", "世界"}},
        {"下列哪个词含有元音Ы？", {"сыр", "мир", "еда", "лето"}},
        {"字母\"Ю\"的发音类似中文的哪个音？", {"优", "哟", "呀", "乌"}},
        {"\"сыр\"的中文意思是？", {"奶酪", "面包", "食物", "我们"}},
        {"\"это\"的中文意思是？", {"这个", "那个", "诗人", "我们"}},
        {"字母\"О\"的发音类似中文的哪个音？", {"噢", "啊", "乌", "衣"}},
        {"字母\"Ю\"的发音类似？", {"汉语拼音的you", "汉语拼音的yu", "汉语拼音的ju", "汉语拼音的xu"}},
        {"字母\"Я\"的发音类似？", {"汉语拼音的ya", "汉语拼音的yo", "汉语拼音的ye", "汉语拼音的yi"}},
        {"\"яблоко\"的中文意思是？", {"苹果", "裙子", "牛奶", "枞树"}},
        {"字母\"Э\"的发音类似中文的哪个音？", {"唉", "衣", "噢", "乌"}},
        {"俄语的元音字母有几个？", {"10个", "9个", "11个", "7个"}},
        {"字母\"Ё\"的发音类似？", {"汉语拼音的yo", "汉语拼音的ya", "汉语拼音的ye", "汉语拼音的yu"}},
        {"字母Ы怎样发音？", {"口型近似发и，但舌头后缩", "和汉语的\"衣\"完全相同", "双唇圆撮，像发у", "本身不发音"}},
        {"\"мама\"的中文意思是？", {"妈妈", "奶奶", "姐姐", "阿姨"}},
        {"\"ёлка\"的中文意思是？", {"枞树；圣诞树", "苹果", "裙子", "诗人"}},
        {"下列哪个字母不是元音？", {"Б", "А", "О", "У"}},
    });
    return _shuffleOptions(QuestLevelModel(std::move(fields)));
}

std::unique_ptr<QuestLevelModel> AlphabetLevelsProvider::_getLevel4() const
{
    auto fields = questLevelFields("level_4", "俄语字母：辅音", "深入学习俄语21个辅音字母的发音和分类", 984246, questLevelColor("alphabet4"), 4,
                                   70, false);
    fields.knowledgePoints = level4Points();
    fields.questions = QuestBuild::questions(4, {
        {"俄语共有多少个辅音字母？", {"21个", "20个", "19个", "23个"}},
        {"字母\"Б\"的发音类似中文的哪个音？", {"波", "坡", "德", "哥"}},
        {"\"вода\"的中文意思是？", {"水", "房子", "城市", "报纸"}},
        {"\"брат\"的中文意思是？", {"兄弟", "姐妹", "父亲", "朋友"}},
        {"字母\"М\"的发音类似中文的哪个音？", {"姆", "呢", "勒", "波"}},
        {"软音符号是哪个字母？", {"Ь", "Ъ", "Ы", "Й"}},
        {"\"дом\"的中文意思是？", {"房子", "门", "城市", "水"}},
        {"字母\"Г\"的发音类似中文的哪个音？", {"哥", "克", "的", "勒"}},
        {"\"кот\"的中文意思是？", {"猫", "狗", "鼻子", "灯"}},
        {"\"лампа\"的中文意思是？", {"灯", "牛奶", "夜晚", "猫"}},
        {"硬音符号Ъ的作用是什么？", {"分隔音节", "软化辅音", "表示重音", "表示长元音"}},
        {"字母\"Л\"的发音类似中文的哪个音？", {"勒", "呢", "姆", "的"}},
        {"\"молоко\"的中文意思是？", {"牛奶", "水", "灯", "面包"}},
        {"\"нос\"的中文意思是？", {"鼻子", "夜晚", "猫", "嘴巴"}},
        {"字母\"Р\"的发音类似？", {"大舌颤音r", "汉语拼音的l", "汉语拼音的n", "汉语拼音的h"}},
        {"\"ночь\"的中文意思是？", {"夜晚", "白天", "早晨", "鼻子"}},
        {"字母\"С\"的发音类似？", {"汉语拼音的s", "汉语拼音的sh", "汉语拼音的z", "汉语拼音的x"}},
        {"\"газета\"的中文意思是？", {"报纸", "杂志", "书", "信"}},
        {"下列哪个字母不是辅音？", {"О", "Б", "К", "Т"}},
        {"俄语的辅音字母有几个？", {"21个", "10个", "33个", "18个"}},
        {"字母\"Ц\"的发音类似？", {"汉语拼音的ch", "汉语拼音的zh", "汉语拼音的c（不送气）", "汉语拼音的s"}, "汉语拼音的c（不送气）"},
        {"字母\"Щ\"的发音类似？", {"拉长的汉语拼音的x", "汉语拼音的sh", "汉语拼音的s", "汉语拼音的z"}},
        {"\"мать\"的中文意思是？", {"母亲", "父亲", "女儿", "姐妹"}},
        {"\"вода\"的中文意思是？", {"水", "伏特加", "牛奶", "茶"}},
        {"俄语字母表被称为什么？", {"西里尔字母", "拉丁字母", "希腊字母", "格鲁吉亚字母"}},
    });
    return _shuffleOptions(QuestLevelModel(std::move(fields)));
}
