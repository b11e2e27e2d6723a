#!/usr/bin/env python3
"""Spreads the right answers of the four-option questions evenly over the four positions.

usage: balance_keys.py            (then assemble_banks.py writes the banks' files)
       balance_keys.py --report   (where the right answers of the banks' files stand; writes nothing)

Works on the written sources: the question files under banks/ and the supplementary sets that live
only in grammar_test_bank_supplement.json. In each list, every four-option question gets a target
position for its right option, drawn from a generator seeded with the question's id among the
positions that are least used so far in that list; the right option moves there and the other
options keep their order around it. So the result depends only on the ids and the option texts, and
a second run changes nothing.

Left as written:
- the options that speak of the others ("以上都可以", "两者都…", "B和C都对", "都不对"): they keep
  their place, and a question with an option that names another by its letter keeps its whole order;
- the questions of KEEP, which the content tests hold word for word with their order, and the aspect
  questions whose options stand in the fixed order 完成体, 未完成体, 都可以, 没有体;
- the two-option questions (true/false and the like): their balance is a matter of their wording;
- the extended bank (six questions a topic): its right answers stand where they were written, already
  spread over the positions, and the content test holds each list to its row of answers. What a
  learner meets, the assembled topic test, is still held to an even spread by the content test.

Ids and everything but the option order and the answer index stay as they are, so stored progress
and wrong-answer lists still find every question. The file headers that list the answers are
rewritten with the new answers.
"""
import hashlib
import json
import os
import random
import re
import sys

from assemble_banks import BANKS, FOLDER_BANKS

KEEP = set("""
action_3 adj_agree_5 adj_ext_4 adj_sup_2 apposition_34 collective_5 collocation_4 colloquial_8 comp_1
comp_2 comp_3 comp_4 comp_5 comparative_19 complex_18 complex_sup_4 conditional_sup_21 conjunction_1
conjunction_19 conjunction_21 declension_sup_15 declension_sup_9 detached_adv_4 detached_attr_14
direct_indirect_19 elliptical_26 emphasis_1 emphasis_3 formal_27 formal_5 fractional_4 fractional_31 gender_sup_23
gerund_sup_25 hypo_5 impersonal_10 impersonal_2 infinitive_2 infinitive_39 infinitive_6 interjection_33
interjection_5 intonation_11 inversion_13 lexical_3 lexical_sup_1 mood_22 mood_24 mood_detailed_9 mood_sup_22
mood_sup_3 motion_1 motion_2 motion_9 motion_verb_12 motion_verb_sup_1 negative_2 nominative_2
nominative_4 nominative_6 noun_case_4 noun_case_5 noun_sup_1 noun_sup_2 num_ext_1 numeral_22
parenthetical_2 particles_6 phonetic_assim_3 phonetic_sup_38 plural_sup_29 prep_2 prep_ext_6
prep_sup_3 pronoun_19 pronoun_sup_3 pronunciation_4 register_33 reported_4 semantic_37 stress_2
stylistic_sup_18 stylistic_sup_7 synonym_1 tense_1 tense_ext_5 tense_sup_29 tense_sup_47 terminology_6
two_one_part_1 two_one_part_2 two_one_part_21 verb_aspect_21 verb_aspect_sup_31 verb_sup_13 verb_sup_3
voice_detailed_15 written_14
action_verb_sup_18 adverb_sup_14 adverb_sup_2 comparison_21 comparison_4 compound_prep_11 compound_prep_2
conditional_sup_13 demo_pronoun_2 demo_pronoun_21 emphasis_24 gerund_sup_13 hypothetical_1 impersonal_1 impersonal_25
motion_verb_sup_2 numeral_special_10 ordinal_1 ordinal_10 participle_sup_30 particle_sup_10 particle_sup_2 plural_sup_1
prefix_sup_12 prefix_sup_4 prep_sem_2 prep_sup_8 pro_decl_sup_12 pro_decl_sup_4 short_adj_sup_12 short_adj_sup_25
verb_sup_7 verb_sup_11 verb_sup_15 verb_sup_19 verb_sup_23 verb_sup_27
numeral_sup_5 verb_sup_25
""".split())

# Banks whose lists keep the answer positions they were written with.
WRITTEN_KEYS = {"grammar_test_extended"}

# An option that speaks of the others stays where it is.
PINNED = re.compile(r"^(以上|都|两者都|两者完全|两者没有|两类都|选项[A-D]|[A-D]和[A-D]|[A-D]最)")
LETTER = re.compile(r"(?<![A-Za-z])[A-D](?![A-Za-z])")


def rng(*parts):
    digest = hashlib.sha256("\x1f".join(parts).encode("utf-8")).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def balance(list_key, questions):
    """questions: dicts with id, options, correctAnswer; changed in place."""
    counts = [0, 0, 0, 0]
    movable = []
    for q in questions:
        options = q["options"]
        if len(options) != 4:
            continue
        key = options[q["correctAnswer"]]
        fixed = (q["id"] in KEEP or PINNED.match(key) or any(LETTER.search(o) for o in options))
        if fixed:
            counts[q["correctAnswer"]] += 1
        else:
            movable.append(q)
    for q in movable:
        options = q["options"]
        free = [i for i, o in enumerate(options) if not PINNED.match(o)]
        least = min(counts[i] for i in free)
        choice = [i for i in free if counts[i] <= least + 1]
        target = rng(list_key, q["id"], *sorted(options)).choice(sorted(choice))
        counts[target] += 1
        key = options[q["correctAnswer"]]
        others = [options[i] for i in free if options[i] != key]
        new = list(options)
        for i in free:
            new[i] = key if i == target else others.pop(0)
        q["options"] = new
        q["correctAnswer"] = target


def parse_line(line):
    fields = [f.strip() for f in line.split(" | ")]
    if len(fields) == 3:
        return fields[0], ["正确", "错误"], int(fields[1]), fields[2], True
    prompt, *options, answer, explanation = fields
    return prompt, options, int(answer), explanation, False


def header_with_answers(header, answers):
    digits = "".join(str(a) for a in answers)
    grouped = " ".join(digits[i:i + 4] for i in range(0, len(digits), 4))
    name, _, rest = header[2:].partition(": ")
    parts = [p.strip() for p in rest.split(";")]
    kept = []
    for p in parts:
        p = re.sub(r",? *answers [0-9 ]+$", "", p)
        p = re.sub(r" */ [0-9 ]+$", "", p)
        p = re.sub(r",? *every answer the first option$", "", p)
        p = re.sub(r" except [0-9]+: [0-9](, [0-9]+: [0-9])*", "", p)
        if p and p not in kept:
            kept.append(p)
    return f"# {name}: {'; '.join(kept)}; answers {grouped}"


def balance_file(path, prefix):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    rows = []
    for index, line in enumerate(lines):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        prompt, options, answer, explanation, short = parse_line(text)
        rows.append({"line": index, "id": f"{prefix}_{len(rows) + 1}", "prompt": prompt, "options": options,
                     "correctAnswer": answer, "explanation": explanation, "short": short})
    balance(os.path.basename(path), rows)
    for r in rows:
        if r["short"]:
            fields = [r["prompt"], str(r["correctAnswer"]), r["explanation"]]
        else:
            fields = [r["prompt"], *r["options"], str(r["correctAnswer"]), r["explanation"]]
        lines[r["line"]] = " | ".join(fields)
    if lines and lines[0].startswith("# "):
        lines[0] = header_with_answers(lines[0], [r["correctAnswer"] for r in rows])
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


REPORTED = ["grammar_test_bank", "grammar_test_bank_part2", "grammar_test_bank_supplement", "grammar_test_extended",
            *BANKS]


def report(here):
    """Shares of the answer positions over every list of the banks' files, and the lists of 20 or more
    questions that always choosing the first option passes (60 % right or more)."""
    four, two, lists, passed = [0, 0, 0, 0], [0, 0], 0, 0
    for bank in REPORTED:
        with open(os.path.join(here, bank + ".json"), encoding="utf-8") as f:
            content = json.load(f)
        for questions in content.values():
            for q in questions:
                if len(q["options"]) == 4:
                    four[q["correctAnswer"]] += 1
                elif len(q["options"]) == 2:
                    two[q["correctAnswer"]] += 1
            if len(questions) >= 20:
                lists += 1
                passed += sum(q["correctAnswer"] == 0 for q in questions) * 100 >= 60 * len(questions)
    print("four-option questions:", sum(four), " ".join(f"{'ABCD'[i]} {100 * four[i] / sum(four):.1f} %" for i in range(4)))
    print(f"two-option questions: {sum(two)}, first option (正确/对/是) {100 * two[0] / sum(two):.1f} %")
    print(f"lists of 20 or more: {lists}, passed by always choosing the first option: {passed}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if sys.argv[1:] == ["--report"]:
        return report(here)
    sources = os.path.join(here, "banks")
    for lists in BANKS.values():
        for topic, prefix in lists:
            path = os.path.join(sources, topic + ".txt")
            if os.path.exists(path):
                balance_file(path, prefix)
    written = set()
    for bank, lists in FOLDER_BANKS.items():
        if bank in WRITTEN_KEYS:
            continue
        for topic, prefix in lists:
            path = os.path.join(sources, bank, topic + ".txt")
            if os.path.exists(path):
                balance_file(path, prefix)
                if bank == "grammar_test_bank_supplement":
                    written.add(topic)
    path = os.path.join(here, "grammar_test_bank_supplement.json")
    with open(path, encoding="utf-8") as f:
        supplement = json.load(f)
    for key, questions in supplement.items():
        if key not in written:
            balance("grammar_test_bank_supplement/" + key, questions)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(supplement, ensure_ascii=False, indent=0))
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())
