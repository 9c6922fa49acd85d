/*
 * Works out how a text's bytes are encoded, converts them to and from the strings the program
 * works on, and words the messages about characters that did not survive. DecodeText and
 * DecodeTextKeepingAll both begin with DetectEncoding and drop a byte order mark before decoding;
 * the first yields Windows-1251 and counts losses, the second yields UTF-8. The loss count and the
 * place of the first loss travel in DecodedText to the three message functions, which return an
 * empty string when nothing was lost.
 */
#include "base/TextEncoding.h"

#include "base/Cp1251.h"
#include "base/Plural.h"

namespace tavrelo {
namespace {

// UTF-8 bytes (no byte order mark) in Windows-1251, counting from (line, column).
DecodedText DecodeUtf8(std::string_view bytes, TextEncoding encoding, size_t line, size_t column) {
  DecodedText decoded;
  decoded.encoding = encoding;
  decoded.text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = NextUtf8(bytes, i);
    const char byte = step.valid ? Cp1251Of(step.codePoint) : '?';
    // A '?' is a loss unless the source itself held a question mark; an invalid sequence counts as
    // one too.
    if (byte == '?' && !(step.valid && step.codePoint == U'?')) {
      if (decoded.lost++ == 0) {
        decoded.firstLostLine = line;
        decoded.firstLostColumn = column;
      }
    }
    decoded.text += byte;
    const bool crBeforeLf = byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if ((byte == '\r' && !crBeforeLf) || byte == '\n') {
      ++line;
      column = 1;
    } else if (!crBeforeLf) {
      // Columns count decoded characters, not bytes, so a two-byte Cyrillic letter moves the
      // column by one.
      ++column;
    }
    i += step.length;
  }
  return decoded;
}

}  // namespace

// A single CR anywhere is enough for kCrLf, and so is a text without line ends, the empty one
// included.
LineEnd DetectLineEnd(std::string_view bytes) {
  return bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos
             ? LineEnd::kLf
             : LineEnd::kCrLf;
}

// A byte order mark decides at once, without a look at the rest, so bytes after it may still be
// invalid. Otherwise one invalid sequence makes the whole text Windows-1251. Pure ASCII reads the
// same either way and is reported as kCp1251.
TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return TextEncoding::kUtf8WithBom;
  bool high = false;
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = NextUtf8(bytes, i);
    if (!step.valid) return TextEncoding::kCp1251;
    high = high || step.length > 1;
    i += step.length;
  }
  return high ? TextEncoding::kUtf8 : TextEncoding::kCp1251;
}

DecodedText DecodeText(std::string_view bytes) {
  const TextEncoding encoding = DetectEncoding(bytes);
  if (encoding == TextEncoding::kCp1251) {
    DecodedText decoded;
    decoded.text = bytes;
    return decoded;
  }
  if (encoding == TextEncoding::kUtf8WithBom) bytes.remove_prefix(kUtf8Bom.size());
  return DecodeUtf8(bytes, encoding, 1, 1);
}

// Takes the place of the insertion, so that a reported loss points into the whole text rather than
// into the inserted piece. The encoding is given, not detected.
DecodedText DecodeInserted(std::string_view utf8, size_t line, size_t column) {
  return DecodeUtf8(utf8, TextEncoding::kUtf8, line, column);
}

std::string EncodeText(std::string_view cp1251, TextEncoding encoding) {
  if (encoding == TextEncoding::kCp1251) return std::string(cp1251);
  std::string out = encoding == TextEncoding::kUtf8WithBom ? std::string(kUtf8Bom) : std::string();
  return out + ToUtf8(cp1251);
}

Utf8Text DecodeTextKeepingAll(std::string_view bytes) {
  Utf8Text decoded;
  decoded.encoding = DetectEncoding(bytes);
  if (decoded.encoding == TextEncoding::kCp1251) {
    decoded.text = ToUtf8(bytes);
    return decoded;
  }
  if (decoded.encoding == TextEncoding::kUtf8WithBom) bytes.remove_prefix(kUtf8Bom.size());
  decoded.text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = NextUtf8(bytes, i);
    if (step.valid) {
      decoded.text.append(bytes.substr(i, step.length));
    } else {
      // Only reachable after a byte order mark, since without one DetectEncoding calls such bytes
      // Windows-1251. These replacements are not counted.
      decoded.text += '?';
    }
    i += step.length;
  }
  return decoded;
}

std::string EncodeUtf8Text(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kCp1251:
      return FromUtf8(utf8);
    case TextEncoding::kUtf8:
      return std::string(utf8);
    case TextEncoding::kUtf8WithBom:
      return std::string(kUtf8Bom) + std::string(utf8);
  }
  // Reached only by a value that none of the cases names; the text is then returned unchanged.
  return std::string(utf8);
}

std::string SaveLossMessage(const DecodedText& decoded) {
  if (decoded.lost == 0) return {};
  const auto lost = static_cast<int64_t>(decoded.lost);
  // The noun and the pronoun must agree with the same count: 1 goes with "символ, которого", 2
  // with "символа, которых", 5 with "символов, которых".
  return "В тексте " + CountOf(lost, "символ", "символа", "символов") + ", " +
         PluralForm(lost, "которого", "которых", "которых") + " нет в Windows-1251 (первый: строка " +
         std::to_string(decoded.firstLostLine) + ", столбец " + std::to_string(decoded.firstLostColumn) + ")";
}

std::string LossMessage(const DecodedText& decoded) {
  if (decoded.lost == 0) return {};
  const auto lost = static_cast<int64_t>(decoded.lost);
  return CountOf(lost, "символ", "символа", "символов") + " без кодировки Windows-1251 " +
         PluralForm(lost, "заменён", "заменены", "заменены") + " на «?» (первый: строка " +
         std::to_string(decoded.firstLostLine) + ", столбец " + std::to_string(decoded.firstLostColumn) + ")";
}

std::string TypedLossMessage(const DecodedText& decoded) {
  if (decoded.lost == 0) return {};
  // "вместо" takes the genitive: 1, 21, 31 символа; every other count символов.
  return "В копиях «?» вместо " + CountOf(decoded.lost, "символа", "символов", "символов") +
         " не из Windows-1251: строка " + std::to_string(decoded.firstLostLine) + ", столбец " +
         std::to_string(decoded.firstLostColumn);
}

}  // namespace tavrelo
