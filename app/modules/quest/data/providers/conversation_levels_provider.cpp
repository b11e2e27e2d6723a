/*
 * Builds the conversation quest levels 18 to 32 as choice questions between Russian phrases and
 * Chinese. getLevels walks the numbers, _createLevel asks _getLevelData for the raw data, and the
 * switch there picks one builder per number. Levels 18 to 22 carry fixed wrong options, while 23
 * to 32 send a word table through pairs and _createBasicLevel, which takes the wrong options from
 * the table's other answers. Both kinds end as the same LevelData, which _createLevel shuffles and
 * turns into the model. The random source is the object's only state, so a later getLevels call
 * builds the levels again and may order the options differently.
 */
#include "modules/quest/data/providers/quest_level_providers.h"
#include "modules/quest/data/providers/quest_level_palette.h"

#include <QRegularExpression>

using QuestBuild::example;
using QuestBuild::point;

using ConversationLevelData = ConversationLevelsProvider::LevelData;
using ConversationQuestionMap = ConversationLevelsProvider::QuestionMap;
using ConversationPair = ConversationLevelsProvider::Pair;

namespace {

// A written-out question: the right answer is the first option.
ConversationQuestionMap written(const QString &question, const QStringList &options)
{
    // value(0) gives an empty string for an empty option list, where at(0) would be out of range.
    // The answer is kept as text, not as an index, so later shuffling of the options cannot detach
    // it.
    return {question, options, options.value(0)};
}

// A written-out question on a Russian phrase: "<phrase>"的中文意思是？
ConversationQuestionMap meaning(const QString &phrase, const QStringList &options)
{
    // The quotes around the phrase are part of the question text, so a phrase passed in must come
    // without its own.
    return written(QStringLiteral("\"") + phrase + QStringLiteral("\"的中文意思是？"), options);
}

// Turns a table of Russian and Chinese literals into question/answer pairs: {"Метро", "地铁"}
// becomes the question "Метро"的中文意思是？ with the answer 地铁. _createBasicLevel later finds the phrase
// again by its double quotes, so the quotes must stay, and a phrase with a double quote inside
// would be cut short there.
QList<ConversationPair> pairs(const QList<std::pair<const char *, const char *>> &list)
{
    QList<ConversationPair> result;
    result.reserve(list.size());
    // The literals are plain bytes read as UTF-8, so this source file has to be saved and compiled
    // as UTF-8.
    for (const auto &[russian, chinese] : list)
        result.append({QStringLiteral("\"") + QString::fromUtf8(russian) + QStringLiteral("\"的中文意思是？"),
                       QString::fromUtf8(chinese)});
    return result;
}

} // namespace

// Four words are enough to bring any question up to four options. In the worst case, a table of
// one pair, three are needed, and at most one of the four can be equal to the right answer and be
// skipped.
const QStringList ConversationLevelsProvider::fillerWords{QStringLiteral("单词"), QStringLiteral("短语"),
                                                          QStringLiteral("表达"), QStringLiteral("翻译")};

ConversationLevelsProvider::ConversationLevelsProvider(QuestRandomSource random)
    : m_random(std::move(random))
{
}

// Returns the levels in ascending order, newly built for the caller on each call. An exception
// from one level leaves the function, so the caller gets no partial list.
QuestLevelList ConversationLevelsProvider::getLevels() const
{
    QuestLevelList levels;
    // i runs from 0 to 14, which gives the numbers 18 to 32. A further level also needs a case in
    // _getLevelData, a colour name in questLevelColorNames and a new range in getDescription.
    for (int i = 0; i <= 14; ++i)
        levels.push_back(_createLevel(18 + i));
    return levels;
}

// The range in the text is written by hand and does not follow the loop in getLevels.
QString ConversationLevelsProvider::getDescription() const
{
    return QStringLiteral("会话关卡（18-32关）");
}

// Turns the data of one level into its model. A number outside 18 to 32 makes _getLevelData throw
// before anything is built.
std::unique_ptr<QuestLevelModel> ConversationLevelsProvider::_createLevel(int level) const
{
    const ConversationLevelData data = _getLevelData(level);
    QuestLevelModel::Fields fields;
    fields.levelId = QStringLiteral("level_") + QString::number(level);
    fields.levelName = data.name;
    fields.description = data.description;
    fields.iconCode = data.icon;
    fields.color = data.color;
    fields.knowledgePoints = data.knowledgePoints;
    // The index starts at 0 but the ids count from 1, so the first question of level 18 is q_18_1.
    // Ids follow the order of the question table: inserting a question in the middle changes the
    // ids of those after it.
    for (qsizetype i = 0; i < data.questions.size(); ++i) {
        const ConversationQuestionMap &map = data.questions.at(i);
        QuestionModel question;
        question.questionId = QStringLiteral("q_%1_%2").arg(level).arg(i + 1);
        question.type = QuestionType::choice;
        question.question = map.question;
        question.options = map.options;
        // This shuffles the question's own copy, since data is const. For levels 18 to 22 it is
        // the only shuffle, and without it the right answer would stand first. Options of levels
        // 23 to 32 were already shuffled in _createBasicLevel and are shuffled again here, so
        // removing either step changes the order that a seeded source produces.
        questShuffle(question.options, m_random);
        // Must match one of the options character for character, as the shuffle leaves no position
        // to go by.
        question.correctAnswer = map.correctAnswer;
        fields.questions.append(question);
    }
    fields.order = level;
    fields.requiredAccuracy = 70;
    // Every level leaves here locked, level 18 included.
    fields.isUnlocked = false;
    // fields is moved from here and must not be read afterwards.
    return std::make_unique<QuestLevelModel>(std::move(fields));
}

// Builds a whole level from a name and a list of pairs: one knowledge point with examples, and one
// four-option question per pair. Description and knowledge-point texts are put together from the
// name, so it has to read well inside them: 交通出行 gives 学习交通出行场景的常用表达. An empty list gives a level
// with no questions and no examples. Inside this method, pairs is the parameter and hides the
// helper function of that name.
ConversationLevelData ConversationLevelsProvider::_createBasicLevel(int knowledgePointNumber, const QString &name, int icon,
                                                        quint32 color, const QList<ConversationPair> &pairs) const
{
    // Holds the answers of the whole table, the pool from which each question takes its wrong
    // options.
    QStringList answers;
    for (const ConversationPair &pair : pairs)
        answers.append(pair.a);

    // Examples: the quoted phrases of the first pairs that have one, up to six.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    // The order of the table decides what is shown: with the texts made by the pairs helper, the
    // first six rows become the examples. In level 24 these are Автобус to Куда вы едете?, and the
    // other fourteen rows appear only as questions.
    QList<ExampleModel> examples;
    for (const ConversationPair &pair : pairs) {
        if (examples.size() >= 6)
            break;
        // Captures the text between the first two double quotes, without the quotes. Empty quotes
        // do not match, because at least one character is required.
        const auto match = quoted.match(pair.q);
        if (match.hasMatch())
            examples.append(example(match.captured(1), pair.a));
    }
    // Reached when no question holds a quoted phrase, so that the knowledge point still gets up to
    // four examples.
    if (examples.isEmpty()) {
        for (qsizetype i = 0; i < pairs.size() && examples.size() < 4; ++i) {
            // Splitting a text without a quote gives one piece, and the example is then called
            // 例句1, 例句2 and so on by its row. With a single quote mark there are two pieces, and
            // the text after the mark is used.
            const QStringList pieces = pairs.at(i).q.split(QLatin1Char('"'));
            const QString russian = pieces.size() == 1 ? QStringLiteral("例句") + QString::number(i + 1) : pieces.at(1);
            examples.append(example(russian, pairs.at(i).a));
        }
    }

    ConversationLevelData data;
    data.name = name;
    data.description = QStringLiteral("学习") + name + QStringLiteral("场景的常用表达");
    data.icon = icon;
    data.color = color;
    // The number is the level number less two, as in the written levels: level 23 passes 21 and
    // gets kp_21_1.
    data.knowledgePoints = {point(QStringLiteral("kp_%1_1").arg(knowledgePointNumber), name + QStringLiteral("常用词汇"),
                                  QStringLiteral("掌握") + name + QStringLiteral("场景中最常用的俄语词汇和短语"), examples)};

    // Gives each question its right answer and three others. With 20 different answers, 19 are
    // left in others; they are shuffled and the first three are taken.
    for (const ConversationPair &pair : pairs) {
        const QString correct = pair.a;
        QStringList options{correct};
        // Only answers equal to the right one are left out. Two rows that share some other answer
        // would both stay in the pool, so the answers of a table should all differ.
        QStringList others;
        for (const QString &answer : answers)
            if (answer != correct)
                others.append(answer);
        // With fewer than three other answers, all of them are used and fillers make up the rest.
        // A table of two pairs gives the right answer, the one other answer, then 单词 and 短语.
        if (others.size() < 3) {
            options.append(others);
            for (const QString &filler : fillerWords) {
                if (options.size() >= 4)
                    break;
                // Keeps a filler out when it is already an option, for example when the right
                // answer itself is 单词.
                if (!options.contains(filler))
                    options.append(filler);
            }
        } else {
            // Shuffling before the cut makes the choice of the three random; otherwise each
            // question would get the first answers of the table.
            questShuffle(others, m_random);
            options.append(others.mid(0, 3));
        }
        // The right answer was put in first, so it has to be mixed in with the others here.
        // correct still holds its text for the question below.
        questShuffle(options, m_random);
        data.questions.append({pair.q, options, correct});
    }
    return data;
}

// Links each number to its builder. The builders run anew on each call, and those of 23 to 32 draw
// from the random source.
ConversationLevelData ConversationLevelsProvider::_getLevelData(int level) const
{
    switch (level) {
    case 18: return _getLevel18();
    case 19: return _getLevel19();
    case 20: return _getLevel20();
    case 21: return _getLevel21();
    case 22: return _getLevel22();
    case 23: return _getLevel23();
    case 24: return _getLevel24();
    case 25: return _getLevel25();
    case 26: return _getLevel26();
    case 27: return _getLevel27();
    case 28: return _getLevel28();
    case 29: return _getLevel29();
    case 30: return _getLevel30();
    case 31: return _getLevel31();
    case 32: return _getLevel32();
    default: throw QuestUnknownLevel(level);
    }
}

// The first option in each row is the right answer, so rows may be moved freely but the first
// option may not. meaning asks for the Chinese of a phrase; written takes the full question text,
// here also for questions whose options are Russian.
ConversationLevelData ConversationLevelsProvider::_getLevel18() const
{
    // Built on the first call and kept, while the questions below are built on every call. The
    // other written levels do the same.
    static const QList<KnowledgePointModel> points{point(
        "kp_16_1", "基本信息", "介绍姓名、年龄、职业",
        {example("Меня зовут...", "我叫..."), example("Мне 20 лет", "我20岁"), example("Я студент", "我是学生"),
         example("Я из Китая", "我来自中国")})};
    // The values fill LevelData by position: name, description, icon, colour, knowledge points,
    // questions. Reordering the fields of the struct would break these lists.
    return {"自我介绍", "学习如何用俄语介绍自己", 0xE0C8, questLevelColor("conversation18"), points,
            {
                meaning("Меня зовут...", {"我叫...", "你叫...", "他叫...", "我是..."}),
                written("如何用俄语问\"您叫什么名字？\"", {"Как вас зовут?", "Кто вы?", "Где вы?", "Что вы?"}),
                meaning("Мне 20 лет", {"我20岁", "我有20个朋友", "我来了20年", "他20岁"}),
                meaning("Я из Китая", {"我来自中国", "我要去中国", "我在中国工作", "我喜欢中国"}),
                written("如何用俄语问\"您多大了？\"", {"Сколько вам лет?", "Как вас зовут?", "Кто вы?", "Откуда вы?"}),
                meaning("Кто вы по профессии?", {"您是做什么工作的？", "您是哪国人？", "您叫什么名字？", "您住在哪里？"}),
                meaning("Откуда вы?", {"您从哪里来？", "您要去哪里？", "您在哪里？", "您什么时候来的？"}),
                written("\"Я студентка\"表示说话者是？", {"女学生", "男学生", "老师", "医生"}),
                meaning("Очень приятно", {"很高兴（认识您）", "非常抱歉", "非常感谢", "很遗憾"}),
                meaning("Я работаю в компании", {"我在公司工作", "我在学校学习", "我想去公司", "我开了一家公司"}),
                written("\"Рад познакомиться\"的意思是？", {"很高兴认识你", "再见", "谢谢", "对不起"}),
                meaning("Я учусь в университете", {"我在大学读书", "我在大学工作", "我想上大学", "我在中学读书"}),
                meaning("Позвольте представиться", {"请允许我自我介绍", "请允许我离开", "请您介绍一下自己", "让我想一想"}),
                meaning("Я увлекаюсь спортом", {"我热爱运动", "我讨厌运动", "我是运动员", "我在看比赛"}),
                meaning("Где вы живёте?", {"您住在哪里？", "您在哪里工作？", "您从哪里来？", "您要去哪里？"}),
                meaning("Сколько вам лет?", {"您多大了？", "您有多少钱？", "您来了多久？", "您几点来？"}),
                meaning("Чем вы занимаетесь?", {"您是做什么的？", "您在吃什么？", "您在想什么？", "您喜欢什么？"}),
                meaning("Где вы родились?", {"您出生在哪里？", "您住在哪里？", "您在哪里上学？", "您什么时候出生的？"}),
                meaning("У вас есть семья?", {"您有家庭吗？", "您有朋友吗？", "您的家在哪里？", "您想家吗？"}),
                meaning("Вы женаты?", {"您结婚了吗？", "您累了吗？", "您饿了吗？", "您离婚了吗？"}),
            }};
}

// Some questions use written because their wording differs from the fixed pattern of meaning, such
// as the one that asks for the tone of Не могли бы вы...?
ConversationLevelData ConversationLevelsProvider::_getLevel19() const
{
    static const QList<KnowledgePointModel> points{point(
        "kp_17_1", "询问近况", "问候和询问对方情况",
        {example("Как дела?", "怎么样？（近况如何）"), example("Хорошо, спасибо", "很好，谢谢"), example("Неплохо", "还不错"),
         example("А у вас?", "您呢？")})};
    return {"日常对话", "学习常用的日常交流用语", 0xE153, questLevelColor("conversation19"), points,
            {
                meaning("Как дела?", {"最近怎么样？", "你叫什么名字？", "你在哪里？", "你几岁了？"}),
                written("如何用俄语说\"还不错\"？", {"Неплохо", "Плохо", "Отлично", "Ужасно"}),
                meaning("А у вас?", {"您呢？", "您在哪儿？", "您是谁？", "您去吗？"}),
                meaning("Можно...?", {"可以...吗？", "必须...吗？", "应该...吗？", "想要...吗？"}),
                meaning("Помогите, пожалуйста", {"请帮帮我", "请原谅我", "请等一下", "请坐"}),
                meaning("Конечно", {"当然", "也许", "从不", "不行"}),
                written("\"Не могли бы вы...?\"是什么语气？", {"礼貌请求", "命令", "质问", "抱怨"}),
                written("回答\"Как дела?\"时，如何说\"很好\"？", {"Хорошо", "Плохо", "Так себе", "Ужасно"}),
                meaning("Всё в порядке", {"一切正常", "一切都完了", "全部都在这里", "一切都很糟"}),
                meaning("Как погода?", {"天气怎么样？", "现在几点？", "今天星期几？", "你感觉怎么样？"}),
                meaning("До встречи", {"回头见", "欢迎光临", "初次见面", "好久不见"}),
                written("\"Пока\"是什么意思？", {"再见（非正式）", "你好", "谢谢", "对不起"}),
                meaning("Давно не виделись", {"好久不见", "回头见", "初次见面", "经常见面"}),
                meaning("Как жизнь?", {"生活怎么样？", "你多大了？", "你住在哪里？", "工作忙吗？"}),
                meaning("Ничего особенного", {"没什么特别的", "没关系", "非常特别", "什么都不知道"}),
                meaning("Как настроение?", {"心情怎么样？", "天气怎么样？", "身体怎么样？", "工作怎么样？"}),
                meaning("Отлично", {"好极了", "很糟糕", "一般般", "不太好"}),
                meaning("Так себе", {"马马虎虎", "好极了", "非常糟糕", "非常开心"}),
                meaning("Что нового?", {"有什么新鲜事？", "这是什么？", "什么时候？", "有什么问题？"}),
                meaning("Ничего нового", {"没什么新鲜事", "有很多新闻", "一切都变了", "什么都没有丢"}),
            }};
}

// Opposites serve as each other's wrong options: 这很便宜 is wrong for Это дорого and right for Это
// дёшево. A changed translation may therefore have to be changed in several rows.
ConversationLevelData ConversationLevelsProvider::_getLevel20() const
{
    static const QList<KnowledgePointModel> points{point(
        "kp_18_1", "询问价格", "购物时询问商品价格",
        {example("Сколько стоит?", "多少钱？"), example("Это дорого", "这很贵"), example("Это дёшево", "这很便宜"),
         example("У вас есть...?", "您有...吗？")})};
    return {"购物场景", "学习购物时的常用对话", 0xE59C, questLevelColor("conversation20"), points,
            {
                meaning("Сколько стоит?", {"多少钱？", "几点了？", "有多少个？", "有多远？"}),
                meaning("Это дорого", {"这很贵", "这很便宜", "这很好", "这很远"}),
                meaning("У вас есть...?", {"您有...吗？", "您要...吗？", "您是...吗？", "您在...吗？"}),
                meaning("Я хочу купить...", {"我想买...", "我想卖...", "我已经买了...", "我想看..."}),
                meaning("Я возьму это", {"我要这个", "我不要这个", "我看看这个", "我退掉这个"}),
                meaning("Сколько с меня?", {"我要付多少钱？", "从我这里多少？", "我有多少？", "给我多少？"}),
                meaning("Это дёшево", {"这很便宜", "这很贵", "这很新", "这很小"}),
                meaning("Дайте, пожалуйста", {"请给我", "请拿走", "请等一下", "请说一下"}),
                meaning("Можно посмотреть?", {"可以看看吗？", "可以试穿吗？", "可以买吗？", "可以便宜点吗？"}),
                meaning("Есть скидка?", {"有折扣吗？", "有发票吗？", "有现货吗？", "有包装袋吗？"}),
                meaning("Платить картой", {"刷卡付款", "付现金", "用手机付款", "分期付款"}),
                meaning("Где касса?", {"收银台在哪里？", "试衣间在哪里？", "出口在哪里？", "洗手间在哪里？"}),
                meaning("Размер", {"尺码", "颜色", "价格", "款式"}),
                meaning("Примерить", {"试穿", "购买", "退货", "包装"}),
                meaning("Где примерочная?", {"试衣间在哪里？", "收银台在哪里？", "电梯在哪里？", "出口在哪里？"}),
                meaning("Это подходит", {"这个合适", "这个太贵", "这个太小", "这个不合适"}),
                meaning("Слишком дорого", {"太贵了", "太便宜了", "太大了", "太远了"}),
                meaning("Можно обменять?", {"可以换吗？", "可以退款吗？", "可以试吗？", "可以包起来吗？"}),
                meaning("Чек, пожалуйста", {"请给我收据", "请给我菜单", "请给我袋子", "请给我找零"}),
                meaning("Это в продаже", {"这个有售", "这个卖完了", "这个不卖", "这个是赠品"}),
            }};
}

// In Метров двести the number follows the noun, which in Russian makes it approximate. The right
// option therefore says 大约200米, and the 大约 should stay.
ConversationLevelData ConversationLevelsProvider::_getLevel21() const
{
    static const QList<KnowledgePointModel> points{point(
        "kp_19_1", "问路表达", "如何礼貌地询问路线",
        {example("Где находится...?", "...在哪里？"), example("Как пройти к...?", "怎么去...？"),
         example("Извините, подскажите...", "对不起，请问..."), example("Это далеко?", "远吗？")})};
    return {"问路指路", "学习如何问路和指路", 0xE248, questLevelColor("conversation21"), points,
            {
                meaning("Где находится...?", {"...在哪里？", "...远吗？", "...几点开门？", "...多少钱？"}),
                meaning("Как пройти к...?", {"怎么去...？", "...叫什么名字？", "...什么时候开门？", "您从...来吗？"}),
                meaning("Это далеко?", {"远吗？", "近吗？", "贵吗？", "难吗？"}),
                meaning("Идите прямо", {"直走", "向左转", "向右转", "往回走"}),
                meaning("Поверните налево", {"向左转", "向右转", "直走", "掉头"}),
                meaning("Поверните направо", {"向右转", "向左转", "直走", "停下"}),
                meaning("Рядом", {"在旁边；附近", "对面", "很远", "拐角处"}),
                meaning("Напротив", {"对面", "旁边", "后面", "楼上"}),
                meaning("Через дорогу", {"马路对面", "沿着马路", "在路中间", "马路尽头"}),
                meaning("На углу", {"在拐角处", "在中间", "在对面", "在尽头"}),
                meaning("Далеко отсюда", {"离这儿很远", "离这儿很近", "就在这里", "在楼上"}),
                meaning("Близко", {"很近", "很远", "很高", "很快"}),
                meaning("За углом", {"在拐角后面", "在路中间", "在马路对面", "在大楼里面"}),
                meaning("Идти пешком", {"步行", "坐车", "骑车", "坐地铁"}),
                meaning("Сколько времени идти?", {"要走多长时间？", "现在几点？", "要走多远？", "什么时候出发？"}),
                meaning("Переходите улицу", {"过马路", "沿街走", "离开这条街", "在街上等"}),
                meaning("Первый поворот", {"第一个转弯处", "最后一个转弯处", "第一个红绿灯", "第一站"}),
                meaning("Метров двести", {"大约200米", "大约100米", "很远", "很近"}),
                meaning("Вон там", {"就在那边", "就在这里", "在楼下", "在后面"}),
                meaning("Не могу найти", {"我找不到", "我找到了", "我不想找", "我知道在哪"}),
            }};
}

// Сколько с меня? is asked here from Chinese to Russian, while level 20 asks it the other way
// round.
ConversationLevelData ConversationLevelsProvider::_getLevel22() const
{
    static const QList<KnowledgePointModel> points{point(
        "kp_20_1", "点餐用语", "在餐厅点餐的基本表达",
        {example("Меню, пожалуйста", "请给我菜单"), example("Я хочу заказать...", "我想点..."),
         example("Что вы посоветуете?", "您推荐什么？"), example("Принесите, пожалуйста", "请给我拿来")})};
    return {"餐厅点餐", "学习在餐厅用餐的常用对话", 0xE532, questLevelColor("conversation22"), points,
            {
                meaning("Меню, пожалуйста", {"请给我菜单", "请结账", "请给我水", "请上菜"}),
                meaning("Я хочу заказать...", {"我想点...", "我想退...", "我吃完了...", "我已经点了..."}),
                meaning("Что вы посоветуете?", {"您推荐什么？", "您吃什么？", "您想喝什么？", "您点了什么？"}),
                meaning("Счёт, пожалуйста", {"请结账", "请给我菜单", "请再来一份", "请给我叉子"}),
                meaning("Можно картой?", {"可以刷卡吗？", "可以付现金吗？", "可以打包吗？", "可以坐这里吗？"}),
                meaning("Было очень вкусно", {"非常好吃", "非常难吃", "非常便宜", "非常辣"}),
                meaning("Принесите, пожалуйста", {"请给我拿来", "请拿走", "请等一下", "请坐"}),
                written("在餐厅问\"我要付多少？\"怎么说？", {"Сколько с меня?", "Сколько времени?", "Сколько человек?", "Сколько лет?"}),
                meaning("Столик на двоих", {"两人桌", "四人桌", "靠窗的桌子", "一个人"}),
                meaning("Приятного аппетита", {"祝您胃口好", "谢谢款待", "干杯", "我吃饱了"}),
                meaning("Чай или кофе?", {"茶还是咖啡？", "果汁还是水？", "热的还是冷的？", "要不要糖？"}),
                meaning("С собой или здесь?", {"外带还是堂食？", "大份还是小份？", "热的还是冷的？", "甜的还是咸的？"}),
                meaning("Без сахара", {"不加糖", "多加糖", "不加盐", "加牛奶"}),
                meaning("Горячий или холодный?", {"热的还是冷的？", "大的还是小的？", "甜的还是咸的？", "茶还是咖啡？"}),
                meaning("Заказ готов", {"您点的餐好了", "您点的餐还没好", "订单取消了", "请稍等"}),
                meaning("Острое или нет?", {"要辣的还是不辣的？", "要咸的还是淡的？", "要热的还是冷的？", "要甜的还是酸的？"}),
                meaning("Без соли", {"不加盐", "不加糖", "多加盐", "不要辣"}),
                meaning("Порция большая", {"份量很大", "份量很小", "价格很高", "菜很辣"}),
                meaning("Можно добавку?", {"可以再加一份吗？", "可以打包吗？", "可以换一份吗？", "可以结账吗？"}),
                meaning("Я наелся", {"我吃饱了", "我饿了", "我还想吃", "我渴了"}),
            }};
}

// First of the levels made from a table. A row needs only the phrase and its answer; quotes,
// question text and wrong options are added by pairs and _createBasicLevel.
ConversationLevelData ConversationLevelsProvider::_getLevel23() const
{
    return _createBasicLevel(21, QStringLiteral("住宿与酒店"), 0xE322, questLevelColor("conversation23"), pairs({
        {"Бронирование", "预订"}, {"Свободный номер", "空房间"}, {"Паспорт, пожалуйста", "请出示护照"},
        {"На сколько ночей?", "住几晚？"}, {"Завтрак включён?", "含早餐吗？"}, {"Ключ от номера", "房间钥匙"},
        {"Пароль от Wi-Fi", "Wi-Fi密码"}, {"Время выезда", "退房时间"}, {"Кондиционер", "空调"}, {"Лифт", "电梯"},
        {"Регистрация", "登记入住"}, {"Оставить багаж", "寄存行李"}, {"Номер на двоих", "双人间"},
        {"Горничная", "客房服务员"}, {"Постельное бельё", "床上用品"}, {"Душ не работает", "淋浴坏了"},
        {"Можно другой номер?", "可以换个房间吗？"}, {"Вид из окна", "窗外的景色"}, {"Продлить проживание", "延长入住"},
        {"Разбудить утром", "早上叫醒"},
    }));
}

// An answer with two senses, such as 登机；上车, is one string and is shown and compared as a whole.
ConversationLevelData ConversationLevelsProvider::_getLevel24() const
{
    return _createBasicLevel(22, QStringLiteral("交通出行"), 0xE1D7, questLevelColor("conversation24"), pairs({
        {"Автобус", "公共汽车"}, {"Метро", "地铁"}, {"Такси", "出租车"}, {"Билет", "票"}, {"Остановка", "公交站"},
        {"Куда вы едете?", "您去哪里？"}, {"На этой остановке", "在这一站"}, {"Следующая станция", "下一站"},
        {"Аэропорт", "机场"}, {"Вокзал", "火车站"}, {"Расписание", "时刻表"}, {"Опоздать", "迟到"},
        {"Пересадка", "换乘"}, {"Поезд", "火车"}, {"Платформа", "站台"}, {"Отправление", "出发"},
        {"Прибытие", "到达"}, {"Задержка", "延误"}, {"Посадка", "登机；上车"}, {"Багажная полка", "行李架"},
    }));
}

// Болит and У меня болит голова have the answers 疼 and 我头疼. They count as different because whole
// strings are compared, so one can be a wrong option for the other.
ConversationLevelData ConversationLevelsProvider::_getLevel25() const
{
    return _createBasicLevel(23, QStringLiteral("医院看病"), 0xE396, questLevelColor("conversation25"), pairs({
        {"Врач", "医生"}, {"Болит", "疼"}, {"Температура", "体温；发烧"}, {"Лекарство", "药"}, {"Рецепт", "处方"},
        {"У меня болит голова", "我头疼"}, {"Аптека", "药店"}, {"Скорая помощь", "救护车"}, {"Простуда", "感冒"},
        {"Горло", "喉咙"}, {"Кашель", "咳嗽"}, {"Анализ", "化验"}, {"Больница", "医院"}, {"Медсестра", "护士"},
        {"Укол", "打针"}, {"Тошнит", "恶心"}, {"Операция", "手术"}, {"Вызвать врача", "叫医生"},
        {"Страховка", "保险"}, {"Прививка", "接种疫苗"},
    }));
}

// Счёт means an account here, while level 22 uses it for the bill. The two do not clash, since
// wrong options come from the level's own table.
ConversationLevelData ConversationLevelsProvider::_getLevel26() const
{
    return _createBasicLevel(24, QStringLiteral("邮局与银行"), 0xE040, questLevelColor("conversation26"), pairs({
        {"Почта", "邮局"}, {"Банк", "银行"}, {"Отправить письмо", "寄信"}, {"Посылка", "包裹"}, {"Марка", "邮票"},
        {"Счёт", "账户"}, {"Снять деньги", "取钱"}, {"Банкомат", "ATM机"}, {"Перевод", "转账"},
        {"Обменять валюту", "兑换外币"}, {"Комиссия", "手续费"}, {"Открыть счёт", "开户"}, {"Подпись", "签名"},
        {"Наличные", "现金"}, {"Кредитная карта", "信用卡"}, {"Валюта", "外币"}, {"Курс", "汇率"},
        {"Заказное письмо", "挂号信"}, {"Положить деньги", "存钱"}, {"Доллар", "美元"},
    }));
}

// Можно...? is answered as asking for someone on the phone, unlike the general 可以...吗？ of level
// 19.
ConversationLevelData ConversationLevelsProvider::_getLevel27() const
{
    return _createBasicLevel(25, QStringLiteral("电话交流"), 0xE4A2, questLevelColor("conversation27"), pairs({
        {"Алло", "喂（接电话）"}, {"Кто говорит?", "请问是哪位？"}, {"Можно...?", "可以找...吗？"},
        {"Перезвонить", "回电话"}, {"Оставить сообщение", "留言"}, {"Не слышно", "听不见"}, {"Занято", "占线"},
        {"Неправильный номер", "打错号码了"}, {"Подождите", "请稍等"}, {"Связь плохая", "信号不好"},
        {"Номер телефона", "电话号码"}, {"Мобильный", "手机"}, {"Позвонить", "打电话"}, {"Трубка", "听筒"},
        {"СМС", "短信"}, {"Положить трубку", "挂电话"}, {"Набрать номер", "拨号"},
        {"Перезвоните позже", "请稍后再打来"}, {"Не отвечает", "没人接"}, {"Голосовая почта", "语音信箱"},
    }));
}

// Single words are enough as rows, because the question text around them is added by pairs.
ConversationLevelData ConversationLevelsProvider::_getLevel28() const
{
    return _createBasicLevel(26, QStringLiteral("天气与时间"), 0xE6D9, questLevelColor("conversation28"), pairs({
        {"Погода", "天气"}, {"Солнечно", "晴朗"}, {"Дождь", "雨"}, {"Снег", "雪"}, {"Холодно", "冷"},
        {"Жарко", "热"}, {"Ветер", "风"}, {"Облачно", "多云"}, {"Который час?", "几点了？"}, {"Рано", "早"},
        {"Поздно", "晚"}, {"Сегодня", "今天"}, {"Завтра", "明天"}, {"Вчера", "昨天"}, {"Тепло", "暖和"},
        {"Гроза", "雷雨"}, {"Туман", "雾"}, {"Мороз", "严寒；霜冻"}, {"Градус", "度（温度）"}, {"Прогноз", "预报"},
    }));
}

// Nouns and verbs share one table, so the wrong options for a noun such as Хобби can be verbs.
ConversationLevelData ConversationLevelsProvider::_getLevel29() const
{
    return _createBasicLevel(27, QStringLiteral("爱好与运动"), 0xE5F2, questLevelColor("conversation29"), pairs({
        {"Хобби", "爱好"}, {"Читать", "阅读"}, {"Музыка", "音乐"}, {"Спорт", "运动"}, {"Футбол", "足球"},
        {"Плавать", "游泳"}, {"Кино", "电影"}, {"Играть", "玩；演奏"}, {"Рисовать", "画画"}, {"Петь", "唱歌"},
        {"Танцевать", "跳舞"}, {"Любимый", "最喜欢的"}, {"Баскетбол", "篮球"}, {"Теннис", "网球"},
        {"Путешествовать", "旅行"}, {"Бег", "跑步"}, {"Йога", "瑜伽"}, {"Фотография", "摄影"}, {"Готовить", "做饭"},
        {"Коллекционировать", "收藏"},
    }));
}

// The table has 20 rows, and its length sets the number of questions; adding a row adds a
// question.
ConversationLevelData ConversationLevelsProvider::_getLevel30() const
{
    return _createBasicLevel(28, QStringLiteral("工作与学习"), 0xE6F2, questLevelColor("conversation30"), pairs({
        {"Работа", "工作"}, {"Учёба", "学习"}, {"Офис", "办公室"}, {"Коллега", "同事"}, {"Начальник", "上司"},
        {"Урок", "课"}, {"Экзамен", "考试"}, {"Домашнее задание", "家庭作业"}, {"Учитель", "老师"},
        {"Университет", "大学"}, {"Диплом", "毕业证书"}, {"Зарплата", "工资"}, {"Профессия", "职业"},
        {"Компьютер", "电脑"}, {"Собрание", "会议"}, {"Проект", "项目"}, {"Отчёт", "报告"}, {"Библиотека", "图书馆"},
        {"Лаборатория", "实验室"}, {"Стажировка", "实习"},
    }));
}

// Друг and Подруга have the separate answers 朋友（男） and 女性朋友. If both were 朋友, the question on Муж
// could offer the same option twice.
ConversationLevelData ConversationLevelsProvider::_getLevel31() const
{
    return _createBasicLevel(29, QStringLiteral("家庭与朋友"), 0xE257, questLevelColor("conversation31"), pairs({
        {"Семья", "家庭"}, {"Родители", "父母"}, {"Дети", "孩子们"}, {"Друг", "朋友（男）"}, {"Подруга", "女性朋友"},
        {"Муж", "丈夫"}, {"Жена", "妻子"}, {"Бабушка", "奶奶；外婆"}, {"Дедушка", "爷爷；外公"},
        {"Родственник", "亲戚"}, {"Собираться вместе", "聚在一起"}, {"Помогать друг другу", "互相帮助"},
        {"Тётя", "阿姨；姑姑"}, {"Дядя", "叔叔；舅舅"}, {"Внук", "孙子；外孙"}, {"Внучка", "孙女；外孙女"},
        {"Брат", "兄弟"}, {"Сестра", "姐妹"}, {"Племянник", "侄子；外甥"}, {"Двоюродный брат", "堂兄弟；表兄弟"},
    }));
}

// Whole sentences and single words are mixed here, and both go through the same steps. Punctuation
// such as the comma in Повторите, пожалуйста stays in the question and in the example.
ConversationLevelData ConversationLevelsProvider::_getLevel32() const
{
    return _createBasicLevel(30, QStringLiteral("综合应用"), 0xE5F9, questLevelColor("conversation32"), pairs({
        {"Понимать", "理解"}, {"Объяснить", "解释"}, {"Повторите, пожалуйста", "请再说一遍"},
        {"Я не понимаю", "我不明白"}, {"Помедленнее", "慢一点"}, {"Как по-русски...?", "用俄语怎么说...？"},
        {"Что это значит?", "这是什么意思？"}, {"Вы говорите по-английски?", "您会说英语吗？"},
        {"Я учу русский язык", "我在学俄语"}, {"Очень интересно", "非常有趣"}, {"Спасибо за помощь", "谢谢您的帮助"},
        {"Всего хорошего", "再见，祝您一切都好"}, {"Удачи", "祝你好运"}, {"Будьте здоровы", "保重"},
        {"С удовольствием", "很乐意"}, {"Конечно", "当然"}, {"Возможно", "也许"}, {"К сожалению", "很遗憾"},
        {"На самом деле", "实际上"}, {"В любом случае", "无论如何"},
    }));
}
