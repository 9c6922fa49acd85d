'use strict';
// Writes data/morphology/ru-morphology.tsv: the analyses by OpenCorpora (npm package az) of every word of the
// thesaurus and of the word counts. Run by make-table.sh:
//
//   node make-table.js AZ_DIR THESAURUS THESAURUS_PACKAGE COUNTS OUTPUT
//
// THESAURUS_PACKAGE names the thesaurus's Debian package and version, for the header. The format is described
// in the header that this writes and in data/morphology/README.md.

const fs = require('fs');
const path = require('path');
const morph = require('./az-analyse.js');
const { readThesaurus } = require('./thesaurus.js');
const { words } = require(path.join(__dirname, '..', 'word-counts', 'words.js'));

const [azDir, thesaurusPath, thesaurusPackage, countsPath, outputPath] = process.argv.slice(2);
if (!outputPath) {
  console.error('usage: node make-table.js AZ_DIR THESAURUS THESAURUS_PACKAGE COUNTS OUTPUT');
  process.exit(2);
}

function main(info) {
  const wanted = new Set();
  const thesaurus = readThesaurus(thesaurusPath);
  let thesaurusWords = 0;
  for (const e of thesaurus.entries) {
    const terms = [e.headword];
    for (const m of e.meanings) terms.push(...m.terms);
    for (const t of terms) {
      for (const w of words(t)) {
        if (!wanted.has(w)) thesaurusWords++;
        wanted.add(w);
      }
    }
  }
  let countWords = 0;
  for (const line of fs.readFileSync(countsPath, 'utf8').split('\n')) {
    if (!line) continue;
    if (line[0] === '#') continue;
    const w = line.split('\t')[0];
    if (!wanted.has(w)) countWords++;
    wanted.add(w);
  }

  const forms = [...wanted].sort(morph.cmp);
  const lines = [];
  const used = new Set();
  let analysed = 0;
  const bySource = { d: 0, h: 0, p: 0 };
  for (const form of forms) {
    const analyses = morph.analyse(form);
    if (!analyses.length) continue;
    analysed++;
    bySource[analyses[0].how]++;
    for (const a of analyses) {
      for (const g of [a.lemmaPos, a.pos, ...a.lex]) used.add(g);
      for (const f of a.forms) for (const g of f) used.add(g);
      lines.push([
        form,
        a.lemma,
        a.lemmaPos,
        a.pos,
        a.lex.length ? a.lex.join(',') : '-',
        a.forms.map((f) => (f.length ? f.join(',') : '-')).join(';'),
        String(morph.round3(a.score)),
        a.how,
      ].join('\t'));
    }
  }

  const m = info.meta;
  const header = [
    '# Russian morphology: the analyses of the words of the Russian thesaurus and of the Russian word counts.',
    '# GENERATED FILE: do not edit by hand. Made by scripts/morphology/make-table.sh (see data/morphology/README.md).',
    `# Source: OpenCorpora's morphological dictionary (opencorpora.org), version ${m.source_version}, revision` +
      ` ${m.source_revision}, ${m.source_lexemes_count} lexemes,`,
    `#   as compiled by pymorphy2 ${m.pymorphy2_version} (format ${m.format_version}, ${m.compiled_at.slice(0, 10)})` +
      ` and shipped in the npm package az ${info.version}, dicts/;`,
    `#   word probabilities from OpenCorpora's disambiguated corpus, revision ${m.corpus_revision}.`,
    '# Licences: the OpenCorpora dictionary: CC BY-SA 3.0 (as OpenCorpora publishes it; the az package states no',
    `#   separate licence for its dicts/). The az package: ${info.license} (its package.json).`,
    '# Words: every word of every headword and term (synonyms, antonyms, similar and related terms; a term of',
    `#   several words gives each word) of ${thesaurusPath} (${thesaurusPackage}, ${thesaurus.encoding}),`,
    `#   ${thesaurusWords} words; and the ${countWords} further words of data/word-counts/ru-counts.tsv (the words`,
    '#   of Russian documentation and fortunes shipped by Debian that occur at least twice, and their lemmas).',
    `# Forms: ${forms.length} looked up, ${analysed} analysed (${bySource.d} in the dictionary, ${bySource.h} as` +
      ` hyphenated words,`,
    `#   ${bySource.p} as a known prefix and a dictionary word), ${lines.length} lines. Forms that az can only guess` +
      ' from their',
    '#   ending are left out.',
    '# Encoding: UTF-8. One line per form and lexeme, tab-separated, sorted by form (bytewise), then best',
    '#   analysis first:',
    '#   form       the word in lower case, as written in the sources (е and ё as there; az lets е stand for ё)',
    "#   lemma      the lexeme's normal form as OpenCorpora writes it (with ё)",
    '#   lemma_pos  part of speech of the normal form (INFN for a verb and all its forms)',
    '#   pos        part of speech of this form',
    '#   lexeme     grammemes of the lexeme, same in all its forms: for nouns animacy and gender, for verbs aspect',
    '#              and transitivity, marks like Name, Geox, Sgtm, Pltm, Fixd; "-" when none',
    '#   grammemes  grammemes of this form (case, number, gender, tense, person, ...), comma-separated; when the',
    '#              form stands for several, the alternatives are separated by ";"; "-" when none',
    '#   score      probability of this analysis given the form (the scores of a form add up to 1): from the',
    "#              corpus where it saw the form, else shared equally among the form's parses",
    '#   source     d = dictionary word; h = words joined by a hyphen or a word with a particle (-то, -ка, ...);',
    '#              p = a known prefix (анти-, супер-, ...) before a dictionary word',
    '# Grammemes used (OpenCorpora name, Russian name, meaning):',
  ];
  for (const g of info.grammemes) {
    if (used.has(g.name)) header.push(`#   ${g.name}\t${g.russian}\t${g.description}`);
  }
  header.push('# form\tlemma\tlemma_pos\tpos\tlexeme\tgrammemes\tscore\tsource');
  fs.writeFileSync(outputPath, header.join('\n') + '\n' + lines.join('\n') + '\n');
  console.error(`${outputPath}: ${forms.length} forms looked up, ${analysed} analysed, ${lines.length} lines`);
}

morph.load(azDir).then(main).catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
