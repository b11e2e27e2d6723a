#pragma once

// How each list of the advanced bank, the second advanced bank and the extended bank is written, in
// the shape of the supplementary sets: ids, topic id, the kind of task and the right option at each
// position, the true/false questions, the stock options that speak of the others and where they
// stand, and the questions that stand word for word.

#include "supplement_set_shapes.h"

#include <vector>

namespace advanced {

using supplement::Named;
using supplement::SetShape;

// clang-format off
inline const std::vector<SetShape> &advancedShapes()
{
    static const std::vector<SetShape> shapes = {
    {.key = "action_verbs", .count = 10, .blocks = {{1, 10, "action", "action_verbs", 1}}, .twoOptionPositions = {3, 7},
     .kinds = "CFJT CFJC TC",
     .quoted = {{"action_3", "判断：Не бегайте по коридору!（正确/错误）", {"正确", "错误"}, 0, "否定命令式结构为не + 命令式，形式正确。"}},
     .answers = "1202 1313 02"},
    {.key = "tenses", .count = 30, .blocks = {{1, 30, "tense", "tenses", 1}}, .twoOptionPositions = {4, 8, 12, 16, 20, 24, 28},
     .kinds = "OFOP CFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TF",
     .named = {{1, 2, "两者都可", Named::wrong}},
     .quoted = {{"tense_1", "现在时只能用于哪种体？", {"完成体", "未完成体", "两者都可", "都不可"}, 1, "俄语现在时只用于未完成体。"}},
     .answers = "1201 2101 3200 1331 3101 2200 3100 11"},
    {.key = "verbs_of_motion", .count = 30, .blocks = {{1, 30, "motion_verb", "verbs_of_motion", 1}}, .twoOptionPositions = {4, 9, 14, 19, 23, 27},
     .kinds = "CCFJ CTFC JCTF CJCT FCJT FCJT FCJT FC",
     .quoted = {{"motion_verb_12", "填空：Он _____ машину очень хорошо. (指开车的本领)", {"ведёт", "водит", "несёт", "носит"}, 1, "表示驾驶能力，用不定向动词водить。"}},
     .answers = "0101 2321 0021 3103 0303 1213 0101 22"},
    {.key = "prepositions", .count = 30, .blocks = {{1, 30, "prep", "prepositions", 1}}, .twoOptionPositions = {4, 8, 12, 16, 20, 24, 28},
     .kinds = "CFOP CFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TF",
     .quoted = {{"prep_2", "填空：Они живут _____ Москве.", {"в", "на", "к", "о"}, 0, "城市一般用前置词 в + 前置格：в Москве。"}},
     .answers = "1011 0231 0220 3201 1330 1111 0230 33"},
    {.key = "numerals", .count = 30, .blocks = {{1, 30, "numeral", "numerals", 1}}, .twoOptionPositions = {4, 8, 12, 16, 20, 24, 28},
     .kinds = "OFOP CFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TF",
     .quoted = {{"numeral_22", "填空：Он работает с _____ (пять) студентами.", {"пять", "пяти", "пятью", "шесть"}, 2, "工具格：с пятью студентами。"}},
     .answers = "1311 2301 0210 0300 3211 1200 0130 22"},
    {.key = "pronouns", .count = 30, .blocks = {{1, 30, "pronoun", "pronouns", 1}}, .twoOptionPositions = {4, 8, 12, 16, 20, 24, 28},
     .kinds = "CFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TF",
     .quoted = {{"pronoun_19", "选择：Она покупает _____ (自己) платье.", {"себя", "себе", "собой", "её"}, 1, "反身代词与格：себе。"}},
     .answers = "2301 1001 2130 3020 2311 3130 1010 20"},
    {.key = "adjective_agreement", .count = 30, .blocks = {{1, 30, "adj_agree", "adjective_agreement", 1}}, .twoOptionPositions = {4, 8, 12, 16, 20, 24, 28},
     .kinds = "OFCP CFCJ TFCJ TFCJ TFCJ TFCJ TFCJ TF",
     .quoted = {{"adj_agree_5", "选择与前置格一致的形容词形式：в _____ городе", {"красивый", "красивом", "красивого", "красивому"}, 1, "前置格阳性：в красивом городе。"}},
     .answers = "0311 1230 2211 0311 3020 2130 0130 20"},
    {.key = "verb_aspects", .count = 30, .blocks = {{1, 30, "verb_aspect", "verb_aspects", 1}}, .twoOptionPositions = {4, 8, 13, 17, 21, 25, 29},
     .kinds = "OOFJ CTFJ CTFC JTFC JTFC JTFC JTFC JT",
     .quoted = {{"verb_aspect_21", "判断：Я прочитал книгу. 强调动作的结果。", {"正确", "错误"}, 0, "完成体过去时强调动作的结果，正确。"}},
     .answers = "0011 1330 2132 1232 1102 0013 0301 01"},
    {.key = "noun_cases", .count = 30, .blocks = {{1, 30, "noun_case", "noun_cases", 1}}, .twoOptionPositions = {4, 9, 13, 17, 21, 25, 29},
     .kinds = "CFCP OFCT JFCT JFCT JFCT JFCT JFCT JF",
     .quoted = {{"noun_case_4", "判断正误：Я интересуюсь историю.", {"正确", "错误"}, 1, "интересоваться 支配工具格，应为 историей。"}},
     .answers = "2331 2100 0120 1120 0133 0123 1213 00"},
    {.key = "lexical_grammar", .count = 30, .blocks = {{1, 30, "lexical", "lexical_grammar", 1}}, .twoOptionPositions = {7, 11, 16, 21, 26},
     .kinds = "OOOO FCJT FCJC TFCJ CTFC JCTF CJCT FC",
     .named = {{8, 3, "B和C都对", Named::right}, {23, 3, "B和C都对", Named::right}, {30, 3, "都对", Named::right}},
     .quoted = {{"lexical_3", "纠正错误：Он похож на своего отца.", {"正确", "应该是похож с отцом", "应该是похож отца", "应该是похож к отцу"}, 0, "похож на кого-что是正确的搭配。"}},
     .answers = "1202 0213 1102 1010 0300 1133 3122 23"},
    {.key = "mood_modality", .count = 30, .blocks = {{1, 30, "mood", "mood_modality", 1}}, .twoOptionPositions = {5, 10, 15, 20, 25, 30},
     .kinds = "OOFO JCTF CJCT FCJC TFCJ CTFC JCTF CJ",
     .named = {{11, 3, "A和C都对", Named::wrong}, {12, 3, "A和B都对", Named::right}, {21, 3, "A和B都对", Named::right},
               {27, 3, "都对", Named::right}},
     .quoted = {{"mood_22", "翻译：请把窗户关上。（礼貌地）",
                 {"Закрой окно.", "Закройте, пожалуйста, окно.", "Закрывать окно.", "Закрываете, пожалуйста, окно."}, 1, nullptr},
                {"mood_24", "选择：Вы _____ говорить по-русски?", {"можете", "можно", "может", "могу"}, 0, "与主语вы一致用можете。"}},
     .answers = "1221 1203 3003 1000 2221 3100 0331 11"},
    {.key = "complex_sentences", .count = 30, .blocks = {{1, 30, "complex", "complex_sentences", 1}}, .twoOptionPositions = {2, 6, 11, 16, 21, 26},
     .kinds = "CPTC FJCT FCJC TFCJ CTFC JCTF CJCT FC",
     .named = {{18, 3, "A和C都对", Named::right}},
     .quoted = {{"complex_18", "翻译：他住的城市很美丽。", {"Город, в котором он живёт, очень красивый.", "Город, который он живёт, очень красивый.", "Город, где он живёт, очень красивый.", "A和C都对"}, 3, "地点从句可以用где或в котором。"}},
     .answers = "3112 1003 1210 1000 2310 0232 0121 32"},
    {.key = "comprehensive", .count = 5, .blocks = {{1, 5, "comp", "comprehensive", 1}},
     .kinds = "COCT C",
     .quoted = {{"comp_1", "选择语法正确的句子：", {"Я читаю книгу, которая очень интересная.", "Я читаю книгу, которую очень интересная.", "Я читаю книгу, что очень интересная.", "Я читаю книгу, где очень интересная."}, 0, "которая在从句中作主语，用主格形式。"},
                {"comp_2", "完成句子：Если бы у меня _____ время, я бы _____ в театр.", {"есть / иду", "было / пошёл", "будет / пойду", "было / пойду"}, 1, "虚拟条件句：если бы + 过去时，主句用бы + 过去时。"},
                {"comp_3", "选择正确的数词搭配：", {"двадцать один студент", "двадцать одна студент", "двадцать один студента", "двадцать один студенты"}, 0, "复合数词以1结尾时，名词用单数主格。"},
                {"comp_4", "翻译：这是我昨天买的书。", {"Это книга, которую я купил вчера.", "Это книга, что я купил вчера.", "Это книга, которая я купил вчера.", "Это книга, где я купил вчера."}, 0, "которую在从句中作宾语，用宾格形式。"},
                {"comp_5", "选择正确的被动语态形式：", {"Дом построен рабочие.", "Дом строят рабочие.", "Дом построен рабочими.", "Дом строил рабочими."}, 2, "被动语态：被动分词 + 施事者用工具格。"}},
     .answers = "0100 2"},
    };
    return shapes;
}

inline const std::vector<SetShape> &part2Shapes()
{
    static const std::vector<SetShape> shapes = {
    {.key = "particles", .count = 10, .blocks = {{1, 10, "particles", "particles", 1}}, .twoOptionPositions = {3, 8},
     .kinds = "CFJC TFCJ CT",
     .quoted = {{"particles_6", "填空：Знаешь _____ ты этот город?", {"ли", "разве", "неужели", "же"}, 0, "构成一般疑问句，放在谓语后，用ли。"}},
     .answers = "1312 2020 00"},
    {.key = "impersonal_sentences", .count = 10, .blocks = {{1, 10, "impersonal", "impersonal_sentences", 1}}, .twoOptionPositions = {3, 8},
     .kinds = "CFJC TFCJ CT",
     .quoted = {{"impersonal_10", "翻译：很有趣。", {"Это интересно.", "Это интересный.", "Это интересная.", "Это интересное."}, 0, "无人称句/主语是это时，谓语用副词/短尾中性形式интересно。"}},
     .answers = "0001 3310 20"},
    {.key = "motion_verbs", .count = 15, .blocks = {{1, 15, "motion", "motion_verbs", 1}}, .twoOptionPositions = {4, 9, 14},
     .kinds = "CCFJ CTFC JCTF CJC",
     .quoted = {{"motion_1", "选择正确的动词：Я каждый день _____ в школу.", {"иду", "хожу", "пошёл", "пойти"}, 1, "表示经常性的往返运动，用不定向动词ходить (хожу)。"},
                {"motion_9", "判断：Мы часто ездим на море. (我们经常去海边)", {"正确", "错误"}, 0, "经常性的往返运动，用不定向动词ездить。"}},
     .answers = "1001 2123 0103 011"},
    };
    return shapes;
}

inline const std::vector<SetShape> &extendedShapes()
{
    static const std::vector<SetShape> shapes = {
    {.key = "emphasis_focus", .count = 6, .blocks = {{1, 6, "emphasis", "emphasis_focus", 1}},
     .kinds = "OCOO OO",
     .quoted = {{"emphasis_3", "反问句：_____ ты не знаешь?", {"Что", "Разве", "Где", "Когда"}, 1, "反问用разве表示惊讶。"}},
     .answers = "1111 21"},
    {.key = "hypothetical_wishes", .count = 6, .blocks = {{1, 6, "hypo", "hypothetical_wishes", 1}}, .twoOptionPositions = {4},
     .kinds = "OCOP FO",
     .quoted = {{"hypo_5", "填空：_____ я был богатым!", {"Если", "Если бы", "Когда", "Что"}, 1, "表达愿望用если бы。"}},
     .answers = "1110 11"},
    {.key = "reported_speech", .count = 6, .blocks = {{1, 6, "reported", "reported_speech", 1}}, .twoOptionPositions = {4},
     .kinds = "OCOP FO",
     .quoted = {{"reported_4", "判断正误：Он спросил, приду ли я завтра.", {"正确", "错误"}, 0, "一般疑问句间接引语用ли，语法正确。"}},
     .answers = "2110 01"},
    {.key = "impersonal_sentences", .count = 6, .blocks = {{1, 6, "impersonal", "impersonal_sentences", 1}}, .twoOptionPositions = {4},
     .kinds = "CTCP FC",
     .quoted = {{"impersonal_2", "翻译：这里不能停车。", {"Здесь не можно парковаться.", "Здесь нельзя парковаться.", "Здесь не надо парковаться.", "Здесь не стоит парковаться."}, 1, "禁止用нельзя表示。"}},
     .answers = "1120 01"},
    {.key = "numerals", .count = 6, .blocks = {{1, 6, "num_ext", "numerals", 1}}, .twoOptionPositions = {4},
     .kinds = "OFOP CF",
     .quoted = {{"num_ext_1", "“21张票”正确表达是？", {"двадцать один билет", "двадцать одного билета", "двадцать один билета", "двадцать один билетов"}, 0, "复合数词最后一个数字决定形式：1 → 主格单数。"}},
     .answers = "0331 20"},
    {.key = "adjective_agreement", .count = 6, .blocks = {{1, 6, "adj_ext", "adjective_agreement", 1}}, .twoOptionPositions = {4},
     .kinds = "CFCP CF",
     .quoted = {{"adj_ext_4", "判断正误：Девочка красивый.", {"正确", "错误"}, 1, "应为“красивая”(阴性)。"}},
     .answers = "2001 11"},
    {.key = "tenses", .count = 6, .blocks = {{1, 6, "tense_ext", "tenses", 1}}, .twoOptionPositions = {4},
     .kinds = "OFOP CF",
     .quoted = {{"tense_ext_5", "选择“我会看书(一段时间)”更自然的表达", {"Я буду читать книгу", "Я прочитаю книгу", "Я читаю книгу завтра", "Я читал книгу завтра"}, 0, "表示过程/持续用未完成体复合将来时：буду читать。"}},
     .answers = "1231 01"},
    {.key = "prepositions", .count = 6, .blocks = {{1, 6, "prep_ext", "prepositions", 1}}, .twoOptionPositions = {4},
     .kinds = "CFOP CF",
     .quoted = {{"prep_ext_6", "填空：Он вышел _____ дома в 8 утра.", {"в", "из", "с", "от"}, 1, "从…出来用 из：вышел из дома。"}},
     .answers = "1021 11"},
    {.key = "verbs_of_motion", .count = 6, .blocks = {{1, 6, "motion", "verbs_of_motion", 1}}, .twoOptionPositions = {4},
     .kinds = "CCTP FC",
     .quoted = {{"motion_2", "选择正确的运动动词：Сейчас я _____ домой.", {"иду", "хожу", "шёл", "ходил"}, 0, "表示现在正在进行的单向移动用иду。"}},
     .answers = "1011 02"},
    {.key = "noun_cases", .count = 6, .blocks = {{1, 6, "noun_case", "noun_cases", 1}}, .twoOptionPositions = {4},
     .kinds = "CFCP OF",
     .quoted = {{"noun_case_5", "在“在城市里”中，“城市”用什么格？", {"主格", "生格", "前置格", "工具格"}, 2, "表示地点常用前置词 + 前置格：в городе。"}},
     .answers = "0121 21"},
    };
    return shapes;
}
// clang-format on

} // namespace advanced
