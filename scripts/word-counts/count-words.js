'use strict';
// Counts the Russian words of the texts that make-counts.sh extracted, as written and by lemma, and writes
// data/word-counts/ru-counts.tsv. Run by make-counts.sh:
//
//   node count-words.js AZ_DIR MANIFEST OUTPUT
//
// MANIFEST has a line per source, tab-separated: package, version, licence, number of files, text file (one
// paragraph a line, from extract-text.js). A paragraph met before, in this source or an earlier one, is not
// counted again: help pages embed the same paragraphs in many pages, and fortunes repeat across collections.

const fs = require('fs');
const path = require('path');
const morph = require(path.join(__dirname, '..', 'morphology', 'az-analyse.js'));
const { words } = require('./words.js');

const [azDir, manifestPath, outputPath] = process.argv.slice(2);
if (!outputPath) {
  console.error('usage: node count-words.js AZ_DIR MANIFEST OUTPUT');
  process.exit(2);
}

// Rows with a count below this are left out; and at most this many rows are kept, the most frequent.
const MIN_COUNT = 2;
const MAX_ROWS = 100000;

function main(info) {
  const sources = fs.readFileSync(manifestPath, 'utf8').split('\n').filter((l) => l.length).map((l) => {
    const [pkg, version, licence, files, textFile] = l.split('\t');
    return { pkg, version, licence, files: Number(files), textFile };
  });

  const seen = new Set();
  const formCount = new Map();
  let tokens = 0;
  let tokensWithRepeats = 0;
  for (const s of sources) {
    s.paragraphs = 0;
    s.repeated = 0;
    s.tokens = 0;
    s.tokensWithRepeats = 0;
    for (const paragraph of fs.readFileSync(s.textFile, 'utf8').split('\n')) {
      if (!paragraph) continue;
      const ws = words(paragraph);
      s.tokensWithRepeats += ws.length;
      if (seen.has(paragraph)) {
        s.repeated++;
        continue;
      }
      seen.add(paragraph);
      s.paragraphs++;
      s.tokens += ws.length;
      for (const w of ws) formCount.set(w, (formCount.get(w) || 0) + 1);
    }
    tokens += s.tokens;
    tokensWithRepeats += s.tokensWithRepeats;
  }

  // Each token's count is shared among the lexemes it may belong to, in proportion to the analyses' scores.
  const lemmaCount = new Map(); // word -> Map(pos -> count)
  let analysedTokens = 0;
  const forms = [...formCount.keys()].sort(morph.cmp);
  for (const form of forms) {
    const n = formCount.get(form);
    const analyses = morph.analyse(form);
    if (!analyses.length) continue;
    analysedTokens += n;
    const total = analyses.reduce((a, g) => a + g.score, 0);
    for (const g of analyses) {
      const share = total > 0 ? g.score / total : 1 / analyses.length;
      let byPos = lemmaCount.get(g.lemma);
      if (!byPos) lemmaCount.set(g.lemma, (byPos = new Map()));
      byPos.set(g.lemmaPos, (byPos.get(g.lemmaPos) || 0) + n * share);
    }
  }

  const rows = [];
  const all = new Set([...formCount.keys(), ...lemmaCount.keys()]);
  for (const word of all) {
    const fc = formCount.get(word) || 0;
    const byPos = [...(lemmaCount.get(word) || new Map())]
      .map(([pos, c]) => [pos, Math.round(c)])
      .filter(([, c]) => c > 0)
      .sort((a, b) => b[1] - a[1] || morph.cmp(a[0], b[0]));
    const lc = byPos.reduce((a, [, c]) => a + c, 0);
    if (fc < MIN_COUNT && lc < MIN_COUNT) continue;
    rows.push({ word, fc, lc, byPos, rank: Math.max(fc, lc) });
  }
  rows.sort((a, b) => b.rank - a.rank || b.fc - a.fc || morph.cmp(a.word, b.word));
  const dropped = Math.max(0, rows.length - MAX_ROWS);
  rows.length = Math.min(rows.length, MAX_ROWS);

  const header = [
    '# Frequencies of Russian words in Russian documentation and fortunes shipped by Debian.',
    '# GENERATED FILE: do not edit by hand. Made by scripts/word-counts/make-counts.sh (see data/word-counts/README.md).',
    '# Encoding: UTF-8. Columns, tab-separated:',
    '#   word          a word in lower case, as written (е and ё kept apart), or a lemma',
    '#   form_count    how many times the word occurs written so',
    '#   lemma_count   how many tokens belong to the lexeme whose normal form is this word, after OpenCorpora',
    '#                 (npm package az); a token with several analyses is shared among them by their',
    '#                 probability, and the shares are rounded; 0 when the word is no lemma',
    '#   lemma_by_pos  lemma_count by the part of speech of the lemma (OpenCorpora: NOUN, ADJF, INFN for verbs',
    '#                 with their participles and gerunds, ADVB, ...), as POS:count, commas between; "-" when none',
    `# Rows: those with form_count or lemma_count >= ${MIN_COUNT}, at most ${MAX_ROWS}` +
      (dropped ? ` (${dropped} less frequent rows left out)` : '') +
      '; most frequent first, ties by word.',
    '# Words: runs of the letters а-я, ё, maybe joined by hyphens; see scripts/word-counts/words.js.',
    '# A paragraph (or fortune) that occurs more than once is counted once.',
    `# Tokens counted: ${tokens} (${tokensWithRepeats} with repeated paragraphs); distinct forms: ${formCount.size};` +
      ` tokens with an analysis: ${analysedTokens}.`,
    `# Morphology: OpenCorpora dictionary ${info.meta.source_version} (revision ${info.meta.source_revision},` +
      ` CC BY-SA 3.0), via npm package az ${info.version} (${info.license}).`,
    '# Sources: package version, licence (from /usr/share/doc/PACKAGE/copyright), files, distinct paragraphs,',
    '# tokens counted:',
  ];
  for (const s of sources) {
    header.push(`#   ${s.pkg} ${s.version}, ${s.licence}, ${s.files} files, ${s.paragraphs} paragraphs, ${s.tokens} tokens`);
  }
  header.push('# word\tform_count\tlemma_count\tlemma_by_pos');
  const lines = rows.map((r) =>
    [r.word, r.fc, r.lc, r.byPos.length ? r.byPos.map(([p, c]) => p + ':' + c).join(',') : '-'].join('\t'));
  fs.writeFileSync(outputPath, header.join('\n') + '\n' + lines.join('\n') + '\n');
  console.error(`${outputPath}: ${rows.length} rows; ${tokens} tokens (${tokensWithRepeats} with repeats), ` +
    `${formCount.size} distinct forms, ${analysedTokens} tokens analysed`);
  for (const s of sources) {
    console.error(`  ${s.pkg}: ${s.files} files, ${s.paragraphs} paragraphs (+${s.repeated} repeated), ` +
      `${s.tokens} tokens (${s.tokensWithRepeats} with repeats)`);
  }
}

morph.load(azDir).then(main).catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
