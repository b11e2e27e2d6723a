#!/usr/bin/env node
// Writes the stand-in dictionary's data files (../*.json).
//
// Every form of an entry comes from OpenCorpora's dictionary through the `az` package: noun and
// adjective declensions, comparatives, superlatives and short forms, verb conjugations,
// imperatives, gerunds and participles. The authored texts come from two places: entries that
// were written before this generator existed keep theirs in the data files themselves, and
// entries added since are written in source/*.txt (see the README). Ids are kept: an entry that is
// already in a data file keeps its id, a new one takes the next free id of its file's range.
//
//   node generate.js          rewrite the data files
//   node generate.js --check  write nothing; fail when a data file differs from what it would be
//   node generate.js --fill-transcriptions
//                             add an espeak-ng transcription to every source line that has none
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const here = __dirname;
const dataDir = path.resolve(here, '..');
const sourceDir = path.join(here, 'source');

// Each file's id range, and the last id of the entries written before the generator (those keep
// their texts in the file; every later entry has a source line).
const FILES = [
  { name: 'nouns-masculine.json', first: 10001, last: 10999, written: 10065 },
  { name: 'nouns-feminine-neuter.json', first: 11001, last: 11999, written: 11065 },
  { name: 'verbs-1.json', first: 20001, last: 20999, written: 20040 },
  { name: 'verbs-2.json', first: 21001, last: 21999, written: 21040 },
  { name: 'adjectives.json', first: 30001, last: 30999, written: 30050 },
  { name: 'others.json', first: 40001, last: 40999, written: 40061 },
];
// Entries added by hand since, with no forms to generate (sentences).
const WRITTEN_SINCE = new Set(['Будьте здоровы!']);

const CASES = ['nomn', 'gent', 'datv', 'accs', 'ablt', 'loct'];
const GENDERS = ['masc', 'femn', 'neut'];
const KEY_ORDER = ['type', 'degree', 'case', 'tense', 'person', 'number', 'gender', 'voice', 'aspect', 'animacy', 'short',
  'analytic', 'variant', 'form'];

function fail(message) {
  console.error('generate: ' + message);
  process.exitCode = 1;
}

// ---------------------------------------------------------------------------------------------
// Output: JSON with two-space indentation; objects and lists made only of plain values (cells,
// examples, tags) stay on one line.

function isFlat(value) {
  if (Array.isArray(value))
    return value.every((v) => v === null || typeof v !== 'object');
  if (value && typeof value === 'object')
    return Object.values(value).every((v) => v === null || typeof v !== 'object' || (Array.isArray(v) && isFlat(v)));
  return true;
}

function inline(value) {
  if (Array.isArray(value))
    return '[' + value.map(inline).join(', ') + ']';
  if (value && typeof value === 'object')
    return '{' + Object.entries(value).map(([k, v]) => JSON.stringify(k) + ': ' + inline(v)).join(', ') + '}';
  return JSON.stringify(value);
}

function pretty(value, indent) {
  if (value === null || typeof value !== 'object' || (isFlat(value) && !(indent === '' && Array.isArray(value)) && inline(value).length <= 200))
    return inline(value);
  const inner = indent + '  ';
  if (Array.isArray(value)) {
    if (value.length === 0)
      return '[]';
    return '[\n' + value.map((v) => inner + pretty(v, inner)).join(',\n') + '\n' + indent + ']';
  }
  const entries = Object.entries(value);
  return '{\n' + entries.map(([k, v]) => inner + JSON.stringify(k) + ': ' + pretty(v, inner)).join(',\n') + '\n' + indent + '}';
}

function ordered(cell) {
  const out = {};
  for (const key of KEY_ORDER)
    if (cell[key] !== undefined)
      out[key] = cell[key];
  return out;
}

// ---------------------------------------------------------------------------------------------
// Paradigms from OpenCorpora.

let Az = null;

function loadAz() {
  return new Promise((resolve, reject) => {
    try {
      Az = require('az');
    } catch (e) {
      reject(new Error('the az package is missing: run npm ci in ' + here));
      return;
    }
    Az.Morph.init(path.join(path.dirname(require.resolve('az/package.json')), 'dicts'), (err) => (err ? reject(err) : resolve()));
  });
}

function grammemes(tag) {
  return new Set(tag.toString().split(/[ ,]/));
}

// The dictionary's readings of a written word (no guesses, no typos), each with every form of its
// lexeme as [form, Set of grammemes].
function dictionaryParses(written) {
  const found = [];
  for (const parse of Az.Morph(written, { typos: 0, stutter: 0 })) {
    if (!parse.formCnt || parse.typosCnt || parse.stutterCnt)
      continue;
    const forms = [];
    for (let i = 0; i < parse.formCnt; i++) {
      const form = parse.inflect(i);
      forms.push([form.word, grammemes(form.tag)]);
    }
    found.push({ parse, forms });
  }
  return found;
}

// Every form of the lexeme whose dictionary form is `lemma` and whose lemma tag has every
// grammeme of `want` (its part of speech first), as [form, Set of grammemes].
// `want` may hold a form ("=стулья") the lexeme must have, and `prefer` the forms of the best
// candidate (an entry's authored forms).
function lexeme(lemma, want, prefer) {
  const written = lemma.toLowerCase();
  const candidates = [];
  for (const { parse, forms } of dictionaryParses(written)) {
    // The parse's own tag leads: a verb of both aspects (обещать) is read as the one asked for.
    if (forms[0][0] !== written || parse.word !== written)
      continue;
    if (grammemes(parse.tag).has('INFN'))
      forms[0] = [written, grammemes(parse.tag)];
    const head = forms[0];
    if (!want.every((g) => (g.startsWith('=') ? forms.some((f) => f[0] === g.slice(1)) : head[1].has(g))))
      continue;
    const key = forms.map((f) => f[0] + [...f[1]].join()).join(';');
    if (!candidates.some((c) => c.key === key))
      candidates.push({ key, forms });
  }
  if (candidates.length === 0)
    return variantLexeme(written, want);
  if (prefer) {
    const overlap = (c) => c.forms.filter((f) => prefer.has(f[0])).length;
    candidates.sort((a, b) => overlap(b) - overlap(a));
  }
  return candidates[0].forms;
}

// A lemma OpenCorpora files as a variant inside another lexeme: an infinitive such as достичь
// (beside достигнуть) takes that lexeme's forms; a synthetic superlative such as высший (under
// высокий) takes the forms of that superlative only.
function variantLexeme(written, want) {
  for (const { forms } of dictionaryParses(written)) {
    const own = forms.find((f) => f[0] === written);
    if (want[0] === 'INFN' && own && own[1].has('INFN') && want.slice(1).every((g) => own[1].has(g)))
      return [own, ...forms.filter((f) => f !== own)];
    if (want[0] === 'ADJF' && own && own[1].has('Supr')) {
      const stem = written.slice(0, -2);
      const superlative = forms.filter((f) => f[1].has('Supr') && f[0].startsWith(stem));
      return superlative.map(([form, g]) => [form, new Set([...g].filter((t) => t !== 'Supr'))]);
    }
  }
  return null;
}

// Poetic instrumental endings (водою, новою) and the like are not given.
// Abbreviations, literary, archaic, informal and misspelt forms, and spelling variants (зданье,
// новой for новою) are left out.
const LEFT_OUT = ['Abbr', 'Litr', 'Arch', 'Infr', 'Slng', 'Erro', 'Dist', 'V-oy', 'V-ey', 'V-be', 'V-bi', 'V-en', 'V-ie', 'V-ej', 'Cmp2'];

function archaic(g) {
  return LEFT_OUT.some((t) => g.has(t));
}

function caseOf(g) {
  for (const c of [...CASES, 'loc2', 'gen2'])
    if (g.has(c))
      return c;
  return null;
}

function nounCells(forms) {
  const cells = [];
  const seen = new Map();
  for (const [form, g] of forms) {
    if (!g.has('NOUN') || archaic(g))
      continue;
    const c = caseOf(g);
    if (!c)
      continue;
    const number = g.has('plur') ? 'plur' : 'sing';
    const key = c + ' ' + number;
    if (c === 'loc2' || c === 'gen2') {
      const plain = seen.get((c === 'loc2' ? 'loct' : 'gent') + ' ' + number);
      if (plain && plain.includes(form))
        continue;
    }
    const known = seen.get(key);
    if (known && known.includes(form))
      continue;
    const cell = { case: c, number, form };
    if (known)
      cell.variant = true;
    seen.set(key, [...(known || []), form]);
    cells.push(cell);
  }
  return cells;
}

// The forms `accepts` takes, less the ones left out everywhere.
function usable(forms, accepts) {
  return forms.filter(([, g]) => accepts(g) && !archaic(g));
}

// Full forms by case, gender and number; the two accusatives of the masculine singular and of
// the plural animate first. `extra` goes into every cell (participle type, tense and voice).
function fullCells(forms, accepts, extra) {
  const cells = [];
  const seen = new Set();
  for (const [form, g] of usable(forms, accepts)) {
    const c = caseOf(g);
    if (!c || !CASES.includes(c))
      continue;
    const number = g.has('plur') ? 'plur' : 'sing';
    const cell = { ...extra, case: c, number };
    if (number === 'sing')
      cell.gender = GENDERS.find((x) => g.has(x));
    if (c === 'accs' && (number === 'plur' || cell.gender === 'masc'))
      cell.animacy = g.has('anim') ? 'anim' : 'inan';
    cell.form = form;
    const key = JSON.stringify({ ...cell, form: undefined });
    if (seen.has(key))
      continue;
    seen.add(key);
    cells.push(cell);
  }
  // The animate accusative before the inanimate one.
  cells.sort((a, b) => {
    if (a.case !== 'accs' || b.case !== 'accs' || a.number !== b.number || a.gender !== b.gender)
      return 0;
    return (a.animacy === 'anim' ? 0 : 1) - (b.animacy === 'anim' ? 0 : 1);
  });
  return cells;
}

function shortCells(forms, accepts, extra) {
  const cells = [];
  const seen = new Set();
  for (const [form, g] of usable(forms, accepts)) {
    const cell = { ...extra };
    if (g.has('plur'))
      cell.number = 'plur';
    else
      cell.gender = GENDERS.find((x) => g.has(x));
    cell.short = true;
    cell.form = form;
    const key = (cell.number || '') + (cell.gender || '');
    if (seen.has(key))
      continue;
    seen.add(key);
    cells.push(cell);
  }
  return cells;
}

// Comparatives (новее; the colloquial новей as a variant) and the superlative by its
// nominative masculine singular: the analytic самый + adjective, and beside it as a variant the
// synthetic one OpenCorpora gives (новейший, лучший).
function degreeCells(lemma, forms) {
  const cells = [];
  for (const [form, g] of forms)
    if (g.has('COMP') && !g.has('Cmp2') && !archaic(g))
      cells.push({ degree: 'COMP', ...(cells.length ? { variant: true } : {}), form });
  const superlatives = forms.filter(([form, g]) => g.has('Supr') && g.has('nomn') && g.has('masc') && g.has('sing')
    && !form.startsWith('наи') && !archaic(g)).map(([form]) => form);
  cells.push({ degree: 'Supr', case: 'nomn', number: 'sing', gender: 'masc', analytic: true, form: 'самый ' + lemma });
  if (superlatives.length)
    cells.push({ degree: 'Supr', case: 'nomn', number: 'sing', gender: 'masc', variant: true, form: superlatives[0] });
  return cells;
}

// Short forms and degrees only for a qualitative adjective (новый; not летний, русский).
// A numeral from пять on: one form a case, written as singular.
function numeralCells(forms) {
  const cells = [];
  for (const [form, g] of forms) {
    const c = caseOf(g);
    if (!c || !CASES.includes(c) || archaic(g) || cells.some((x) => x.case === c))
      continue;
    cells.push({ case: c, number: 'sing', form });
  }
  return cells;
}

function adjectiveCells(lemma, forms) {
  const positive = (g) => g.has('ADJF') && !g.has('Supr');
  const cells = fullCells(forms, positive, {});
  const short = forms[0][1].has('Qual') ? shortCells(forms, (g) => g.has('ADJS'), {}) : [];
  if (short.length === 0)
    return cells;
  return [...cells, ...short, ...degreeCells(lemma, forms)];
}

// The conjugation: personal forms (a perfective future written as "pres"), the past, the
// imperative, gerunds and participles. A participle is declined in full when `full` names it
// ("pres actv", "past pssv", …), else given by its nominative masculine singular; a passive
// participle also gets its short forms.
function verbCells(forms, aspect, reflexive, full) {
  const voice = reflexive ? { voice: 'rfle' } : {};
  const cells = [];
  const personal = [];
  const past = {};
  for (const [form, g] of forms) {
    if (!g.has('VERB') || archaic(g))
      continue;
    if (g.has('impr')) {
      if (g.has('excl'))
        cells.push({ type: 'imperative', number: g.has('plur') ? 'plur' : 'sing', ...voice, form });
      continue;
    }
    if ((g.has('pres') && (aspect === 'impf' || !g.has('perf'))) || (g.has('futr') && (aspect === 'perf' || !g.has('impf')))) {
      const person = ['1per', '2per', '3per'].find((p) => g.has(p));
      personal.push({ type: 'conjugation', tense: 'pres', person, number: g.has('plur') ? 'plur' : 'sing', ...voice, form });
    } else if (g.has('past')) {
      if (g.has('plur'))
        past.plur = past.plur || form;
      else
        past[GENDERS.find((x) => g.has(x))] = past[GENDERS.find((x) => g.has(x))] || form;
    }
  }
  // быть: its present (есть) is one form for every person, which six person cells cannot say, so
  // it is left out; its simple future (буду, будешь…) makes the table, labelled as the future.
  if (aspect === 'impf' && new Set(personal.map((c) => c.person + c.number)).size < 6) {
    personal.length = 0;
    for (const [form, g] of usable(forms, (x) => x.has('VERB') && x.has('futr') && !x.has('impr')))
      personal.push({ type: 'conjugation', tense: 'futr', person: ['1per', '2per', '3per'].find((p) => g.has(p)),
        number: g.has('plur') ? 'plur' : 'sing', ...voice, form });
  }
  const conjugation = [];
  const seenPersonal = new Set();
  for (const cell of personal) {
    const key = cell.person + cell.number;
    if (seenPersonal.has(key))
      continue;
    seenPersonal.add(key);
    conjugation.push(cell);
  }
  for (const g of GENDERS)
    if (past[g])
      conjugation.push({ type: 'conjugation', tense: 'past', number: 'sing', gender: g, ...voice, form: past[g] });
  if (past.plur)
    for (const g of GENDERS)
      conjugation.push({ type: 'conjugation', tense: 'past', number: 'plur', gender: g, ...voice, form: past.plur });
  const imperative = [];
  for (const number of ['sing', 'plur']) {
    const cell = cells.find((c) => c.number === number);
    if (cell)
      imperative.push(cell);
  }
  const gerunds = [];
  for (const [form, g] of forms) {
    // An imperfective verb's past gerund (читав) is out of use.
    if (!g.has('GRND') || archaic(g) || (aspect === 'impf' && g.has('past')))
      continue;
    const cell = { type: 'gerund', aspect };
    if (g.has('V-sh') || gerunds.length)
      cell.variant = true;
    cell.form = form;
    if (!gerunds.some((x) => x.form === form))
      gerunds.push(cell);
  }
  // A colloquial -вши form is only a variant beside a standard gerund.
  if (gerunds.length && gerunds.every((x) => x.variant))
    delete gerunds[0].variant;
  gerunds.sort((a, b) => (a.variant ? 1 : 0) - (b.variant ? 1 : 0));
  const participles = [];
  for (const tense of ['pres', 'past']) {
    for (const v of ['actv', 'pssv']) {
      const extra = { type: 'participle', tense, voice: v };
      const accepts = (g) => g.has('PRTF') && g.has(tense) && g.has(v);
      const declined = fullCells(forms, accepts, extra);
      // An imperfective verb's past passive participle (читанный) is out of everyday use.
      if (declined.length === 0 || (aspect === 'impf' && tense === 'past' && v === 'pssv'))
        continue;
      if (full.includes(tense + ' ' + v))
        participles.push(...declined);
      else
        participles.push(declined[0]);
      // Short present passive participles (читаем) are bookish and read as the personal forms.
      if (v === 'pssv' && tense === 'past')
        participles.push(...shortCells(forms, (g) => g.has('PRTS') && g.has(tense) && g.has('pssv'), extra));
    }
  }
  return [...conjugation, ...imperative, ...gerunds, ...participles];
}

// The lexeme tags of an entry from its lemma's grammemes.
function lexemeTags(pos, head) {
  const keep = {
    NOUN: ['anim', 'inan', 'masc', 'femn', 'neut', 'ms-f', 'Sgtm', 'Pltm', 'Fixd'],
    INFN: ['impf', 'perf', 'tran', 'intr'],
  }[pos];
  if (!keep)
    return null;
  return keep.filter((t) => head.has(t));
}

// ---------------------------------------------------------------------------------------------
// Authored source files.
//
// One entry a line, fields separated by " | ":
//   head | translation | russian = chinese | russian = chinese [| government]...
// head:       lemma [transcription] root, then for a verb "~partner", for a noun or an
//             adjective optionally "{tag,tag}" to choose among homonyms.
// government: "@ description ; meaning ; russian = chinese [; russian = chinese]".
// Lines starting with "#" and blank lines are skipped. A line "= file.json" sends the entries
// below it to that data file.

function parseSource(name) {
  const text = fs.readFileSync(path.join(sourceDir, name), 'utf8');
  const entries = [];
  let file = null;
  text.split('\n').forEach((raw, index) => {
    const line = raw.trim();
    const where = name + ':' + (index + 1);
    if (!line || line.startsWith('#'))
      return;
    if (line.startsWith('= ')) {
      file = line.slice(2).trim();
      return;
    }
    const fields = line.split(' | ').map((f) => f.trim());
    // The head: the lemma up to its [transcription], then the root, ~partner and {hints} in any order.
    const headMatch = fields[0].match(/^([^\[]+?)\s*(\[[^\]]*\])\s*(.*)$/);
    if (!headMatch || fields.length < 4) {
      fail(where + ': cannot read the line');
      return;
    }
    const [, lemma, transcription, restOfHead] = headMatch;
    let root;
    let partner;
    let hint;
    for (const token of restOfHead.match(/\{[^}]*\}|\S+/g) || []) {
      if (token.startsWith('~'))
        partner = token;
      else if (token.startsWith('{'))
        hint = token;
      else
        root = token;
    }
    if (!root)
      fail(where + ': no root');
    const examples = fields.slice(2, 4).map((f) => pair(f, where));
    const relations = fields.slice(4).map((f) => relation(f, where));
    entries.push({
      where, file, lemma: lemma.trim(), transcription, root, partner: partner ? partner.slice(1) : undefined,
      hint: hint ? hint.slice(1, -1).split(',').map((t) => t.trim()).filter(Boolean) : [],
      translation: fields[1], examples, relations,
    });
  });
  return entries;
}

function pair(field, where) {
  const parts = field.split(' = ');
  if (parts.length !== 2)
    fail(where + ': "' + field + '" is not "russian = chinese"');
  return { russian: (parts[0] || '').trim(), chinese: (parts[1] || '').trim() };
}

function relation(field, where) {
  if (!field.startsWith('@ ')) {
    fail(where + ': a field after the examples is not a government "@ …"');
    return null;
  }
  const parts = field.slice(2).split(' ; ').map((p) => p.trim());
  if (parts.length < 3 || parts.length > 4)
    fail(where + ': a government has description ; meaning ; one or two examples');
  return { caseDescription: parts[0], meaning: parts[1], examples: parts.slice(2).map((p) => pair(p, where)) };
}

// ---------------------------------------------------------------------------------------------

const POS_NAMES = { NOUN: '名词', ADJF: '形容词', INFN: '动词', ADVB: '副词', PREP: '前置词', CONJ: '连接词', PRCL: '语气词',
  INTJ: '感叹词', NPRO: '代词', NUMR: '数词', PRED: '谓语副词' };
const GENDER_NAMES = { masc: '阳性', femn: '阴性', neut: '中性', 'ms-f': '阳性' };

// Parts of speech of the entries among the others, named in the head's {…}.
const OTHER_POS = ['ADVB', 'PREP', 'CONJ', 'PRCL', 'INTJ', 'NPRO', 'NUMR', 'PRED', 'ADJF'];

function sourcePos(fileName, hint) {
  if (fileName === 'others.json')
    return OTHER_POS.find((p) => hint.includes(p)) || null;
  if (fileName.startsWith('nouns'))
    return 'NOUN';
  if (fileName.startsWith('verbs'))
    return 'INFN';
  if (fileName === 'adjectives.json')
    return 'ADJF';
  return null;
}

// The generated parts of an entry, from its lemma: tags where they follow from the lexeme, and
// the declension or conjugation. `full` lists the participles declined in full.
function generatedForms(entry, hintTags, full) {
  const generated = generatedTables(entry, hintTags.filter((t) => !t.startsWith('-') && !t.startsWith('+')), full);
  // "{-счётов}": a form of a homonym OpenCorpora mixes into the lexeme (счёты beside счета);
  // "{-образа/plur}": that form in the cells of one number only (образа, icons, beside the
  // plural образы of образ, image, whose genitive singular is образа too); "{-loc2}": the cells
  // of a case the word does not have (на пляже, never на пляжу).
  const leftOut = hintTags.filter((t) => t.startsWith('-')).map((t) => t.slice(1).split('/'));
  const dropped = (c) => leftOut.some(([what, number]) => (c.form === what || c.case === what) && (!number || c.number === number));
  for (const key of ['declension', 'conjugation'])
    if (generated && generated[key] && leftOut.length)
      generated[key] = generated[key].filter((c) => !dropped(c));
  // The first form left of a noun's cell is its standard one.
  if (generated && generated.declension && entry.pos === 'NOUN' && leftOut.length) {
    const seen = new Set();
    for (const c of generated.declension) {
      const key = c.case + ' ' + c.number;
      if (seen.has(key))
        c.variant = true;
      else
        delete c.variant;
      seen.add(key);
    }
  }
  return generated;
}

function generatedTables(entry, hintTags, full) {
  const pos = entry.pos;
  // "ё": a verb whose stressed personal endings OpenCorpora writes without ё (проснешься).
  const yo = hintTags.includes('ё');
  const hint = hintTags.filter((t) => t !== 'ё');
  // Declining words: the lexeme of that part of speech and the cells its kind has.
  const declining = { NOUN: ['noun', nounCells], ADJF: ['adjective', (f) => adjectiveCells(entry.lemma, f)], NUMR: ['numeral', numeralCells] };
  if (declining[pos]) {
    const [name, cellsOf] = declining[pos];
    const forms = lexeme(entry.lemma, [pos, ...hint]);
    if (!forms)
      return { problem: 'OpenCorpora has no ' + name + ' ' + entry.lemma };
    return { head: forms[0][1], declension: cellsOf(forms) };
  }
  if (pos === 'INFN') {
    const forms = lexeme(entry.lemma, ['INFN', ...hint]);
    if (!forms)
      return { problem: 'OpenCorpora has no verb ' + entry.lemma };
    const aspect = forms[0][1].has('perf') ? 'perf' : 'impf';
    const cells = verbCells(forms, aspect, /с[яь]$/.test(entry.lemma), full);
    if (yo)
      for (const c of cells)
        if (c.type === 'conjugation' && c.tense === 'pres' && !(c.person === '1per' && c.number === 'sing') && !(c.person === '3per' && c.number === 'plur'))
          c.form = c.form.replace(/е(шь|т|м|те)(ся|сь)?$/, 'ё$1$2');
    return { head: forms[0][1], conjugation: cells };
  }
  return null;
}

// Participles an already written verb declines in full, so that it keeps doing so.
function fullParticiples(entry) {
  const count = {};
  for (const cell of entry.conjugation || [])
    if (cell.type === 'participle' && !cell.short) {
      const key = cell.tense + ' ' + cell.voice;
      count[key] = (count[key] || 0) + 1;
    }
  return Object.keys(count).filter((k) => count[k] > 1);
}

function buildFromSource(s, existing, fileName) {
  const pos = sourcePos(fileName, s.hint);
  const entry = { id: existing ? existing.id : undefined, lemma: s.lemma, pos };
  const hint = s.hint.filter((t) => !OTHER_POS.includes(t));
  if (!pos)
    return { problem: s.where + ': no part of speech for ' + s.lemma };
  const other = fileName === 'others.json';
  // "{!intr}" or "{!tran}" on a verb: its transitivity where OpenCorpora's disagrees with the
  // verb's own government (заплакать, tagged transitive there, takes no object); a plain "{tran}"
  // still only chooses among homonyms.
  const transitivity = pos === 'INFN' ? hint.filter((t) => t === '!tran' || t === '!intr').map((t) => t.slice(1)) : [];
  const formsHint = hint.filter((t) => !t.startsWith('!'));
  const generated = other && pos !== 'NUMR' ? { head: new Set() } : generatedForms(entry, formsHint, []);
  if (generated.problem)
    return { problem: s.where + ': ' + generated.problem };
  if (!s.transcription)
    return { problem: s.where + ': no transcription (run --fill-transcriptions)' };
  const out = { id: entry.id, lemma: s.lemma, pos, tags: lexemeTags(pos, generated.head) || [] };
  if (transitivity.length)
    out.tags = [...out.tags.filter((t) => t !== 'tran' && t !== 'intr'), ...transitivity];
  if (pos === 'ADJF' && !other)
    out.tags = ['Qual'].filter((t) => generated.head.has(t));
  // Among the others an adjective is one with short forms only (рад), which the client's table
  // does not take, or a pronoun adjective its line marks {ADJF,Apro} (какой-то).
  if (other)
    out.tags = pos === 'ADJF' ? (hint.includes('Apro') ? ['Apro'] : ['Qual']) : [];
  // A pronoun adjective is a pronoun to a learner's dictionary.
  out.partOfSpeech = out.tags.includes('Apro') ? '代词' : POS_NAMES[pos];
  out.translation = s.translation;
  out.transcription = s.transcription;
  if (pos === 'NOUN')
    out.gender = out.tags.includes('Pltm') ? '复数' : GENDER_NAMES[out.tags.find((t) => GENDER_NAMES[t])];
  out.examples = s.examples;
  out.root = s.root;
  out.stem = stemOf(s.lemma, pos);
  if (pos === 'INFN') {
    out.aspect = out.tags.includes('perf') ? 'perf' : 'impf';
    out.partner = s.partner || '';
    out.reflexive = /с[яь]$/.test(s.lemma);
    out.conjugation = generated.conjugation;
    if (s.relations.length)
      out.caseRelations = s.relations;
  } else if (generated.declension) {
    out.declension = generated.declension;
  } else if (other && pronounAdjective(out)) {
    const table = pronounAdjectiveTable(out);
    if (table.problem)
      return { problem: s.where + ': ' + table.problem };
    out.declension = table.entry.declension;
  }
  if (pos === 'PREP' && s.relations.length)
    out.caseRelations = s.relations;
  return { entry: out };
}

// The stem a learner sees: the lemma without its inflectional ending.
function stemOf(lemma, pos) {
  if (pos === 'INFN') {
    const m = lemma.match(/^(.*?)(ть|ти|чь)(ся|сь)?$/);
    return m ? m[1] + '-' : lemma;
  }
  if (pos === 'ADJF')
    return lemma.replace(/(ый|ий|ой)$/, '');
  if (pos !== 'NOUN' && pos !== 'NUMR')
    return lemma;
  return lemma.replace(/[аяоеьйиы]$/, '');
}

// An entry written before the generator keeps its authored tables, which were checked against
// OpenCorpora form by form: each of its forms must still be one of its lexeme's. What those
// tables lacked is added from the lexeme: the comparative and superlative of a qualitative
// adjective and the short forms of a past passive participle.
function regenerate(entry) {
  const own = [...(entry.declension || []), ...(entry.conjugation || [])];
  if (own.length === 0 && pronounAdjective(entry))
    return pronounAdjectiveTable(entry);
  if (own.length === 0 || !['NOUN', 'ADJF', 'INFN'].includes(entry.pos))
    return { entry };
  const forms = lexeme(entry.lemma, [entry.pos === 'NOUN' && entry.tags.includes('Pltm') ? 'NOUN' : entry.pos, ...hintOf(entry)],
    new Set(own.map((c) => c.form)));
  if (!forms) {
    // A plural-only noun OpenCorpora files under a singular (деньги under деньга) stays as written.
    console.log('generate: note: ' + entry.lemma + ' is not a lexeme of its own in OpenCorpora; its table stays as written');
    return { entry };
  }
  return check(entry, own, forms);
}

// A pronoun adjective (мой, этот, весь, какой-то) declines as an adjective does, and the
// language-analysis host gives its table as it gives any adjective's.
function pronounAdjective(entry) {
  return entry.pos === 'ADJF' && (entry.tags || []).includes('Apro');
}

function pronounAdjectiveTable(entry) {
  const forms = lexeme(entry.lemma, ['ADJF', 'Apro']);
  if (!forms)
    return { problem: 'OpenCorpora has no pronoun adjective ' + entry.lemma };
  return { entry: { ...entry, declension: adjectiveCells(entry.lemma, forms) } };
}

function check(entry, own, forms) {
  // OpenCorpora leaves out many a ё (проснемся); the authored tables write it.
  const fold = (w) => w.replace(/ё/g, 'е');
  const known = new Set(forms.map((f) => fold(f[0])));
  const foreign = own.filter((c) => !known.has(fold(c.form)) && !c.analytic && !c.form.startsWith('самый ')).map((c) => c.form);
  if (foreign.length)
    return { problem: entry.lemma + ': not forms of its OpenCorpora lexeme: ' + [...new Set(foreign)].join(', ') };
  const out = { ...entry };
  // Degrees for the qualitative adjectives, which are those with short forms here.
  if (entry.pos === 'ADJF' && entry.declension && entry.declension.some((c) => c.short)) {
    out.declension = [...entry.declension.filter((c) => !c.degree), ...degreeCells(entry.lemma, forms)];
  }
  if (entry.pos === 'INFN') {
    const cells = entry.conjugation.filter((c) => !(c.type === 'participle' && c.short));
    const has = cells.some((c) => c.type === 'participle' && c.tense === 'past' && c.voice === 'pssv');
    const short = has ? shortCells(forms, (g) => g.has('PRTS') && g.has('past') && g.has('pssv'),
      { type: 'participle', tense: 'past', voice: 'pssv' }) : [];
    out.conjugation = [...cells, ...short];
  }
  return { entry: out };
}

function hintOf(entry) {
  if (entry.pos === 'NOUN')
    return (entry.tags || []).filter((t) => ['anim', 'inan', 'masc', 'femn', 'neut'].includes(t));
  if (entry.pos === 'INFN')
    return (entry.tags || []).filter((t) => ['impf', 'perf'].includes(t));
  return [];
}

function keyed(entry) {
  const out = {};
  const order = ['id', 'lemma', 'pos', 'tags', 'partOfSpeech', 'translation', 'transcription', 'gender', 'examples', 'content',
    'detail', 'root', 'stem', 'aspect', 'partner', 'reflexive', 'declension', 'conjugation', 'caseRelations', 'sentenceAnalysis'];
  for (const key of order)
    if (entry[key] !== undefined)
      out[key] = entry[key];
  for (const key of Object.keys(entry))
    if (out[key] === undefined)
      out[key] = entry[key];
  for (const key of ['declension', 'conjugation'])
    if (out[key])
      out[key] = out[key].map(ordered);
  return out;
}

function readSources() {
  if (!fs.existsSync(sourceDir))
    return [];
  return fs.readdirSync(sourceDir).filter((n) => n.endsWith('.txt')).sort().flatMap(parseSource);
}

// Government added to an entry written before the generator: source/government.txt lines
// "lemma | @ …".
function readGovernment() {
  const file = path.join(sourceDir, 'government.tsv');
  const added = new Map();
  if (!fs.existsSync(file))
    return added;
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const line = raw.trim();
    if (!line || line.startsWith('#'))
      return;
    const fields = line.split(' | ');
    added.set(fields[0].trim(), fields.slice(1).map((f) => relation(f.trim(), 'government.tsv:' + (index + 1))));
  });
  return added;
}

function build() {
  const current = new Map();
  for (const f of FILES) {
    const file = path.join(dataDir, f.name);
    current.set(f.name, fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : []);
  }
  const sources = readSources();
  // "= nouns": the masculine nouns to one file, the others to the other.
  for (const s of sources) {
    if (s.file !== 'nouns')
      continue;
    const forms = lexeme(s.lemma, ['NOUN', ...s.hint.filter((t) => !t.startsWith('-') && !t.startsWith('+'))]);
    const head = forms ? forms[0][1] : new Set();
    s.file = head.has('masc') || head.has('ms-f') ? 'nouns-masculine.json' : 'nouns-feminine-neuter.json';
  }
  const sourced = new Map(sources.map((s) => [s.lemma.toLowerCase(), s]));
  const government = readGovernment();
  const problems = [];
  const out = new Map();
  const lemmaFile = new Map();
  for (const f of FILES) {
    const list = [];
    for (const entry of current.get(f.name)) {
      // An entry with a source line is rebuilt from it below, in the file the line names.
      if (sourced.has(entry.lemma.toLowerCase()))
        continue;
      // A later entry whose source line is gone goes with it.
      if (entry.id > f.written && !WRITTEN_SINCE.has(entry.lemma)) {
        console.log('generate: ' + f.name + ': ' + entry.lemma + ' left out: it has no source line');
        continue;
      }
          const result = regenerate(entry);
      if (result.problem) {
        problems.push(f.name + ': ' + result.problem);
        list.push(entry);
        continue;
      }
      if (government.has(entry.lemma))
        result.entry.caseRelations = government.get(entry.lemma);
      list.push(result.entry);
    }
    out.set(f.name, list);
  }
  // Source entries keep their ids; new ones take the next free id of their file.
  const fromSource = [];
  const yoForms = new Map();
  for (const s of sources) {
    const f = FILES.find((x) => x.name === s.file);
    if (!f) {
      problems.push(s.where + ': no data file "' + s.file + '"');
      continue;
    }
    const existing = current.get(f.name).find((e) => e.lemma.toLowerCase() === s.lemma.toLowerCase());
    const result = buildFromSource(s, existing, f.name);
    if (result.problem) {
      problems.push(result.problem);
      continue;
    }
    out.get(f.name).push(result.entry);
    fromSource.push(result.entry);
    yoForms.set(result.entry, s.hint.filter((t) => t.startsWith('+')).map((t) => t.slice(1)));
  }
  pruneRareForms(fromSource, [...out.values()].flat().filter((e) => !fromSource.includes(e)));
  // "{+дёшево}": a form with its ё where it is said, which OpenCorpora leaves out or puts on
  // another е (дешёв for дёшев); it stands in every cell that spells it so, ё aside.
  const withoutYo = (form) => form.replace(/ё/g, 'е');
  for (const [e, forms] of yoForms)
    for (const form of forms)
      for (const c of [...(e.declension || []), ...(e.conjugation || [])])
        if (withoutYo(c.form) === withoutYo(form))
          c.form = form;
  for (const f of FILES) {
    const list = out.get(f.name);
    const taken = new Set(list.filter((e) => e.id !== undefined).map((e) => e.id));
    let next = f.first;
    for (const e of list) {
      if (e.id !== undefined)
        continue;
      while (taken.has(next))
        next++;
      if (next > f.last)
        problems.push(f.name + ': no id left for ' + e.lemma);
      e.id = next;
      taken.add(next);
    }
    list.sort((a, b) => a.id - b.id);
    for (const e of list) {
      const other = lemmaFile.get(e.lemma.toLowerCase());
      if (other)
        problems.push(e.lemma + ' is in ' + other + ' and ' + f.name);
      lemmaFile.set(e.lemma.toLowerCase(), f.name);
    }
  }
  problems.push(...lint(out));
  return { out, problems };
}

// Forms OpenCorpora lists that a general dictionary of the language does not (hunspell's ru_RU):
// plurals of uncountable nouns (вниманиями), rare participles and gerunds (терянный,
// понравясь), short forms and degrees of relative adjectives (посадочен, книжнее). These kinds
// of cells are optional in a table, so an unknown one is left out; the tables' main cells stay.
function unknownWords(words) {
  const list = [...new Set(words)].filter((w) => !w.includes(' '));
  const out = execFileSync('hunspell', ['-d', 'ru_RU', '-l'], { input: list.join('\n') + '\n', encoding: 'utf8' });
  return new Set(out.split('\n').map((w) => w.trim()).filter(Boolean));
}

function pruneRareForms(entries, legacy) {
  const cells = [...entries, ...legacy].flatMap((e) => [...(e.declension || []), ...(e.conjugation || [])]);
  const forms = cells.map((c) => c.form);
  const unknown = unknownWords([...forms, ...forms.filter((f) => f.includes('ё')).map((f) => f.replace(/ё/g, 'е'))]);
  // A ё OpenCorpora writes where none is (лёгче, болён): the form without it, when that is a word.
  for (const c of [...entries, ...legacy].flatMap((e) => (e.declension || []).filter((x) => x.degree || x.short)))
    if (unknown.has(c.form) && c.form.includes('ё') && !unknown.has(c.form.replace(/ё/g, 'е')))
      c.form = c.form.replace(/ё/g, 'е');
  for (const e of entries)
    for (const c of [...(e.declension || []), ...(e.conjugation || [])])
      if (unknown.has(c.form) && c.form.includes('ё') && !unknown.has(c.form.replace(/ё/g, 'е')))
        c.form = c.form.replace(/ё/g, 'е');
  for (const e of legacy)
    if (e.declension)
      e.declension = e.declension.filter((c) => !(c.degree && c.variant && unknown.has(c.form)));
  for (const e of entries) {
    if (e.pos === 'NOUN' && !e.tags.includes('Pltm')) {
      const plural = e.declension.filter((c) => c.number === 'plur' && !c.variant);
      if (plural.length && plural.filter((c) => unknown.has(c.form)).length >= 3) {
        e.declension = e.declension.filter((c) => c.number !== 'plur');
        e.tags = [...e.tags, 'Sgtm'];
      }
    }
    if (e.pos === 'ADJF' && e.declension) {
      const short = e.declension.filter((c) => c.short);
      if (short.filter((c) => unknown.has(c.form)).length >= 2)
        e.declension = e.declension.filter((c) => !c.short && !c.degree);
      const comparative = e.declension.find((c) => c.degree === 'COMP' && !c.variant);
      if (comparative && unknown.has(comparative.form))
        e.declension = e.declension.filter((c) => !c.degree);
      e.declension = e.declension.filter((c) => !(c.degree && c.variant && unknown.has(c.form)));
    }
    if (e.pos === 'INFN') {
      const dropped = new Set();
      for (const c of e.conjugation)
        if (c.type === 'participle' && unknown.has(c.form))
          dropped.add(c.tense + ' ' + c.voice);
      // An imperative nobody uses (произойди, случайся) goes too, with its pair.
      const noImperative = e.conjugation.some((c) => c.type === 'imperative' && unknown.has(c.form));
      e.conjugation = e.conjugation.filter((c) => !(c.type === 'participle' && dropped.has(c.tense + ' ' + c.voice))
        && !(c.type === 'gerund' && unknown.has(c.form)) && !(c.type === 'imperative' && noImperative));
      const gerunds = e.conjugation.filter((c) => c.type === 'gerund');
      if (gerunds.length && gerunds.every((c) => c.variant))
        delete gerunds[0].variant;
    }
  }
}

// What a generated data set must hold beyond its shape: partners that exist and point back,
// examples that use the word.
function lint(out) {
  const problems = [];
  const all = new Map();
  for (const [file, list] of out)
    for (const e of list)
      all.set(e.lemma, { e, file });
  for (const [file, list] of out) {
    for (const e of list) {
      // A verb of one aspect only (знать, быть) has no partner.
      if (e.pos === 'INFN' && e.partner) {
        const p = all.get(e.partner);
        if (!p)
          problems.push(file + ': ' + e.lemma + ': no entry for its partner ' + e.partner);
        else if (p.e.partner !== e.lemma || p.file !== file || p.e.aspect === e.aspect)
          problems.push(file + ': ' + e.lemma + ' and ' + e.partner + ' are not a pair in one file');
      }
      if (e.pos === 'sentence' || !(e.declension || e.conjugation))
        continue;
      const forms = new Set([e.lemma.toLowerCase(), ...[...(e.declension || []), ...(e.conjugation || [])].map((c) => c.form.toLowerCase())]);
      for (const ex of e.examples || []) {
        const words = new Set((ex.russian.toLowerCase().match(/[а-яё]+(?:-[а-яё]+)*/g) || []));
        if (![...forms].some((f) => (f.includes(' ') ? ex.russian.toLowerCase().includes(f) : words.has(f))))
          problems.push(file + ': ' + e.lemma + ': the example does not use the word: ' + ex.russian);
      }
    }
  }
  return problems;
}

function render(list) {
  return pretty(list.map(keyed), '') + '\n';
}

function fillTranscriptions() {
  const headOf = (t) => t.split(' | ')[0];
  const wanting = (t) => t && !t.startsWith('#') && !t.startsWith('= ') && !headOf(t).includes('[');
  for (const name of fs.readdirSync(sourceDir).filter((n) => n.endsWith('.txt'))) {
    const file = path.join(sourceDir, name);
    const lines = fs.readFileSync(file, 'utf8').split('\n');
    const lemmas = lines.filter((l) => wanting(l.trim())).map((l) => headOf(l.trim()).split(/\s+/)[0]);
    if (lemmas.length === 0)
      continue;
    // One word a line in, one transcription a line out.
    const ipa = execFileSync('espeak-ng', ['-v', 'ru', '-q', '--ipa'], { input: lemmas.join('\n') + '\n', encoding: 'utf8' })
      .split('\n').map((x) => x.trim()).filter(Boolean);
    if (ipa.length !== lemmas.length)
      throw new Error(name + ': espeak-ng gave ' + ipa.length + ' transcriptions for ' + lemmas.length + ' words');
    let next = 0;
    const out = lines.map((line) => {
      if (!wanting(line.trim()))
        return line;
      const lemma = lemmas[next];
      return line.replace(lemma, lemma + ' [' + syllableStress(ipa[next++]) + ']');
    });
    fs.writeFileSync(file, out.join('\n'));
  }
}

// espeak-ng marks the stress before the vowel (knʲˈiɡa); a dictionary marks it before the
// syllable (ˈknʲiɡə).
function syllableStress(ipa) {
  const vowels = 'aeiouɨɪʊəɐɛɔæʉɑʌɵ';
  let s = ipa.replace(/ɑ/g, 'a').replace(/ʌ/g, 'ə').replace(/ɵ/g, 'o').replace(/ɭ/g, 'l').replace(/jj/g, 'j')
    .replace(/tʲ?sʲə$/, 't͡sə');
  const at = s.indexOf('ˈ');
  if (at < 0)
    return s;
  s = s.slice(0, at) + s.slice(at + 1);
  let i = at;
  while (i > 0 && !vowels.includes(s[i - 1]) && s[i - 1] !== ' ')
    i--;
  // One consonant (with its palatalisation mark) opens the syllable after a vowel.
  if (i > 0 && vowels.includes(s[i - 1])) {
    let j = at;
    while (j > i + 1 && (s[j - 1] === 'ʲ' || s[j - 1] === 'ː'))
      j--;
    i = Math.max(i, j - 1);
  }
  return s.slice(0, i) + 'ˈ' + s.slice(i);
}

async function main() {
  const args = process.argv.slice(2);
  if (args.includes('--fill-transcriptions')) {
    fillTranscriptions();
    return;
  }
  await loadAz();
  const started = Date.now();
  const { out, problems } = build();
  for (const p of problems)
    fail(p);
  const check = args.includes('--check');
  let differing = 0;
  for (const f of FILES) {
    const file = path.join(dataDir, f.name);
    const text = render(out.get(f.name));
    const now = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
    if (text === now)
      continue;
    differing++;
    if (check)
      fail(f.name + ' differs from what the generator writes (run node ' + path.relative(process.cwd(), __filename) + ')');
    else
      fs.writeFileSync(file, text);
  }
  const total = [...out.values()].reduce((n, l) => n + l.length, 0);
  console.log('generate: ' + total + ' entries, ' + differing + ' file(s) ' + (check ? 'differ' : 'written') + ', '
    + problems.length + ' problem(s), ' + (Date.now() - started) + ' ms');
}

main().catch((e) => {
  console.error('generate: ' + e.message);
  process.exit(2);
});
