'use strict';
// Reads a MyThes thesaurus (.dat), such as Debian's /usr/share/mythes/th_ru_RU_v2.dat.
//
// The first line names the encoding (that file says UTF-8, after a byte order mark); then each entry is a line
// "headword|N" followed by N lines "(kind)|term|term|...", the kind being синоним, антоним, сходный термин or
// связанный термин. A headword or term may carry remarks in brackets, "знать (гл.)", "удирать (прост.)", which are
// dropped here, and may have several words, "в течение", "дать тягу".

const fs = require('fs');

function readThesaurus(file) {
  const bytes = fs.readFileSync(file);
  let start = 0;
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) start = 3;
  let eol = bytes.indexOf(0x0a, start);
  if (eol < 0) eol = bytes.length;
  const encoding = bytes.slice(start, eol).toString('latin1').trim();
  const text = new TextDecoder(encoding.toLowerCase()).decode(bytes.slice(eol + 1));
  const lines = text.split(/\r?\n/);
  const entries = [];
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    if (!line) continue;
    const bar = line.lastIndexOf('|');
    const count = Number(line.slice(bar + 1));
    if (bar < 0 || !Number.isInteger(count) || line.startsWith('(')) {
      throw new Error(`${file}:${i + 2}: expected "headword|N", got "${line}"`);
    }
    const entry = { headword: clean(line.slice(0, bar)), meanings: [] };
    for (let k = 0; k < count; k++) {
      const m = lines[++i];
      if (m === undefined || !m.startsWith('(')) throw new Error(`${file}:${i + 2}: expected "(kind)|term|..."`);
      // A few lines have text between the bracketed kind and the first "|", "(синоним)гда|завсегда|...": that
      // text is kept as a term too.
      const fields = m.split('|');
      const close = fields[0].indexOf(')');
      fields.splice(1, 0, fields[0].slice(close + 1));
      entry.meanings.push({
        kind: fields[0].slice(1, close),
        terms: fields.slice(1).map(clean).filter((t) => t.length),
      });
    }
    entries.push(entry);
  }
  return { encoding, entries };
}

function clean(term) {
  return term.replace(/\([^)]*\)/g, ' ').replace(/\s+/g, ' ').trim();
}

module.exports = { readThesaurus };
