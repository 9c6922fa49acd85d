'use strict';
// Measures what the morphology data tells, and prints a report (Markdown) to standard output. Run by measure.sh:
//
//   node measure.js AZ_DIR THESAURUS TABLE COUNTS FAQ_TEXT HUNSPELL_BASE
//
// 1. For the thesaurus's one-word headwords: how many get a part of speech, and for nouns gender and animacy, for
//    verbs aspect and transitivity, from OpenCorpora (az) and from Hunspell's ru_RU dictionary. Hunspell's .aff
//    and .dic carry no morphological fields, only affix flags, which are inflection classes; what they can tell
//    is guessed here from the flags and the word's ending (rules below), and checked against OpenCorpora.
// 2. How many headwords and synonyms az analyses.
// 3. How much of a text that neither file was made from (the Russian Debian FAQ) the table and the counts cover.

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const morph = require('./az-analyse.js');
const { readThesaurus } = require('./thesaurus.js');
const { words } = require(path.join(__dirname, '..', 'word-counts', 'words.js'));

const [azDir, thesaurusPath, tablePath, countsPath, faqPath, hunspellBase] = process.argv.slice(2);

const pct = (a, b) => (b ? ((100 * a) / b).toFixed(1) + '%' : '-');
const foldYo = (s) => s.replace(/ё/g, 'е');
const GENDERS = ['masc', 'femn', 'neut', 'Ms-f', 'GNdr'];
const ANIMACY = ['anim', 'inan'];

// ---- Hunspell -------------------------------------------------------------------------------------------------

const VERB_FLAGS = new Set('BDLMPQRTUVWY');
const NOUN_FLAGS = new Set('FGHIJKNO');
const ADJ_FLAGS = new Set('AESXZ');
const VERB_ENDING = /(ть|ться|ти|тись|чь|чься)$/;

function readDic(file) {
  const dic = new Map();
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  for (let i = 1; i < lines.length; i++) {
    const line = lines[i].trim();
    if (!line) continue;
    const slash = line.indexOf('/');
    const word = slash < 0 ? line : line.slice(0, slash);
    const flags = slash < 0 ? '' : line.slice(slash + 1);
    dic.set(word, (dic.get(word) || '') + flags);
  }
  return dic;
}

// hunspell -m for each word, in lower case, Capitalised and UPPER case: the first spelling it knows, with its
// stems (and the flag of the affix that made the form, if any).
function hunspellAnalyse(list) {
  const variants = [];
  for (const w of list) {
    variants.push(w, w[0].toLocaleUpperCase('ru') + w.slice(1), w.toLocaleUpperCase('ru'));
  }
  const r = spawnSync('hunspell', ['-d', hunspellBase, '-m'], { input: variants.join('\n') + '\n', maxBuffer: 1 << 28 });
  if (r.status !== 0 || r.error) throw new Error('hunspell -m failed: ' + (r.error || r.stderr));
  const blocks = r.stdout.toString('utf8').split(/\n\s*\n/);
  // One block per input line; a line with a hyphen is split into parts by hunspell, so such words are looked up
  // in the .dic directly instead.
  const result = new Map();
  let b = 0;
  for (let i = 0; i < variants.length; i++) {
    const v = variants[i];
    const parts = v.split('-').length;
    const got = [];
    for (let k = 0; k < parts; k++, b++) {
      const block = (blocks[b] || '').trim();
      for (const line of block.split('\n')) {
        const m = line.match(/^(\S+)\s+st:(\S+)(?:\s+fl:(\S+))?/);
        if (m && parts === 1) got.push({ spelling: v, stem: m[2], fl: m[3] || '' });
      }
    }
    const w = list[Math.floor(i / 3)];
    if (!result.has(w) && got.length) result.set(w, got);
  }
  return result;
}

// What Hunspell's data can be read to say about a word, guessed from the flags of its stem's entry and endings.
function hunspellGuess(word, analyses, dic) {
  if (!analyses) {
    const flags = dic.get(word);
    if (flags === undefined) return null;
    analyses = [{ spelling: word, stem: word, fl: '' }];
  }
  // Only analyses where the word is its stem's own entry: a headword is a dictionary form.
  const own = analyses.filter((a) => a.stem.toLocaleLowerCase('ru') === a.spelling.toLocaleLowerCase('ru') && !a.fl);
  const guess = { known: true, pos: new Set(), gender: null, aspect: null, transitivity: null };
  for (const a of own) {
    const flags = dic.get(a.stem) || '';
    const lower = a.stem.toLocaleLowerCase('ru');
    const has = (set) => [...flags].some((f) => set.has(f));
    if (VERB_ENDING.test(lower) && has(VERB_FLAGS)) {
      guess.pos.add('INFN');
      // Present gerunds in -я/-а/-уя (flags P, Q) are made only from imperfective verbs.
      guess.aspect = flags.includes('P') || flags.includes('Q') ? 'impf' : 'perf';
      // A verb in -ся is intransitive; one with a -ся counterpart in the dictionary is taken as transitive.
      if (/(ся|сь)$/.test(lower)) guess.transitivity = 'intr';
      else guess.transitivity = dic.has(lower + 'ся') || dic.has(lower + 'сь') ? 'tran' : 'intr';
    }
    if (flags.includes('A') && /(ый|ий|ой)$/.test(lower)) guess.pos.add('ADJF');
    if (has(NOUN_FLAGS)) {
      guess.pos.add('NOUN');
      // Gender from the ending of the nominative singular.
      if (/[ая]$/.test(lower)) guess.gender = 'femn';
      else if (/[оеё]$/.test(lower)) guess.gender = 'neut';
      else if (/ь$/.test(lower)) guess.gender = flags.includes('N') || flags.includes('F') ? 'femn' : 'masc';
      else guess.gender = 'masc';
    }
  }
  return guess;
}

// ---- main -----------------------------------------------------------------------------------------------------

function main() {
  const thesaurus = readThesaurus(thesaurusPath);
  const headwords = [...new Set(thesaurus.entries.map((e) => e.headword.toLocaleLowerCase('ru')))].sort(morph.cmp);
  const single = headwords.filter((h) => words(h).length === 1 && words(h)[0] === h);
  const out = [];
  const say = (s) => out.push(s);

  // 1. az versus Hunspell on the one-word headwords.
  const azInfo = new Map();
  for (const h of single) azInfo.set(h, morph.analyse(h));
  const dic = readDic(hunspellBase + '.dic');
  const hun = hunspellAnalyse(single.filter((h) => !h.includes('-')));
  const stats = {
    n: single.length, azKnown: 0, hunKnown: 0, azPos: 0, hunPos: 0, posAgree: 0, posBoth: 0,
    azNouns: 0, azNounGender: 0, azNounAnim: 0, azNounBoth: 0, hunNounGender: 0, genderAgree: 0, genderBoth: 0,
    azVerbs: 0, azVerbAspect: 0, azVerbTrans: 0, azVerbBoth: 0, hunVerbAspect: 0, aspectAgree: 0, aspectBoth: 0,
    hunVerbTrans: 0, transAgree: 0, transBoth: 0, hunNounAnim: 0,
  };
  for (const h of single) {
    const analyses = azInfo.get(h);
    // The analyses whose lemma is the headword itself (е and ё alike): the headword as a dictionary form.
    const asLemma = analyses.filter((a) => foldYo(a.lemma) === foldYo(h) && a.pos === a.lemmaPos);
    const azPos = new Set(asLemma.map((a) => a.lemmaPos));
    if (analyses.length) stats.azKnown++;
    if (azPos.size) stats.azPos++;
    const g = hunspellGuess(h, hun.get(h), dic);
    if (g) stats.hunKnown++;
    if (g && g.pos.size) stats.hunPos++;
    if (g && g.pos.size && azPos.size) {
      stats.posBoth++;
      if ([...g.pos].some((p) => azPos.has(p))) stats.posAgree++;
    }
    const noun = asLemma.find((a) => a.lemmaPos === 'NOUN');
    if (noun) {
      stats.azNouns++;
      const gender = noun.lex.find((x) => GENDERS.includes(x));
      const anim = noun.lex.find((x) => ANIMACY.includes(x));
      if (gender) stats.azNounGender++;
      if (anim) stats.azNounAnim++;
      if (gender && anim) stats.azNounBoth++;
      if (g && g.pos.has('NOUN') && g.gender) {
        stats.hunNounGender++;
        if (gender && gender !== 'GNdr') {
          stats.genderBoth++;
          const genders = asLemma.filter((a) => a.lemmaPos === 'NOUN').flatMap((a) => a.lex);
          if (genders.includes(g.gender) || (genders.includes('Ms-f') && g.gender === 'femn')) stats.genderAgree++;
        }
      }
    }
    const verb = asLemma.find((a) => a.lemmaPos === 'INFN');
    if (verb) {
      stats.azVerbs++;
      const aspect = verb.lex.find((x) => x === 'perf' || x === 'impf');
      const trans = verb.lex.find((x) => x === 'tran' || x === 'intr');
      if (aspect) stats.azVerbAspect++;
      if (trans) stats.azVerbTrans++;
      if (aspect && trans) stats.azVerbBoth++;
      const verbs = asLemma.filter((a) => a.lemmaPos === 'INFN').flatMap((a) => a.lex);
      if (g && g.aspect) {
        stats.hunVerbAspect++;
        if (aspect) {
          stats.aspectBoth++;
          if (verbs.includes(g.aspect)) stats.aspectAgree++;
        }
      }
      if (g && g.transitivity) {
        stats.hunVerbTrans++;
        if (trans) {
          stats.transBoth++;
          if (verbs.includes(g.transitivity)) stats.transAgree++;
        }
      }
    }
  }
  const s = stats;
  say('## OpenCorpora (az) and Hunspell ru_RU on the thesaurus headwords');
  say('');
  say(`One-word headwords (distinct, lower case): ${s.n} of ${headwords.length}.`);
  say('');
  say('| what | az / OpenCorpora | Hunspell ru_RU, explicit | Hunspell ru_RU, guessed from flags and ending | guess agrees with OpenCorpora |');
  say('| --- | --- | --- | --- | --- |');
  say(`| word known | ${s.azKnown} (${pct(s.azKnown, s.n)}) | ${s.hunKnown} (${pct(s.hunKnown, s.n)}) | | |`);
  say(`| part of speech of the headword as a lemma | ${s.azPos} (${pct(s.azPos, s.n)}) | 0 | ${s.hunPos} (${pct(s.hunPos, s.n)}) | ${s.posAgree} of ${s.posBoth} (${pct(s.posAgree, s.posBoth)}) |`);
  say(`| nouns (after az): gender | ${s.azNounGender} of ${s.azNouns} (${pct(s.azNounGender, s.azNouns)}) | 0 | ${s.hunNounGender} (${pct(s.hunNounGender, s.azNouns)}) | ${s.genderAgree} of ${s.genderBoth} (${pct(s.genderAgree, s.genderBoth)}) |`);
  say(`| nouns: animacy | ${s.azNounAnim} (${pct(s.azNounAnim, s.azNouns)}) | 0 | 0 | |`);
  say(`| nouns: gender and animacy | ${s.azNounBoth} (${pct(s.azNounBoth, s.azNouns)}) | 0 | 0 | |`);
  say(`| verbs (after az): aspect | ${s.azVerbAspect} of ${s.azVerbs} (${pct(s.azVerbAspect, s.azVerbs)}) | 0 | ${s.hunVerbAspect} (${pct(s.hunVerbAspect, s.azVerbs)}) | ${s.aspectAgree} of ${s.aspectBoth} (${pct(s.aspectAgree, s.aspectBoth)}) |`);
  say(`| verbs: transitivity | ${s.azVerbTrans} (${pct(s.azVerbTrans, s.azVerbs)}) | 0 | ${s.hunVerbTrans} (${pct(s.hunVerbTrans, s.azVerbs)}) | ${s.transAgree} of ${s.transBoth} (${pct(s.transAgree, s.transBoth)}) |`);
  say(`| verbs: aspect and transitivity | ${s.azVerbBoth} (${pct(s.azVerbBoth, s.azVerbs)}) | 0 | | |`);
  say('');
  say('Hunspell guesses: a verb is an entry ending in -ть/-ться/-ти/-тись/-чь/-чься with a verb flag; imperfective');
  say('if it has flag P or Q (present gerunds), else perfective; intransitive if it ends in -ся/-сь or has no -ся');
  say('counterpart in the .dic, else transitive. A noun has a noun flag (F G H I J K N O); its gender is read from the');
  say('ending (-а/-я feminine, -о/-е neuter, -ь by flag N/F feminine else masculine, else masculine). An adjective has');
  say('flag A and ends in -ый/-ий/-ой. Animacy cannot be told at all: the .dic lists forms, not which case each is.');
  say('');

  // 2. Coverage of the thesaurus by az.
  const synTerms = new Set();
  const synWords = new Set();
  const allWords = new Set();
  for (const e of thesaurus.entries) {
    for (const w of words(e.headword)) allWords.add(w);
    for (const m of e.meanings) {
      for (const t of m.terms) {
        for (const w of words(t)) allWords.add(w);
        if (m.kind !== 'синоним') continue;
        synTerms.add(t.toLocaleLowerCase('ru'));
        for (const w of words(t)) synWords.add(w);
      }
    }
  }
  const known = new Map();
  const isKnown = (w) => {
    if (!known.has(w)) known.set(w, morph.analyse(w).length > 0);
    return known.get(w);
  };
  const allKnown = (t) => words(t).length > 0 && words(t).every(isKnown);
  const count = (list, f) => list.filter(f).length;
  const hw = headwords;
  const multiHw = hw.filter((h) => words(h).length > 1);
  const terms = [...synTerms];
  const singleTerms = terms.filter((t) => words(t).length === 1);
  const multiTerms = terms.filter((t) => words(t).length > 1);
  say('## How much of the thesaurus az analyses');
  say('');
  say('| what | analysed |');
  say('| --- | --- |');
  say(`| distinct headwords | ${count(hw, allKnown)} of ${hw.length} (${pct(count(hw, allKnown), hw.length)}) |`);
  say(`| one-word headwords | ${count(single, isKnown)} of ${single.length} (${pct(count(single, isKnown), single.length)}) |`);
  say(`| headwords of several words, every word | ${count(multiHw, allKnown)} of ${multiHw.length} (${pct(count(multiHw, allKnown), multiHw.length)}) |`);
  say(`| distinct synonyms (terms of kind синоним) | ${count(terms, allKnown)} of ${terms.length} (${pct(count(terms, allKnown), terms.length)}) |`);
  say(`| one-word synonyms | ${count(singleTerms, allKnown)} of ${singleTerms.length} (${pct(count(singleTerms, allKnown), singleTerms.length)}) |`);
  say(`| synonyms of several words, every word | ${count(multiTerms, allKnown)} of ${multiTerms.length} (${pct(count(multiTerms, allKnown), multiTerms.length)}) |`);
  say(`| distinct words of the synonyms | ${count([...synWords], isKnown)} of ${synWords.size} (${pct(count([...synWords], isKnown), synWords.size)}) |`);
  say(`| distinct words of the whole thesaurus | ${count([...allWords], isKnown)} of ${allWords.size} (${pct(count([...allWords], isKnown), allWords.size)}) |`);
  say('');
  const unknownHw = single.filter((h) => !isKnown(h));
  say(`One-word headwords that az does not know (${unknownHw.length}), the first 40: ${unknownHw.slice(0, 40).join(', ')}.`);
  say('');

  // 3. Coverage of unseen text.
  const table = new Set();
  for (const line of fs.readFileSync(tablePath, 'utf8').split('\n')) {
    if (line && line[0] !== '#') table.add(line.slice(0, line.indexOf('\t')));
  }
  const counts = new Set();
  for (const line of fs.readFileSync(countsPath, 'utf8').split('\n')) {
    if (line && line[0] !== '#') {
      const f = line.split('\t');
      if (Number(f[1]) > 0) counts.add(f[0]);
    }
  }
  let faq = fs.readFileSync(faqPath);
  if (faqPath.endsWith('.gz')) faq = zlib.gunzipSync(faq);
  const tokens = words(faq.toString('utf8'));
  const distinct = [...new Set(tokens)];
  const inTable = count(tokens, (w) => table.has(w));
  const inCounts = count(tokens, (w) => counts.has(w));
  const byAz = count(tokens, isKnown);
  say(`## Coverage of ${path.basename(faqPath)} (used for neither file)`);
  say('');
  say('| what | running words | distinct words |');
  say('| --- | --- | --- |');
  say(`| Russian words | ${tokens.length} | ${distinct.length} |`);
  say(`| in ru-morphology.tsv | ${inTable} (${pct(inTable, tokens.length)}) | ${count(distinct, (w) => table.has(w))} (${pct(count(distinct, (w) => table.has(w)), distinct.length)}) |`);
  say(`| in ru-counts.tsv as a form | ${inCounts} (${pct(inCounts, tokens.length)}) | ${count(distinct, (w) => counts.has(w))} (${pct(count(distinct, (w) => counts.has(w)), distinct.length)}) |`);
  say(`| analysed by az directly (the ceiling) | ${byAz} (${pct(byAz, tokens.length)}) | ${count(distinct, isKnown)} (${pct(count(distinct, isKnown), distinct.length)}) |`);
  // The tokens that matter to a synonym finder: forms of a lexeme whose normal form is a thesaurus headword.
  const headwordSet = new Set(hw.map(foldYo));
  const ofHeadword = tokens.filter((w) => morph.analyse(w).some((a) => headwordSet.has(foldYo(a.lemma))));
  const ofHeadwordInTable = count(ofHeadword, (w) => table.has(w));
  say(`| forms of a thesaurus headword's lexeme (after az) | ${ofHeadword.length} (${pct(ofHeadword.length, tokens.length)}) | |`);
  say(`| of those, in ru-morphology.tsv | ${ofHeadwordInTable} (${pct(ofHeadwordInTable, ofHeadword.length)}) | |`);
  say('');
  const missing = new Map();
  for (const w of tokens) if (!table.has(w) && isKnown(w)) missing.set(w, (missing.get(w) || 0) + 1);
  const top = [...missing].sort((a, b) => b[1] - a[1] || morph.cmp(a[0], b[0])).slice(0, 30);
  say(`Most frequent FAQ words that az knows but the table lacks: ${top.map(([w, n]) => `${w} ${n}`).join(', ')}.`);
  process.stdout.write(out.join('\n') + '\n');
}

morph.load(azDir).then(main).catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
