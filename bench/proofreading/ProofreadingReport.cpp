// How the proofreader does on planted faults and on correct Russian text:
//   tavrelo_proofreading_report SOURCE_DIR [COPIES]
// 1. Builds COPIES copies (300 unless given, seed 1) of each project of bench/proofreading/projects.txt
//    and proofreads each whole; prints each planted fault of bench/proofreading/planted.txt
//    as found or not, and every other finding (distinct stretches), to read.
// 2. Proofreads whole texts of correct Russian, the Russian Debian FAQ (plain text) and the pages of the
//    Russian GIMP help (HTML), and prints every finding with its sentence, to read, and their number per
//    10,000 Russian words (runs of letters that start with a Russian one).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "base/Diagnostics.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "bench/RussianFaq.h"
#include "dictionary/Proofreader.h"
#include "generation/CopyBuilder.h"
#include "macros/MacroFile.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"
#include "similarity/HtmlToText.h"
#include "similarity/TextToWords.h"

namespace fs = std::filesystem;
using namespace tavrelo;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Utf8Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  for (std::string field; std::getline(s, field, separator);) fields.push_back(field);
  return fields;
}

size_t RussianWords(std::string_view text) {
  size_t words = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool russian = b >= 0xC0 || b == 0xA8 || b == 0xB8;
    if (russian && (i == 0 || !IsLetter(text[i - 1]))) ++words;
  }
  return words;
}

// The finding's stretch and some text around it, on one line, in UTF-8.
std::string InContext(std::string_view text, const ProofFinding& f) {
  const size_t from = f.offset > 60 ? f.offset - 60 : 0;
  const size_t to = std::min(text.size(), f.offset + f.length + 60);
  std::string shown = ToUtf8(text.substr(from, f.offset - from)) + "[[" +
                      ToUtf8(text.substr(f.offset, f.length)) + "]]" +
                      ToUtf8(text.substr(f.offset + f.length, to - f.offset - f.length));
  for (char& c : shown)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return shown;
}

// UTF-8 to Windows-1251, a character the code page lacks as "*": as "?" (FromUtf8) it would read as a
// question mark (the arrows of "Цвета → Экспозиция").
std::string FromUtf8Marked(std::string_view utf8) {
  std::string text;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t size = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    const std::string one = FromUtf8(utf8.substr(i, size));
    text += one == "?" && utf8[i] != '?' ? std::string("*") : one;
    i += size;
  }
  return text;
}

struct Planted {
  std::string project, kind, stretch;  // UTF-8
  bool found = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tavrelo_proofreading_report SOURCE_DIR [COPIES]\n";
    return 2;
  }
  const fs::path source = argv[1];
  const int64_t copies = argc > 2 ? std::stoll(argv[2]) : 300;
  const fs::path folder = source / "bench/proofreading";

  std::vector<Planted> planted;
  for (const std::string& line : Utf8Lines(folder / "planted.txt")) {
    const std::vector<std::string> f = Split(line, '|');
    if (f.size() == 3) planted.push_back({f[0], f[1], f[2]});
  }

  std::cout << "== Copies (" << copies << " of each project, seed 1, whole copies)\n";
  for (const std::string& line : Utf8Lines(folder / "projects.txt")) {
    const std::vector<std::string> f = Split(line, '|');
    if (f.size() != 3) continue;
    const std::string& name = f[0];
    Diagnostics diagnostics;
    const TextFileContent templ = ReadTextFile(source / f[1], diagnostics);
    const TextFileContent macroLines = ReadTextFile(source / f[2], diagnostics);
    MacroSet macros;
    LoadMacroLines(macroLines.lines, source / f[2], macros);
    const VariantsTable table = BuildVariantsTable(macros, '&', source, diagnostics);
    Random random(1);
    CopyBuilder builder(macros, table, '$', 10, random);
    const std::string text = JoinLines(templ.lines);
    std::map<std::pair<std::string, std::string>, int> others;
    std::string copy;
    std::vector<std::string_view> pieces;
    size_t words = 0;
    for (int64_t k = 0; k < copies; ++k) {
      builder.Build(text, k, copy, &pieces);
      words += RussianWords(copy);
      const std::vector<size_t> edges = PieceEdges(pieces);
      // The whole copy: a planted fault may lie inside one variant, which the edges leave to the
      // variant's own proofreading.
      for (const ProofFinding& finding :
           Proofread(copy, {.pieceEdges = edges, .scope = ProofScope::kWholeText})) {
        const std::string kind(ProofFaultName(finding.fault));
        const std::string stretch = ToUtf8(std::string_view(copy).substr(finding.offset, finding.length));
        bool known = false;
        for (Planted& p : planted) {
          if (p.project == name && p.kind == kind && p.stretch == stretch) p.found = known = true;
        }
        if (!known) ++others[{kind, InContext(copy, finding)}];
      }
    }
    std::cout << name << ": " << words
              << " Russian words in its copies; findings that are no planted fault: " << others.size()
              << " distinct\n";
    for (const auto& [what, count] : others)
      std::cout << "  other  " << what.first << "  x" << count << "  " << what.second << "\n";
  }
  size_t found = 0;
  for (const Planted& p : planted) {
    found += p.found;
    std::cout << (p.found ? "  found      " : "  NOT FOUND  ") << p.project << "  " << p.kind << "  «"
              << p.stretch << "»\n";
  }
  std::cout << "planted faults found: " << found << " of " << planted.size() << "\n\n";

  std::cout << "== Correct text (whole texts)\n";
  std::vector<std::pair<std::string, std::string>> texts;
  if (std::string faq = bench::RussianFaq(); !faq.empty()) texts.emplace_back(bench::kRussianFaqPath, faq);
  const fs::path gimp = "/usr/share/gimp/2.0/help/ru";
  std::vector<fs::path> pages;
  if (fs::is_directory(gimp)) {
    for (const auto& entry : fs::directory_iterator(gimp))
      // The index is a list of terms, not text.
      if (entry.path().extension() == ".html" && entry.path().filename() != "gimp-help-index.html") {
        pages.push_back(entry.path());
      }
  }
  std::sort(pages.begin(), pages.end());
  for (const fs::path& page : pages) texts.emplace_back(page.string(), FromUtf8Marked(ReadAll(page)));
  size_t words = 0, findings = 0;
  std::map<std::string, size_t> byKind;
  for (const auto& [name, text] : texts) {
    words += RussianWords(HtmlToText(text));
    for (const ProofFinding& f : Proofread(text, {.pieceEdges = {}, .scope = ProofScope::kWholeText})) {
      ++findings;
      ++byKind[std::string(ProofFaultName(f.fault))];
      std::cout << "  " << fs::path(name).filename().string() << "  " << ProofFaultName(f.fault) << "  "
                << InContext(text, f) << "\n";
    }
  }
  std::cout << texts.size() << " texts (the FAQ and " << pages.size() << " GIMP help pages), " << words
            << " Russian words (of their visible text), " << findings << " findings\n";
  for (const auto& [kind, count] : byKind) std::cout << "  " << kind << ": " << count << "\n";
  std::printf("findings per 10,000 words: %.2f\n", words ? 10000.0 * findings / words : 0.0);
  return 0;
}
