#include "base/TextEncoding.h"

#include "base/Cp1251.h"
#include "base/Plural.h"

namespace tavrelo {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kBom)) return TextEncoding::kUtf8WithBom;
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
  DecodedText decoded;
  decoded.encoding = DetectEncoding(bytes);
  if (decoded.encoding == TextEncoding::kCp1251) {
    decoded.text = bytes;
    return decoded;
  }
  if (decoded.encoding == TextEncoding::kUtf8WithBom) bytes.remove_prefix(kBom.size());
  decoded.text.reserve(bytes.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = NextUtf8(bytes, i);
    const char byte = step.valid ? Cp1251Of(step.codePoint) : '?';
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
      ++column;
    }
    i += step.length;
  }
  return decoded;
}

std::string EncodeText(std::string_view cp1251, TextEncoding encoding) {
  if (encoding == TextEncoding::kCp1251) return std::string(cp1251);
  std::string out = encoding == TextEncoding::kUtf8WithBom ? std::string(kBom) : std::string();
  return out + ToUtf8(cp1251);
}

std::string LossMessage(const DecodedText& decoded) {
  if (decoded.lost == 0) return {};
  const auto lost = static_cast<int64_t>(decoded.lost);
  return CountOf(lost, "символ", "символа", "символов") + " без кодировки Windows-1251 " +
         PluralForm(lost, "заменён", "заменены", "заменены") + " на «?» (первый: строка " +
         std::to_string(decoded.firstLostLine) + ", столбец " + std::to_string(decoded.firstLostColumn) + ")";
}

}  // namespace tavrelo
