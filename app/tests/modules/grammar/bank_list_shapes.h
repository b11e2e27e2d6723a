#pragma once

// How each forty-question list of the syntax, phonetics, style, vocabulary and other-topic banks is
// written: its topic id and id prefix, the kind of question at each position, the right option at
// each position, the questions with the two options "正确" and "错误", the stock options ("以上都…",
// "两者都…", "都不对") and where they stand, and the questions that stand word for word.
//
// Kinds and answers are either 40 letters or digits (blanks between groups of four are ignored),
// "standard" for the usual layout, or "standard except P: I, P: I" for that layout with the right
// option I (0-based) at the 1-based positions P. Stock options are written "P,P:TEXT" (TEXT one of
// the stock options, or "|"-separated alternatives), with "FT" for every four-option fill-in and
// translation position and "C9" for the nine choose positions 5, 11, 15, 19, 23, 27, 30, 34 and 38.
// A later entry for a position adds to what an earlier one gave it; "P:none" clears it.

#include <vector>

namespace banks {

struct Quoted
{
    const char *id;
    const char *question;
    std::vector<const char *> options;
    int correctAnswer;
    const char *explanation;
};

struct ListShape
{
    const char *topicId;
    const char *prefix;
    const char *kinds;
    const char *answers;
    std::vector<int> twoOption;
    const char *stock;
    std::vector<Quoted> quoted;
};

// clang-format off
inline const std::vector<ListShape> &syntaxShapes()
{
    static const std::vector<ListShape> shapes = {
    {"parenthetical_words", "parenthetical", "CJFC TCJF CTCJ FCTJ FCTJ FCTJ FCTJ FCCF JTCF JTCF",
     "1011 0000 2030 3000 1000 1101 1200 1301 0021 0001", {2, 7, 12, 16, 20, 24, 28, 33, 37},
     "11,13:以上都可以 30:以上都正确",
     {{"parenthetical_2", "判断：Он, по-моему, прав. 这句话中插入语使用正确。", {"正确", "错误"}, 0, "插入语по-моему用逗号隔开，用法正确。"}}},
    {"apposition", "apposition", "CFCT JFCT JFCJ TFCJ TFCJ TFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 0000 1020 0030 0120 0030 0130 0300 0100 0210", {3, 5, 6, 7, 9, 12, 16, 20, 24, 28, 32, 36, 40},
     "11,19,38:两者都可以 11,19,38:都不对 15,27,30:以上都正确 23:以上都可以",
     {{"apposition_34", "选择正确的同位语标点：писатель Пушкин", {"用逗号", "不用逗号", "用破折号", "用冒号"}, 1, "同位语是专有名词时，通常不用逗号。"}}},
    {"detached_attributes", "detached_attr", "standard", "standard except 5: 2, 27: 0, 34: 2, 35: 1, 38: 0",
     {1, 4, 6, 8, 12, 16, 20, 24, 28, 32, 36, 40},
     "5,34:两者都可以 5,34:都不对 11,15,19:以上都可以 23,30:以上都正确",
     {{"detached_attr_14", "填空：Он, _____, выглядел элегантно.", {"одетый в чёрный костюм", "одетого в чёрный костюм", "одетому в чёрный костюм", "одетым в чёрный костюм"}, 0, "独立定语过去被动形动词短语，用主格，用逗号隔开。"}}},
    {"detached_adverbials", "detached_adv", "standard", "standard except 4: 1, 5: 2, 31: 1, 34: 2, 35: 1, 38: 2, 39: 1",
     {1, 4, 6, 8, 9, 12, 16, 20, 24, 28, 32, 36, 40},
     "5,34,38:两者都可以 5,34,38:都不对 11,15,19,27:以上都可以 23,30:以上都正确",
     {{"detached_adv_4", "判断：独立状语通常位于句首。", {"正确", "错误"}, 1, "独立状语可以位于句首、句中或句末，不一定要在句首。"}}},
    {"direct_indirect_speech", "direct_indirect", "standard", "standard except 5: 0, 11: 0, 18: 1, 22: 1, 31: 1, 34: 0, 38: 0",
     {1, 4, 6, 8, 12, 16, 20, 24, 28, 32, 36, 40},
     "15,19:以上都可以 23,27,30:以上都正确",
     {{"direct_indirect_19", "选择正确的引述动词：", {"сказать (说)", "спросить (问)", "крикнуть (喊)", "以上都可以"}, 3, "这些都可以作为引述动词。"}}},
    {"elliptical_sentences", "elliptical", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0030 3030 0330 3033 0333 0030 3030 3300 0300 3300", {1, 4, 6, 8, 12, 14, 17, 21, 24, 26, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,33,37,18,22,35,39,5,11,23:以上都可以 16,20,27,30,34,38:以上都正确",
     {{"elliptical_26", "填空：Один — за всех, все — за одного.", {"正确", "错误"}, 0, "省略谓语动词，用破折号表示，正确。"}}},
    {"inversion", "inversion", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0030 3000 0330 3033 0033 0030 3130 3300 3300 3300", {1, 4, 6, 8, 9, 12, 14, 17, 21, 24, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,5,20,27,38:以上都可以 33,37,11,16,23,30,34:以上都正确",
     {{"inversion_13", "翻译：我买了一本有趣的书。", {"Интересную книгу я купил.", "Я купил интересную книгу.", "Я интересную книгу купил.", "以上都可以"}, 3, "倒装句或正常语序都可以，倒装句强调宾语。"}}},
    {"infinitive_sentences", "infinitive", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 3000 0030 0003 0003 0030 0030 0320 0310 0320", {2, 4, 6, 8, 9, 12, 14, 17, 18, 21, 24, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,33,37,5,23:以上都可以 11,16,20,27,30,34,38:以上都正确",
     {{"infinitive_39", "填空：Ему не спать. 表示_____。", {"命令", "建议", "不可能", "疑问"}, 2, "不定式句表示不可能，行为的主体用与格。"}}},
    {"nominative_sentences", "nominative", "CFTJ CFTJ FTCJ TFTC JFCJ TFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 3000 0030 0003 0030 0030 0030 0300 0300 0300", {2, 4, 6, 8, 9, 12, 14, 17, 20, 24, 28, 32, 36, 40},
     "3,7,10,13,15,21,25,29,33,37,35,39,5,19,27,34:以上都可以 11,16,23,30,38:以上都正确",
     {{"nominative_4", "判断：主格句的主要成分是主格名词，没有谓语。", {"正确", "错误"}, 0, "主格句的主要成分是主格名词，没有谓语，用来表示存在或描写场景。"}}},
    {"two_part_one_part_sentences", "two_one_part", "CFTJ CFTJ FTCJ TFTC JFCJ TFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 3000 0030 0003 0030 0030 0030 0300 0310 0310", {1, 2, 4, 6, 8, 9, 12, 14, 17, 20, 24, 28, 32, 36, 40},
     "3,7,10,13,15,21,25,29,33,37,18,22,26,5:以上都可以 11,16,19,23,27,30,34,38:以上都正确 16:两者都可以 23:两者都有各自的特点 31,35,39:两者都可以 31,35,39:以上都不对",
     {{"two_one_part_1", "选择正确的双部句：Студент читает книгу.", {"正确", "错误"}, 0, "双部句有主语和谓语，正确。"},
      {"two_one_part_21", "翻译：我冷。", {"Мне холодно.", "Я холодный.", "Я холоден.", "以上都可以"}, 0, "单部句：无人称句，主体用与格，谓语用副词。"}}},
    {"comparative_structures", "comparative", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0030 3000 0030 3003 0003 0030 0030 0300 3000 0300", {4, 6, 8, 9, 12, 17, 21, 24, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,33,37,22,26,5,34:以上都可以 11,16,20,23,27,30,38:以上都正确",
     {{"comparative_19", "翻译：这个和那个一样有趣。", {"Это так же интересно, как и то.", "Это так же интересно, чем то.", "Это так же интересно, что то.", "以上都可以"}, 0, "так же... как表示同等比较。"}}},
    {"negative_structures", "negative", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 3000 0030 0003 0003 0030 0030 0300 0300 0310", {2, 4, 6, 8, 9, 12, 14, 17, 21, 24, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,33,37,22,26,5:以上都可以 11,16,20,23,27,30,34,38:以上都正确",
     {{"negative_2", "填空：У меня нет времени.", {"正确", "错误"}, 0, "нет + 生格表示不存在，正确。"}}},
    {"conjunctions", "conjunction", "CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ",
     "0000 3000 0020 0003 0003 1030 0030 0310 0300 0300", {4, 6, 8, 9, 12, 14, 17, 21, 24, 28, 32, 36, 40},
     "3,7,10,13,15,19,25,29,33,37,5:以上都可以 16,20,23,27,30,34,38:以上都正确 11:两者都正确 11:都不对",
     {{"conjunction_1", "选择正确的并列连接词类型：Я читаю, а он пишет.", {"а（表示对比）", "и（表示并列）", "но（表示转折）", "или（表示选择）"}, 0, "并列连接词а表示对比，如Я читаю, а он пишет.（我读书，而他写字）。"},
      {"conjunction_21", "判断：连接词在变格时要遵循语法规则。", {"正确", "错误"}, 1, "连接词不变化，只有关联词要变格。"}}},
    };
    return shapes;
}

// The lists of the standard layout: every true-or-false question has two options.
inline const std::vector<ListShape> &standardShapes()
{
    static const std::vector<ListShape> shapes = {
    {"phonetic_assimilation", "phonetic_assim", "standard", "standard", {2, 6, 9},
     "FT:以上都可以 C9:以上都正确 5,19:none 5,19:以上都可以",
     {{"phonetic_assim_3", "翻译：语音同化是指相邻音素的相互影响。", {"Фонетическая ассимиляция — это взаимное влияние соседних звуков.", "Фонетическая ассимиляция это взаимное влияние соседних звуков.", "Фонетическая ассимиляция: это взаимное влияние соседних звуков.", "以上都可以"}, 0, "语音同化的定义。"}}},
    {"stress_patterns", "stress", "standard", "standard except 5: 2, 19: 2, 31: 1", {6, 18},
     "FT:以上都可以 C9:以上都正确 5,19:none 5,19:两者都可以 5,19:都不对",
     {{"stress_2", "填空：移动重音是指变格时重音位置_____的词。", {"改变", "不变", "固定", "以上都可以"}, 0, "移动重音是指变格时重音位置改变的词，如город → города。"}}},
    {"intonation_patterns", "intonation", "standard", "standard except 35: 1, 38: 2", {},
     "FT:以上都可以 C9:以上都正确 38:none 38:两者都有 38:以上都不对",
     {{"intonation_11", "选择正确的语调特点：", {"语调具有语法功能", "语调具有语义功能", "语调可以改变句子类型", "以上都正确"}, 3, "语调的这些特点都正确。"}}},
    {"pronunciation_techniques", "pronunciation", "standard", "standard except 1: 3", {},
     "FT:以上都可以 C9:以上都正确 1:以上都正确",
     {{"pronunciation_4", "判断：软辅音发音时舌头中部向硬腭抬起，产生软化效果。", {"正确", "错误"}, 0, "软辅音发音时舌头中部向硬腭抬起，产生软化效果，如мать [мать] vs мат [мат]。"}}},
    {"formal_style", "formal", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确 11,38:none 11,38,1:以上都可以",
     {{"formal_5", "选择正确的正式语体特点：", {"复杂句式：多层从句结构", "被动语态的广泛使用", "书面语词汇：正式、庄重", "以上都正确"}, 3, "正式语体的这些特点都正确。"}}},
    {"colloquial_features", "colloquial", "standard", "standard except 38: 0", {},
     "FT:以上都可以 C9:以上都正确 1:以上都正确 38:none 38:以上都可以",
     {{"colloquial_8", "判断：口语中使用语气词，如ну, вот, да。", {"正确", "错误"}, 0, "口语中使用语气词，如ну, вот, да，使语言更生动。"}}},
    {"written_standards", "written", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确 1:以上都正确",
     {{"written_14", "填空：书面语使用适当的连接词表达句子间的逻辑关系，如поэтому, следовательно，这称为_____。", {"逻辑连接词", "语法连接词", "语义连接词", "以上都可以"}, 0, "书面语使用逻辑连接词。"}}},
    {"register_differences", "register", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确",
     {{"register_33", "翻译：语域差别是语言使用的重要方面。", {"Различия регистров — важный аспект использования языка.", "Различия регистров важный аспект использования языка.", "Различия регистров: важный аспект использования языка.", "以上都可以"}, 0, "语域差别的重要性。"}}},
    {"terminology_idioms", "terminology", "standard", "standard", {2, 6, 9},
     "FT:以上都可以 C9:以上都正确 5:none 5:以上都可以",
     {{"terminology_6", "填空：бить баклуши (无所事事)", {"正确", "错误"}, 0, "常用习语：бить баклуши (无所事事)，正确。"}}},
    {"semantic_classification", "semantic", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确 5:none 5:以上都可以",
     {{"semantic_37", "翻译：语义场是词汇语义分类的重要概念。", {"Семантическое поле — важное понятие семантической классификации лексики.", "Семантическое поле важное понятие семантической классификации лексики.", "Семантическое поле: важное понятие семантической классификации лексики.", "以上都可以"}, 0, "语义场的重要性。"}}},
    {"synonyms_analysis", "synonym", "standard", "standard", {2, 6, 9, 14},
     "FT:以上都可以 C9:以上都正确 5:none 5:以上都可以",
     {{"synonym_1", "选择正确的同义词辨析：большой vs великий", {"большой（大的）vs великий（伟大的）", "两者完全相同", "большой（伟大的）vs великий（大的）", "两者没有区别"}, 0, "большой（大的）vs великий（伟大的）有语义差别，большой表示尺寸大，великий表示伟大、重要。"}}},
    {"word_collocations", "collocation", "standard", "standard", {2, 6, 9},
     "FT:以上都可以 C9:以上都正确 5:none 5:以上都可以",
     {{"collocation_4", "判断：某些动词有固定的搭配对象，不能随意替换。", {"正确", "错误"}, 0, "某些动词有固定的搭配对象，如играть роль, принимать решение, оказывать помощь。"}}},
    {"collective_numerals", "collective", "standard", "standard except 5: 0, 34: 0", {},
     "FT:以上都可以 C9:以上都正确 5:none 5:两者都可以 5:都不对 34:none 34:以上都可以",
     {{"collective_5", "选择正确的集合数词：", {"двое, трое, четверо", "два, три, четыре", "两者都可以", "都不对"}, 0, "集合数词：двое, трое, четверо等，与复数名词连用。"}}},
    {"fractional_numerals", "fractional", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确 31:none",
     {{"fractional_4", "判断：分数表达中，分子用数词，分母用序数词阴性形式。", {"正确", "错误"}, 0, "分数表达中，分子用数词，分母用序数词阴性形式，如одна вторая (1/2), две третьих (2/3)。"},
      {"fractional_31", nullptr, {"生格", "主格", "与格", "宾格"}, 0, nullptr}}},
    {"verb_mood_detailed", "mood_detailed", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确",
     {{"mood_detailed_9", "填空：命令式有单数和复数形式，如читай (单数), _____ (复数)", {"читайте", "читаю", "читать", "以上都可以"}, 0, "命令式复数：читайте。"}}},
    {"verb_voice_detailed", "voice_detailed", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确",
     {{"voice_detailed_15", "选择正确的动词态：", {"主动态：Студент читает книгу.", "被动态：Книга читается студентом.", "中动态：Он умывается.", "以上都正确"}, 3, "这些动词态用法都正确。"}}},
    {"interjections", "interjection", "standard", "standard", {},
     "FT:以上都可以 C9:以上都正确",
     {{"interjection_33", "翻译：感叹词是语言的重要组成部分。", {"Междометия — важная часть языка.", "Междометия важная часть языка.", "Междометия: важная часть языка.", "以上都可以"}, 0, "感叹词的重要性。"}}},
    };
    return shapes;
}
// clang-format on

} // namespace banks
