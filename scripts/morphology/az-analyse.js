'use strict';
// Morphological analysis of single Russian words with the npm package "az" (OpenCorpora's dictionary in the
// DAWG format of pymorphy2). Shared by scripts/morphology/ and scripts/word-counts/.
//
//   const morph = require('./az-analyse');
//   const info = await morph.load('/tmp/az-work');   // or the package folder itself
//   morph.analyse('стали')   // => [{ lemma, lemmaPos, pos, lex, forms, score, how }, ...]
//
// An analysis groups the parses of one word that belong to one lexeme and share the grammemes that do not change
// with the form:
//   lemma     the lexeme's normal form as OpenCorpora writes it (lower case, with ё): стать, сталь
//   lemmaPos  the part of speech of that normal form: INFN for all the forms of a verb, ADJF for short forms and
//             comparatives of an adjective
//   pos       the part of speech of this very form: VERB, INFN, PRTF, PRTS, GRND, NOUN, ADJF, ADJS, COMP, ...
//   lex       the grammemes that hold for the whole lexeme (or, for participles, for the participle): for nouns
//             animacy and gender (anim, inan, masc, femn, neut, Ms-f, GNdr) and marks such as Sgtm, Pltm, Fixd,
//             Name, Geox; for verbs aspect and transitivity (perf, impf, tran, intr)
//   forms     the alternatives of the changing grammemes of this form, each a list: [['plur','nomn'], ['sing','gent']]
//   score     how likely this analysis is, summed over its forms; the scores of a word add up to 1. As in
//             pymorphy2: P(tag | word) from OpenCorpora's disambiguated corpus, which az ships for about 31,500
//             words (p_t_given_w.intdawg), looked up by the word as written; a parse that the corpus never saw
//             gets 0; a word the corpus lacks shares 1 equally among its parses. (az's own score mixes the two
//             when the corpus saw only some parses of a word, so it is recomputed here.)
//   how       'd' the word is in the dictionary; 'h' made of dictionary words joined by a hyphen or with a particle
//             such as -то, -ка; 'p' a dictionary word behind a known prefix (супер-, анти-, ...);
//             'g' a guess from the word's ending (only with { guess: true })
// Grammemes are in OpenCorpora's order (the order of az's dicts/grammemes.json), so equal tags are equal strings.

const fs = require('fs');
const path = require('path');

let Az = null;
let grammemeOrder = null;
let grammemeInfo = null;
let posSet = null;
let pTagGivenWord = null;

const HOW = {
  Dictionary: 'd',
  HyphenParticle: 'h',
  HyphenAdverb: 'h',
  HyphenWords: 'h',
  PrefixKnown: 'p',
  PrefixUnknown: 'g',
  SuffixKnown: 'g',
};

// Resolves the az folder: the package folder itself or a folder whose node_modules holds it; without one,
// /tmp/az-work/node_modules/az.
function azFolder(dir) {
  const candidates = dir ? [dir, path.join(dir, 'node_modules', 'az')] : ['/tmp/az-work/node_modules/az'];
  for (const c of candidates) {
    if (fs.existsSync(path.join(c, 'package.json')) && fs.existsSync(path.join(c, 'dicts', 'words.dawg'))) {
      return path.resolve(c);
    }
  }
  throw new Error('az not found in ' + candidates.join(', ') +
    ' (install it with: mkdir -p /tmp/az-work && cd /tmp/az-work && npm install az)');
}

function load(dir) {
  let folder;
  try {
    folder = azFolder(dir);
  } catch (e) {
    return Promise.reject(e.message);
  }
  Az = require(folder);
  const grammemes = JSON.parse(fs.readFileSync(path.join(folder, 'dicts', 'grammemes.json'), 'utf8'));
  grammemeOrder = new Map();
  grammemeInfo = [];
  posSet = new Set();
  grammemes.forEach((g, i) => {
    grammemeOrder.set(g[0], i);
    grammemeInfo.push({ name: g[0], parent: g[1], russian: g[2], description: g[3] });
    if (g[1] === 'POST') posSet.add(g[0]);
  });
  const pkg = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
  const meta = {};
  for (const [k, v] of JSON.parse(fs.readFileSync(path.join(folder, 'dicts', 'meta.json'), 'utf8'))) meta[k] = v;
  return new Promise((resolve, reject) => {
    Az.Morph.init(path.join(folder, 'dicts'), (err) => {
      if (err) return reject(err);
      Az.DAWG.load(path.join(folder, 'dicts', 'p_t_given_w.intdawg'), 'int', (err2, dawg) => {
        if (err2) return reject(err2);
        pTagGivenWord = dawg;
        resolve({ folder, version: pkg.version, license: pkg.license, meta, grammemes: grammemeInfo });
      });
    });
  });
}

function canonical(grams) {
  return grams.slice().sort((a, b) => {
    const ia = grammemeOrder.has(a) ? grammemeOrder.get(a) : 1e9;
    const ib = grammemeOrder.has(b) ? grammemeOrder.get(b) : 1e9;
    return ia - ib || (a < b ? -1 : a > b ? 1 : 0);
  });
}

const exactConfig = {
  ignoreCase: true,
  replacements: { 'е': 'ё' },
  stutter: 0,
  typos: 0,
  parsers: ['Dictionary', 'HyphenParticle', 'HyphenAdverb', 'HyphenWords', 'PrefixKnown'],
  forceParse: false,
  normalizeScore: true,
};
const guessConfig = Object.assign({}, exactConfig, {
  parsers: exactConfig.parsers.concat(['PrefixUnknown?', 'SuffixKnown']),
});

function analyse(word, options) {
  const config = options && options.guess ? guessConfig : exactConfig;
  const parses = Az.Morph(word, config).filter((p) => HOW[p.parser] && p.tag && p.tag.POS);
  const probs = parses.map((p) => {
    if (p.parser !== 'Dictionary') return 0;
    const found = pTagGivenWord.findAll(word.toLocaleLowerCase() + ':' + p.tag);
    return found && found[0] ? found[0][1] / 1000000 : 0;
  });
  const probTotal = probs.reduce((a, b) => a + b, 0);
  const groups = new Map();
  parses.forEach((p, i) => {
    const how = HOW[p.parser];
    let norm = null;
    try {
      norm = p.normalize();
    } catch (e) {
      norm = null;
    }
    const lemma = String(norm || p).toLocaleLowerCase();
    const lemmaPos = norm && norm.tag && norm.tag.POS ? norm.tag.POS : p.tag.POS;
    const pos = p.tag.POS;
    const lex = canonical(p.tag.stat.filter((g) => !posSet.has(g)));
    const flex = canonical(p.tag.flex);
    const key = [lemma, lemmaPos, pos, lex.join(','), how].join('\t');
    let g = groups.get(key);
    if (!g) {
      g = { lemma, lemmaPos, pos, lex, forms: [], formKeys: new Set(), score: 0, how };
      groups.set(key, g);
    }
    const fk = flex.join(',');
    if (!g.formKeys.has(fk)) {
      g.formKeys.add(fk);
      g.forms.push(flex);
    }
    g.score += probTotal > 0 ? probs[i] / probTotal : 1 / parses.length;
  });
  const out = [];
  for (const [key, g] of groups) {
    delete g.formKeys;
    g.key = key;
    g.forms.sort((a, b) => cmp(a.join(','), b.join(',')));
    out.push(g);
  }
  // Dictionary analyses first, then by score, then by text, so that the order never depends on az's own.
  const rank = { d: 0, h: 1, p: 2, g: 3 };
  out.sort((a, b) => rank[a.how] - rank[b.how] || round3(b.score) - round3(a.score) || cmp(a.key, b.key));
  for (const g of out) delete g.key;
  return out;
}

function round3(x) {
  return Math.round(x * 1000) / 1000;
}

function cmp(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// Bytewise comparison of the UTF-8 encodings, the order of `LC_ALL=C sort`.
function cmpBytes(a, b) {
  return Buffer.compare(Buffer.from(a, 'utf8'), Buffer.from(b, 'utf8'));
}

module.exports = { load, analyse, round3, cmp, cmpBytes, azFolder };
