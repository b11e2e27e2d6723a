#include "morphology_translator.h"

#include <QHash>

namespace {

const QHash<QString, QString> &posLabels()
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("NOUN"), QStringLiteral("名词")},
        {QStringLiteral("ADJF"), QStringLiteral("形容词（全尾）")},
        {QStringLiteral("ADJS"), QStringLiteral("形容词（短尾）")},
        {QStringLiteral("COMP"), QStringLiteral("比较级")},
        {QStringLiteral("VERB"), QStringLiteral("动词")},
        {QStringLiteral("INFN"), QStringLiteral("动词不定式")},
        {QStringLiteral("PRTF"), QStringLiteral("形动词（全尾）")},
        {QStringLiteral("PRTS"), QStringLiteral("形动词（短尾）")},
        {QStringLiteral("GRND"), QStringLiteral("副动词")},
        {QStringLiteral("NUMR"), QStringLiteral("数词")},
        {QStringLiteral("ADVB"), QStringLiteral("副词")},
        {QStringLiteral("NPRO"), QStringLiteral("代词")},
        {QStringLiteral("PRED"), QStringLiteral("谓语词")},
        {QStringLiteral("PREP"), QStringLiteral("前置词")},
        {QStringLiteral("CONJ"), QStringLiteral("连接词")},
        {QStringLiteral("PRCL"), QStringLiteral("语气词")},
        {QStringLiteral("INTJ"), QStringLiteral("感叹词")},
        {QStringLiteral("LATN"), QStringLiteral("拉丁字母")},
        {QStringLiteral("NUMB"), QStringLiteral("数字")},
        {QStringLiteral("ROMN"), QStringLiteral("罗马数字")},
        {QStringLiteral("PNCT"), QStringLiteral("标点符号")},
        {QStringLiteral("SYMB"), QStringLiteral("符号")},
        {QStringLiteral("UNKN"), QStringLiteral("未知")},
    };
    return labels;
}

// Keys are case-sensitive: the capitalised rows are tags of their own ("Supr" is not "supr").
const QHash<QString, QString> &grammemeLabels()
{
    static const QHash<QString, QString> labels{
        // cases
        {QStringLiteral("nomn"), QStringLiteral("一格")},
        {QStringLiteral("gent"), QStringLiteral("二格")},
        {QStringLiteral("datv"), QStringLiteral("三格")},
        {QStringLiteral("accs"), QStringLiteral("四格")},
        {QStringLiteral("ablt"), QStringLiteral("五格")},
        {QStringLiteral("loct"), QStringLiteral("六格")},
        {QStringLiteral("voct"), QStringLiteral("呼格")},
        {QStringLiteral("gen2"), QStringLiteral("二格(第二形式)")},
        {QStringLiteral("acc2"), QStringLiteral("四格(第二形式)")},
        {QStringLiteral("loc2"), QStringLiteral("六格(第二形式)")},
        // number, gender, animacy
        {QStringLiteral("sing"), QStringLiteral("单数")},
        {QStringLiteral("plur"), QStringLiteral("复数")},
        {QStringLiteral("masc"), QStringLiteral("阳性")},
        {QStringLiteral("femn"), QStringLiteral("阴性")},
        {QStringLiteral("neut"), QStringLiteral("中性")},
        {QStringLiteral("anim"), QStringLiteral("动物性")},
        {QStringLiteral("inan"), QStringLiteral("非动物性")},
        // person, tense, aspect, voice, mood, degree
        {QStringLiteral("1per"), QStringLiteral("第一人称")},
        {QStringLiteral("2per"), QStringLiteral("第二人称")},
        {QStringLiteral("3per"), QStringLiteral("第三人称")},
        {QStringLiteral("pres"), QStringLiteral("现在时")},
        {QStringLiteral("past"), QStringLiteral("过去时")},
        {QStringLiteral("futr"), QStringLiteral("将来时")},
        {QStringLiteral("perf"), QStringLiteral("完成体")},
        {QStringLiteral("impf"), QStringLiteral("未完成体")},
        {QStringLiteral("actv"), QStringLiteral("主动态")},
        {QStringLiteral("pssv"), QStringLiteral("被动态")},
        {QStringLiteral("indc"), QStringLiteral("陈述式")},
        {QStringLiteral("impr"), QStringLiteral("命令式")},
        {QStringLiteral("cndi"), QStringLiteral("条件式")},
        {QStringLiteral("comp"), QStringLiteral("比较级")},
        {QStringLiteral("supr"), QStringLiteral("最高级")},
        // lexical marks
        {QStringLiteral("Name"), QStringLiteral("专有名词")},
        {QStringLiteral("Surn"), QStringLiteral("姓氏")},
        {QStringLiteral("Patr"), QStringLiteral("父名")},
        {QStringLiteral("Geox"), QStringLiteral("地理名称")},
        {QStringLiteral("Orgn"), QStringLiteral("组织名称")},
        {QStringLiteral("Trad"), QStringLiteral("商标")},
        {QStringLiteral("Subx"), QStringLiteral("可名词化")},
        {QStringLiteral("Supr"), QStringLiteral("超词")},
        {QStringLiteral("Qual"), QStringLiteral("性质")},
        {QStringLiteral("Apro"), QStringLiteral("代词性")},
        {QStringLiteral("Anum"), QStringLiteral("序数词")},
        {QStringLiteral("Poss"), QStringLiteral("物主")},
        {QStringLiteral("Refl"), QStringLiteral("反身")},
        {QStringLiteral("V-ey"), QStringLiteral("变体(-ей)")},
        {QStringLiteral("V-oy"), QStringLiteral("变体(-ою)")},
        {QStringLiteral("V-uy"), QStringLiteral("变体(-ую)")},
        {QStringLiteral("Ms-f"), QStringLiteral("阴阳通性")},
        {QStringLiteral("Af-p"), QStringLiteral("前置词后形式")},
        {QStringLiteral("Infr"), QStringLiteral("非正式")},
        {QStringLiteral("Slng"), QStringLiteral("俚语")},
        {QStringLiteral("Arch"), QStringLiteral("古语")},
        {QStringLiteral("Litr"), QStringLiteral("书面语")},
        {QStringLiteral("Erro"), QStringLiteral("错误形式")},
        {QStringLiteral("Dist"), QStringLiteral("变异形式")},
        {QStringLiteral("Ques"), QStringLiteral("疑问")},
        {QStringLiteral("Dmns"), QStringLiteral("指示")},
        {QStringLiteral("Prnt"), QStringLiteral("插入语")},
        {QStringLiteral("V-be"), QStringLiteral("变体(-ье)")},
        {QStringLiteral("V-en"), QStringLiteral("变体(-енен)")},
        {QStringLiteral("V-ie"), QStringLiteral("变体(-ие)")},
        {QStringLiteral("V-bi"), QStringLiteral("变体(-ьи)")},
        {QStringLiteral("Fimp"), QStringLiteral("命令式")},
        {QStringLiteral("Prdx"), QStringLiteral("可作谓语")},
        {QStringLiteral("Coun"), QStringLiteral("计数形式")},
        {QStringLiteral("Coll"), QStringLiteral("集合数词")},
        {QStringLiteral("V-sh"), QStringLiteral("变体(-ши)")},
        {QStringLiteral("Inmx"), QStringLiteral("动物性与非动物性兼用")},
        {QStringLiteral("Fixd"), QStringLiteral("不变化")},
        {QStringLiteral("Hypo"), QStringLiteral("推测形式")},
        // Transitivity, number use and the other tags the dictionary's entries carry.
        {QStringLiteral("tran"), QStringLiteral("及物")},
        {QStringLiteral("intr"), QStringLiteral("不及物")},
        {QStringLiteral("Sgtm"), QStringLiteral("只用单数")},
        {QStringLiteral("Pltm"), QStringLiteral("只用复数")},
        {QStringLiteral("Anph"), QStringLiteral("指代")},
        {QStringLiteral("Impe"), QStringLiteral("无人称")},
        {QStringLiteral("Impx"), QStringLiteral("可用作无人称")},
        {QStringLiteral("Mult"), QStringLiteral("多次")},
        {QStringLiteral("Abbr"), QStringLiteral("缩写")},
        {QStringLiteral("incl"), QStringLiteral("包括对方")},
        {QStringLiteral("excl"), QStringLiteral("不包括对方")},
    };
    return labels;
}

} // namespace

QString MorphologyTranslator::translatePos(const QString &tag)
{
    return posLabels().value(tag.toUpper(), tag);
}

QString MorphologyTranslator::translateGrammeme(const QString &tag)
{
    const auto &labels = grammemeLabels();
    if (const auto exact = labels.constFind(tag); exact != labels.constEnd())
        return *exact;
    return labels.value(tag.toLower(), tag);
}

int MorphologyTranslator::getCaseOrder(const QString &tag)
{
    static const QHash<QString, int> order{
        {QStringLiteral("nomn"), 1}, {QStringLiteral("gent"), 2}, {QStringLiteral("datv"), 3},
        {QStringLiteral("accs"), 4}, {QStringLiteral("ablt"), 5}, {QStringLiteral("loct"), 6},
    };
    return order.value(tag.toLower(), 99);
}
