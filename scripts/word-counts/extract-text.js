'use strict';
// Turns the files of one kind of Russian document into plain text, one paragraph (or fortune) a line, for
// count-words.js. The names of the files come on standard input, one a line; the text goes to standard output.
//
//   node extract-text.js lo-html   < files   LibreOffice help pages: the text of the page's DisplayArea
//   node extract-text.js gimp-html < files   GIMP help pages: the body less the navigation header and footer
//   node extract-text.js man-text  < files   man pages already rendered to text by groff: paragraphs, less the
//                                            running header and footer lines
//   node extract-text.js fortune   < files   fortune files: each text between lines of a single "%", less
//                                            an author's name at its end (" -- Name Surname")
//
// Whitespace inside a paragraph is collapsed to single spaces; empty paragraphs are left out. Files are read in
// the order given (make-counts.sh sorts them), so the output is the same on every run.

const fs = require('fs');

const kind = process.argv[2];
const files = fs.readFileSync(0, 'utf8').split('\n').filter((f) => f.length);

const BLOCK_TAGS = new Set([
  'address', 'article', 'aside', 'blockquote', 'br', 'caption', 'dd', 'div', 'dl', 'dt', 'figcaption', 'figure',
  'footer', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'header', 'hr', 'li', 'nav', 'ol', 'p', 'pre', 'section', 'table',
  'tbody', 'td', 'tfoot', 'th', 'thead', 'title', 'tr', 'ul',
]);

const ENTITIES = {
  amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ', laquo: '«', raquo: '»', bdquo: '„',
  ldquo: '“', rdquo: '”', lsquo: '‘', rsquo: '’', mdash: '—', ndash: '–', hellip: '…', shy: '', copy: '©',
  reg: '®', trade: '™', deg: '°', times: '×', minus: '−', rarr: '→', larr: '←', middot: '·', bull: '•',
  thinsp: ' ', ensp: ' ', emsp: ' ', zwnj: '', zwj: '',
};

function decodeEntities(s) {
  return s.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);/g, (m, e) => {
    if (e[0] === '#') {
      const code = e[1] === 'x' || e[1] === 'X' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10);
      return code > 0 && code < 0x110000 ? String.fromCodePoint(code) : ' ';
    }
    return Object.prototype.hasOwnProperty.call(ENTITIES, e) ? ENTITIES[e] : ' ';
  });
}

// Drops the elements that the page does not show, with what they hold: LibreOffice's help gives the variants of a
// text for each system or module ("LibreOffice - Параметры" on macOS, "Сервис - Параметры" elsewhere) as elements
// with a "hidden" attribute, and its script shows one of them; when the page is opened without naming a system
// or module, that is the one whose id starts with "default", which is kept.
function removeHidden(html) {
  const open = /<([a-zA-Z][a-zA-Z0-9]*)\b[^>]*\shidden\b[^>]*>/g;
  let out = '';
  let from = 0;
  let m;
  while ((m = open.exec(html))) {
    if (/\sid="default/.test(m[0])) continue;
    const tag = m[1].toLowerCase();
    const any = new RegExp('<(/?)' + tag + '\\b[^>]*?(/?)>', 'gi');
    any.lastIndex = m.index + m[0].length;
    let depth = 1;
    let t;
    while (depth > 0 && (t = any.exec(html))) {
      if (t[1]) depth--;
      else if (!t[2]) depth++;
    }
    const end = depth === 0 ? any.lastIndex : html.length;
    out += html.slice(from, m.index) + ' ';
    from = end;
    open.lastIndex = end;
  }
  return out + html.slice(from);
}

function htmlToParagraphs(html) {
  html = html
    .replace(/<!--[\s\S]*?-->/g, ' ')
    .replace(/<(script|style|head|noscript)\b[\s\S]*?<\/\1\s*>/gi, ' ');
  html = removeHidden(html);
  // A block tag ends a paragraph; an inline tag (span, a, em, ...) joins its text to its neighbours as it is
  // shown, so that a word split by markup stays one word.
  html = html.replace(/<\/?([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>/g, (m, tag) => (BLOCK_TAGS.has(tag.toLowerCase()) ? '\n' : ''));
  html = html.replace(/<[^>]*>/g, '');
  return decodeEntities(html).split('\n');
}

function loHtml(text) {
  const start = text.indexOf('<div id="DisplayArea"');
  if (start < 0) return [];
  let end = text.indexOf('<div id="SearchFrame"', start);
  if (end < 0) end = text.indexOf('<footer', start);
  if (end < 0) end = text.length;
  return htmlToParagraphs(text.slice(start, end));
}

function gimpHtml(text) {
  const body = text.indexOf('<body');
  text = body >= 0 ? text.slice(body) : text;
  text = text.replace(/<div class="(navheader|navfooter)">[\s\S]*?<\/div>/g, ' ');
  return htmlToParagraphs(text);
}

function manText(text) {
  const lines = text.split('\n');
  // The first and the last non-empty lines are groff's running header and footer (NAME(1) ... NAME(1)).
  let first = 0;
  while (first < lines.length && !lines[first].trim()) first++;
  let last = lines.length - 1;
  while (last > first && !lines[last].trim()) last--;
  const body = lines.slice(first + 1, last);
  const paragraphs = [];
  let current = [];
  for (const line of body) {
    if (line.trim()) {
      current.push(line);
    } else if (current.length) {
      paragraphs.push(current.join(' '));
      current = [];
    }
  }
  if (current.length) paragraphs.push(current.join(' '));
  return paragraphs;
}

function fortune(text) {
  const fortunes = [];
  let current = [];
  for (const line of text.replace(/\r/g, '').split('\n')) {
    if (line.trim() === '%') {
      fortunes.push(current.join(' '));
      current = [];
    } else {
      current.push(line);
    }
  }
  fortunes.push(current.join(' '));
  // A fortune may end with its author: " -- Евгений Кащеев". Names repeated thousands of times are no prose.
  return fortunes.map((f) => f.replace(/\s--\s+[^.!?\n]{1,60}\s*$/, ''));
}

const extractors = { 'lo-html': loHtml, 'gimp-html': gimpHtml, 'man-text': manText, fortune };
const extract = extractors[kind];
if (!extract) {
  console.error('usage: node extract-text.js lo-html|gimp-html|man-text|fortune < list-of-files');
  process.exit(2);
}

const out = [];
for (const file of files) {
  const text = fs.readFileSync(file, 'utf8');
  for (const paragraph of extract(text)) {
    const p = paragraph.replace(/[\s\u00a0\u2000-\u200b\u2028\u2029\u202f\u205f\u3000\ufeff]+/g, ' ').trim();
    if (p) out.push(p);
  }
}
process.stdout.write(out.length ? out.join('\n') + '\n' : '');
