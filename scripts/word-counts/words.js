'use strict';
// Splits text into Russian words, the same way for the counts and for the coverage measurements.
//
// A word is a run of Cyrillic letters а-я, ё, possibly joined by single hyphens (из-за, что-то, по-русски,
// интернет-магазин), in lower case. Stress marks and soft hyphens are dropped first. In a hyphenated run that mixes
// scripts (linux-системы) the Russian parts count as words of their own; a run with a digit in it (2-х, 1-й,
// mp3-плеер) gives no word, since its letters are a suffix of a number or part of a code.

const TOKEN = /[\p{L}\p{M}\p{N}]+(?:[-\u2010\u2011][\p{L}\p{M}\p{N}]+)*/gu;
const RUSSIAN = /^[а-яё]+$/;
const DIGIT = /\p{N}/u;

function words(text) {
  const out = [];
  text = text.replace(/[\u0300\u0301\u00ad\u200b\u200c\u200d\u2060]/g, '').normalize('NFC');
  for (const m of text.matchAll(TOKEN)) {
    const token = m[0].toLocaleLowerCase('ru');
    if (DIGIT.test(token)) continue;
    const parts = token.split(/[-\u2010\u2011]/);
    if (parts.every((p) => RUSSIAN.test(p))) {
      out.push(parts.join('-'));
    } else {
      for (const p of parts) if (RUSSIAN.test(p)) out.push(p);
    }
  }
  return out;
}

module.exports = { words };
