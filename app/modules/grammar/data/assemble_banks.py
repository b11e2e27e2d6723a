#!/usr/bin/env python3
"""Writes the question files of the question banks read through GrammarContent.

usage: assemble_banks.py

banks/TOPIC.txt holds the forty questions of one topic of the syntax, phonetics, style, vocabulary
and other-topic banks, and banks/BANK/TOPIC.txt the questions of one topic of the advanced banks, the
extended bank and the supplementary sets written this way (a bank whose topics recur elsewhere), one
question a line, in display order:

    prompt | option | option | option | option | answer | explanation
    prompt | answer | explanation          (a question answered "正确" or "错误")
    prompt | option | option | answer | explanation   (two options of another pair, "对" and "错")

where answer is the 0-based index of the right option. Blank lines and lines opening with "#" are
left out. The ids are the list's prefix and the position; the topic id is the file's name. A line

    @ TOPIC PREFIX NUMBER

opens a block of another topic's questions at the end of a list: the questions after it carry
that topic id and the ids PREFIX_NUMBER, PREFIX_NUMBER+1 and so on. A topic
without a file stays out of its bank's file (and gives an empty list). The content test checks the
lists themselves. The supplementary sets written here are merged into the supplementary bank's file,
whose other sets assemble_supplement.py writes, in the order in which the bank looks its keys up.
"""
import json
import os
import sys

from assemble_supplement import KEYS as SUPPLEMENT_KEYS

BANKS = {
    "grammar_test_syntax": [
        ("parenthetical_words", "parenthetical"), ("apposition", "apposition"),
        ("detached_attributes", "detached_attr"), ("detached_adverbials", "detached_adv"),
        ("direct_indirect_speech", "direct_indirect"), ("elliptical_sentences", "elliptical"),
        ("inversion", "inversion")],
    "grammar_test_syntax_part2": [
        ("infinitive_sentences", "infinitive"), ("nominative_sentences", "nominative"),
        ("two_part_one_part_sentences", "two_one_part")],
    "grammar_test_syntax_part3": [
        ("comparative_structures", "comparative"), ("negative_structures", "negative"),
        ("conjunctions", "conjunction")],
    "grammar_test_phonetics": [
        ("phonetic_assimilation", "phonetic_assim"), ("stress_patterns", "stress"),
        ("intonation_patterns", "intonation"), ("pronunciation_techniques", "pronunciation")],
    "grammar_test_style": [
        ("formal_style", "formal"), ("colloquial_features", "colloquial"),
        ("written_standards", "written"), ("register_differences", "register")],
    "grammar_test_vocabulary": [
        ("word_collocations", "collocation"), ("synonyms_analysis", "synonym"),
        ("semantic_classification", "semantic"), ("terminology_idioms", "terminology")],
    "grammar_test_others": [
        ("collective_numerals", "collective"), ("fractional_numerals", "fractional"),
        ("verb_mood_detailed", "mood_detailed"), ("verb_voice_detailed", "voice_detailed"),
        ("interjections", "interjection")],
}

# Banks with a folder of their own under banks/.
FOLDER_BANKS = {
    "grammar_test_bank": [
        ("action_verbs", "action"), ("tenses", "tense"), ("verbs_of_motion", "motion_verb"),
        ("prepositions", "prep"), ("numerals", "numeral"), ("pronouns", "pronoun"),
        ("adjective_agreement", "adj_agree"), ("verb_aspects", "verb_aspect"), ("noun_cases", "noun_case"),
        ("lexical_grammar", "lexical"), ("mood_modality", "mood"), ("complex_sentences", "complex"),
        ("comprehensive", "comp")],
    "grammar_test_bank_part2": [
        ("particles", "particles"), ("impersonal_sentences", "impersonal"), ("motion_verbs", "motion")],
    "grammar_test_extended": [
        ("emphasis_focus", "emphasis"), ("hypothetical_wishes", "hypo"), ("reported_speech", "reported"),
        ("impersonal_sentences", "impersonal"), ("numerals", "num_ext"), ("adjective_agreement", "adj_ext"),
        ("tenses", "tense_ext"), ("prepositions", "prep_ext"), ("verbs_of_motion", "motion"),
        ("noun_cases", "noun_case")],
    "grammar_test_bank_supplement": [
        ("complex_sentences", "complex_sup"), ("mood_modality", "mood_sup"), ("lexical_grammar", "lexical_sup"),
        ("phonetic_grammar", "phonetic_sup")],
}


def read_list(path, topic, prefix):
    questions = []
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    # Numbering of the block under way: the id number of the question at `block_start`.
    first, block_start = 1, 0
    for number, line in enumerate(lines, 1):
        if not line or line.startswith("#"):
            continue
        if line.startswith("@"):
            words = line[1:].split()
            if len(words) != 3 or not words[2].isdigit():
                sys.exit(f"{path}:{number}: a block opens with '@ TOPIC PREFIX NUMBER'")
            topic, prefix, first, block_start = words[0], words[1], int(words[2]), len(questions)
            continue
        fields = [field.strip() for field in line.split(" | ")]
        if len(fields) == 3:
            prompt, answer, explanation = fields
            options = ["正确", "错误"]
        elif len(fields) >= 5:
            prompt, *options, answer, explanation = fields
        else:
            sys.exit(f"{path}:{number}: {len(fields)} fields")
        if not answer.isdigit():
            sys.exit(f"{path}:{number}: the answer {answer!r} is not an index")
        questions.append({"id": f"{prefix}_{first + len(questions) - block_start}", "topicId": topic, "question": prompt,
                          "options": options, "correctAnswer": int(answer), "explanation": explanation})
    return questions


def write(path, content):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(content, ensure_ascii=False, indent=0))
        f.write("\n")


def assemble(here, bank, sources, lists):
    known = {name[:-4] for name in os.listdir(sources) if name.endswith(".txt")} if os.path.isdir(sources) else set()
    content = {topic: read_list(os.path.join(sources, topic + ".txt"), topic, prefix)
               for topic, prefix in lists if topic in known}
    path = os.path.join(here, bank + ".json")
    if bank == "grammar_test_bank_supplement":
        with open(path, encoding="utf-8") as f:
            merged = json.load(f)
        merged.update(content)
        content = {key: merged[key] for key in SUPPLEMENT_KEYS if key in merged}
    write(path, content)
    print(f"{bank}.json: {sum(len(v) for v in content.values())} questions;"
          f" missing: {' '.join(t for t, _ in lists if t not in known) or 'none'}")
    return known


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sources = os.path.join(here, "banks")
    known = {name[:-4] for name in os.listdir(sources) if name.endswith(".txt")}
    topics = {topic for lists in BANKS.values() for topic, _ in lists}
    if known - topics:
        sys.exit(f"not a topic of these banks: {', '.join(sorted(known - topics))}")
    for bank, lists in BANKS.items():
        assemble(here, bank, sources, lists)
    for bank, lists in FOLDER_BANKS.items():
        folder = os.path.join(sources, bank)
        found = assemble(here, bank, folder, lists)
        stray = found - {topic for topic, _ in lists}
        if stray:
            sys.exit(f"{folder}: not a topic of {bank}: {', '.join(sorted(stray))}")


if __name__ == "__main__":
    main()
