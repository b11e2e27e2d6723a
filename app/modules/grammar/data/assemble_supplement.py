#!/usr/bin/env python3
"""Writes grammar_test_bank_supplement.json from one file per set.

usage: assemble_supplement.py SETS_DIR

SETS_DIR holds KEY.json for each set that is ready: a JSON array of questions
{id, topicId, question, options, correctAnswer, explanation}. The sets are written in the order in
which GrammarTestBankSupplement looks the keys up; a key without a file stays out (and gives an
empty list). The content test checks the sets themselves.
"""
import json
import os
import sys

KEYS = """complex_sentences mood_modality lexical_grammar phonetic_grammar stylistic_grammar noun_cases
verb_aspects prepositions verbs_of_motion tenses pronouns numerals adjective_agreement voice conditionals
participles gerunds word_order noun_gender_number noun_declension_types pronoun_declension
demonstrative_pronouns ordinal_numerals numeral_special_usage preposition_semantics compound_prepositions
comparison impersonal_sentences reported_speech hypothetical_wishes emphasis_focus action_verbs motion_verbs
particles verb_prefixes adverbs adjective_short_forms noun_plural_forms""".split()
FIELDS = ("id", "topicId", "question", "options", "correctAnswer", "explanation")


def read_set(path):
    with open(path, encoding="utf-8") as f:
        questions = json.load(f)
    if not isinstance(questions, list):
        sys.exit(f"{path}: not a list of questions")
    for n, q in enumerate(questions, 1):
        missing = [f for f in FIELDS if f not in q]
        if missing:
            sys.exit(f"{path}: question {n} has no {', '.join(missing)}")
    # Only the six fields, in their order.
    return [{f: q[f] for f in FIELDS} for q in questions]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    known = {name[:-5] for name in os.listdir(folder) if name.endswith(".json")}
    unknown = sorted(known - set(KEYS))
    if unknown:
        sys.exit(f"not a key of the bank: {', '.join(unknown)}")
    bank = {key: read_set(os.path.join(folder, key + ".json")) for key in KEYS if key in known}
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "grammar_test_bank_supplement.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(bank, ensure_ascii=False, indent=0))
    print(f"{out}: {len(bank)} sets, {sum(len(v) for v in bank.values())} questions;"
          f" missing: {' '.join(k for k in KEYS if k not in known) or 'none'}")


if __name__ == "__main__":
    main()
