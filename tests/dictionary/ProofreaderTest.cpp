/*
 * Checks the proofreading of Russian text in two ways: a table runs each case over the whole text,
 * and a second test splits a text into pieces and looks only at faults that touch their borders.
 * The table is written in UTF-8 while Proofread gets Cp1251, so text is converted on the way in,
 * and findings are cut out of the Cp1251 string before they are converted back. A case passes with
 * either no finding or exactly one, whose kind and stretch must both match.
 */
#include "dictionary/Proofreader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Cp1251.h"

namespace tavrelo {
namespace {

// Asks for the whole-text scope, so the list of edges can stay empty. With the default options an
// empty list gives no findings, as the last check of the edge test shows.
std::vector<ProofFinding> All(const std::string& text) {
  return Proofread(text, {.pieceEdges = {}, .scope = ProofScope::kWholeText});
}

struct Case {
  const char* text;  // UTF-8
  // Null marks correct text, where a finding of whatever kind fails the case; stretch is then not
  // read.
  std::optional<ProofFault> fault;
  // A finding is one unbroken slice of the source, so the markup between two words belongs to it,
  // as in «о</b> <i>авторе».
  const char* stretch;  // UTF-8, the finding's text when there is one
};

// Each case holds one fault at most, and correct text nowhere else.
const Case kCases[] = {
    // A repeated word.
    {"Мы пили чай, и этот чай был крепким.", std::nullopt, ""},
    {"Хороший чай любят все, чай бодрит.", std::nullopt, ""},
    {"Настоящий чай требует чай хорошей воды.", ProofFault::kRepeatedWord, "чай требует чай"},
    {"Они добавляют добавляют узоры.", ProofFault::kRepeatedWord, "добавляют добавляют"},
    {"Эти параметры похожи на параметры фильтра.", std::nullopt, ""},
    {"Он шёл шаг за шагом.", std::nullopt, ""},
    // Doubled spaces and punctuation.
    {"Чай  остыл.", ProofFault::kDoubledSpace, "  "},
    {"Чай остыл,, и мы ушли.", ProofFault::kDoubledPunctuation, ",,"},
    {"Чай остыл.. Мы ушли.", ProofFault::kDoubledPunctuation, ".."},
    {"Чай остыл ,и мы ушли.", ProofFault::kDoubledPunctuation, " ,"},
    {"Чай остыл,. Мы ушли.", ProofFault::kDoubledPunctuation, ",."},
    {"Чай остыл... Мы ушли?! Нет!!! Неужели?.. Да…", std::nullopt, ""},
    {"Запустите cd .. и ../setup, то есть т. д., и т.д.: готово.", std::nullopt, ""},
    // A sentence's case.
    {"Чай остыл. мы ушли.", ProofFault::kSmallLetterAtStart, ". мы"},
    {"<h1>Заголовок</h1><p>чай остыл.</p>", ProofFault::kSmallLetterAtStart, "чай"},
    {"См. рис. 2, т. е. ниже. Он сказал: «Куда?» — и ушёл.", std::nullopt, ""},
    {"<ul><li>чай;</li><li>сахар.</li></ul>", std::nullopt, ""},
    {"Мы собрали Простые правила.", ProofFault::kCapitalInsideSentence, "собрали Простые"},
    {"Мы живём в Москве, а Вы пишете Ивану про «Быстрые правила» и Выборочное Гауссово размывание.",
     std::nullopt, ""},
    {"Как сказано в FAQ, ВВП растёт.", std::nullopt, ""},
    // о/об, в/во, с/со.
    {"Книга о авторе.", ProofFault::kPrepositionO, "о авторе"},
    {"Он ударился об стену, думал обо всём и об этом.", std::nullopt, ""},
    {"Это есть в всех книгах.", ProofFault::kPrepositionV, "в всех"},
    {"Он живёт во доме.", ProofFault::kPrepositionV, "во доме"},
    {"Во многом он прав, во время чая и во вторник, во имя дела.", std::nullopt, ""},
    {"Подойди с стороны сада.", ProofFault::kPrepositionS, "с стороны"},
    {"Пойдём с мной.", ProofFault::kPrepositionS, "с мной"},
    {"Со временем он пришёл со мной, со стороны сада, с ВВП.", std::nullopt, ""},
    // Agreement.
    {"Это интересный книга.", ProofFault::kAgreement, "интересный книга"},
    {"Мы говорили о новой доме.", ProofFault::kAgreement, "новой доме"},
    {"Мы говорили о новом машине.", std::nullopt, ""},  // «новом» may be a noun, «машине» a surname
    {"Это интересная книга о новом доме, два новых стола.", std::nullopt, ""},
    {"Значение, равное единице, полный воды стакан, программа, использующая библиотеку.", std::nullopt, ""},
    {"Исходный и новый профили, активные кисть и текстура; сделать активным изображение.", std::nullopt, ""},
    {"Мы знаем сюжет, в которой нет смысла.", ProofFault::kRelativeAgreement, "сюжет, в которой"},
    {"Мы знаем сюжет, в котором нет смысла, и версию пакета, которая вышла.", std::nullopt, ""},
    // HTML: markup and references are not words nor punctuation.
    {"<p class=\"a,,b\">Чай <b>остыл</b>&nbsp;&mdash; мы ушли.</p>", std::nullopt, ""},
    {"<p>Чай остыл&nbsp; &nbsp;и мы ушли.</p>", ProofFault::kDoubledSpace, "&nbsp; &nbsp;"},
    {"<p>Книга <b>о</b> <i>авторе</i>.</p><!-- о авторе -->", ProofFault::kPrepositionO, "о</b> <i>авторе"},
    {"<p>Чай  остыл.</p>", std::nullopt, ""},
};

TEST(ProofreaderTest, FindsEachFaultAndLeavesCorrectTextAlone) {
  for (const Case& c : kCases) {
    const std::string text = FromUtf8(c.text);
    const std::vector<ProofFinding> findings = All(text);
    // Correct text fails once per finding, with its kind and stretch, so the output shows which
    // rule misfired.
    if (!c.fault) {
      for (const ProofFinding& f : findings) {
        ADD_FAILURE() << c.text << ": " << ProofFaultName(f.fault) << " «"
                      << ToUtf8(text.substr(f.offset, f.length)) << "»";
      }
      continue;
    }
    // Fatal, because findings[0] below would be out of range for an empty list.
    ASSERT_EQ(findings.size(), 1u) << c.text;
    EXPECT_EQ(findings[0].fault, *c.fault) << c.text;
    // Offset and length count Cp1251 bytes, one per character, so the slice is taken before
    // ToUtf8. In «Чай  остыл.» the doubled space has offset 3 and length 2; in UTF-8 it would
    // start at 6.
    EXPECT_EQ(ToUtf8(text.substr(findings[0].offset, findings[0].length)), c.stretch) << c.text;
  }
}

TEST(ProofreaderTest, ReportsAtPieceEdgesOnlyWhatTouchesOne) {
  // Pieces: "Книга о " | "авторе" | ". Это интересный книга."
  const std::string a = FromUtf8("Книга о "), b = FromUtf8("авторе"), c = FromUtf8(". Это интересный книга.");
  const std::string text = a + b + c;
  const std::vector<std::string_view> pieces = {a, b, c};
  const std::vector<size_t> edges = PieceEdges(pieces);
  // Edges are running sums of the piece sizes without the last one: 8 bytes, then 8 + 6 = 14. The
  // end of the text is no edge.
  EXPECT_EQ(edges, (std::vector<size_t>{a.size(), a.size() + b.size()}));
  // The whole text has «о авторе» at bytes 6 to 14 and «интересный книга» at 20 to 36. Only the
  // first reaches an edge, so one finding is left below.
  EXPECT_EQ(All(text).size(), 2u);
  const std::vector<ProofFinding> atEdges = Proofread(text, {.pieceEdges = edges});
  ASSERT_EQ(atEdges.size(), 1u);
  EXPECT_EQ(atEdges[0].fault, ProofFault::kPrepositionO);
  // A finding that ends right at an edge touches it: a doubled space left by an empty variant.
  const std::string left = FromUtf8("Чай "), right = FromUtf8(" остыл.");
  const std::vector<size_t> edge = {left.size()};
  // The edge is 4, between the spaces at bytes 3 and 4. Neither piece has the fault by itself;
  // joining them makes it.
  EXPECT_EQ(Proofread(left + right, {.pieceEdges = edge}).size(), 1u);
  // One piece has no edge: its faults are the template's.
  EXPECT_TRUE(Proofread(text).empty());
}

}  // namespace
}  // namespace tavrelo
