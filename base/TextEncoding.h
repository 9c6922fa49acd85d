#pragma once

// Text files may be Windows-1251 (the classic format, and what the program writes by default) or UTF-8.
// The core works on Windows-1251 bytes: files are converted where they are read and written.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrelo {

// The byte order mark that may open a UTF-8 file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class TextEncoding { kCp1251, kUtf8, kUtf8WithBom };

// How a text file's lines end: CR LF, as the program writes the files it makes, or LF, as a file read may
// have them and is then written back.
enum class LineEnd { kCrLf, kLf };

// LF when the bytes hold a line feed and no carriage return; CR LF otherwise (also for mixed line ends).
LineEnd DetectLineEnd(std::string_view bytes);

// UTF-8 when the bytes begin with a byte order mark, or are valid UTF-8 and hold at least one byte above
// 0x7F (Russian Windows-1251 text is practically never valid UTF-8); Windows-1251 otherwise.
TextEncoding DetectEncoding(std::string_view bytes);

// A file's text in Windows-1251 and what the conversion could not keep.
struct DecodedText {
  std::string text;
  TextEncoding encoding = TextEncoding::kCp1251;
  size_t lost = 0;  // characters with no Windows-1251 form (or malformed), each now "?"
  // Where the first of them stands, 1-based, counting characters; 0 when nothing was lost. Lines end at
  // CR LF, CR or LF.
  size_t firstLostLine = 0, firstLostColumn = 0;
};

// The bytes as DetectEncoding finds them, in Windows-1251. A byte order mark is dropped.
DecodedText DecodeText(std::string_view bytes);

// Text typed or pasted into an editor (UTF-8, lines ending at CR LF, CR or LF) at the 1-based "line" and
// "column" of the editor's text: in Windows-1251, with the place of the first lost character counted in
// the editor's text.
DecodedText DecodeInserted(std::string_view utf8, size_t line, size_t column);

// Windows-1251 text as the bytes of "encoding" (a byte order mark first for kUtf8WithBom).
std::string EncodeText(std::string_view cp1251, TextEncoding encoding);

// The bytes as DetectEncoding finds them, in UTF-8 with every character kept (a malformed sequence becomes
// "?"); a byte order mark is dropped. For the desktop editor, which holds what Windows-1251 cannot.
struct Utf8Text {
  std::string text;
  TextEncoding encoding = TextEncoding::kCp1251;
};
Utf8Text DecodeTextKeepingAll(std::string_view bytes);

// UTF-8 text as the bytes of "encoding"; in Windows-1251 a character it has no form for becomes "?" (what
// DecodeInserted(utf8, 1, 1) counts).
std::string EncodeUtf8Text(std::string_view utf8, TextEncoding encoding);

// "3 символа без кодировки Windows-1251 заменены на «?» (первый: строка 2, столбец 5)" (UTF-8) for a decoded
// text that lost characters; empty when it lost none.
std::string LossMessage(const DecodedText& decoded);

// For the question before a text is saved in Windows-1251: "В тексте 2 символа, которых нет в Windows-1251
// (первый: строка 2, столбец 5)" (UTF-8), where "decoded" is DecodeInserted(text, 1, 1); empty when it lost
// none.
std::string SaveLossMessage(const DecodedText& decoded);

// For the editor's status line, which keeps such characters while the copies get "?": "В копиях «?» вместо
// 2 символов не из Windows-1251: строка 2, столбец 5"; empty when there is none.
std::string TypedLossMessage(const DecodedText& decoded);

}  // namespace tavrelo
