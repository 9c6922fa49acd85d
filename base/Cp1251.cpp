#include "base/Cp1251.h"

#include <array>
#include <cstdint>

namespace tavrelo {
namespace {

// Unicode code points of the bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F. The one byte the code page
// leaves unassigned (0x98) maps to U+0098 so that every byte survives a round trip.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Capital/small pairs outside A-Z and А-Я.
constexpr std::array<std::pair<uint8_t, uint8_t>, 15> kOtherCyrillicPairs = {{
    {0xA8, 0xB8},  // Ё ё
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

struct CaseTables {
  std::array<char, 256> lower{};
  std::array<char, 256> upper{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int i = 0; i < 256; ++i) t.lower[i] = t.upper[i] = static_cast<char>(i);
  auto pair = [&t](int capital, int small) {
    t.lower[capital] = static_cast<char>(small);
    t.upper[small] = static_cast<char>(capital);
  };
  for (int i = 'A'; i <= 'Z'; ++i) pair(i, i + 32);
  for (int i = 0xC0; i <= 0xDF; ++i) pair(i, i + 32);
  for (auto [capital, small] : kOtherCyrillicPairs) pair(capital, small);
  return t;
}

constexpr CaseTables kCase = MakeCaseTables();

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char EncodeCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  for (size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

char32_t CodePointOf(char cp1251) {
  auto b = static_cast<uint8_t>(cp1251);
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHighHalf[b - 0x80];
}

char Cp1251Of(char32_t codePoint) {
  return EncodeCp1251(codePoint);
}

char ToLowerCp1251(char c) {
  return kCase.lower[static_cast<uint8_t>(c)];
}
char ToUpperCp1251(char c) {
  return kCase.upper[static_cast<uint8_t>(c)];
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerCp1251(c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperCp1251(c);
  return upper;
}

std::u16string RussianSortKey(std::string_view text) {
  constexpr unsigned char kA = 0xE0, kE = 0xE5, kYo = 0xB8;
  std::u16string key;
  key.reserve(text.size());
  for (const char c : text) {
    const auto lower = static_cast<unsigned char>(ToLowerCp1251(c));
    if (lower >= kA) {
      key += static_cast<char16_t>(0x300 + (lower - kA) * 2);
    } else if (lower == kYo) {
      key += static_cast<char16_t>(0x300 + (kE - kA) * 2 + 1);
    } else {
      key += static_cast<char16_t>(lower);
    }
  }
  return key;
}

bool StartsWithCapital(std::string_view text) {
  if (text.empty()) return false;
  auto c = static_cast<uint8_t>(text.front());
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8;
}

std::string ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    AppendUtf8(out, CodePointOf(ch));
  }
  return out;
}

Utf8Step NextUtf8(std::string_view utf8, size_t i) {
  const auto b = static_cast<uint8_t>(utf8[i]);
  if (b < 0x80) return {b, 1, true};
  const int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
  char32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
  // The sequence needs "extra" continuation bytes after its lead byte.
  bool valid = extra > 0 && i + extra < utf8.size();
  for (int k = 1; valid && k <= extra; ++k) {
    const auto cont = static_cast<uint8_t>(utf8[i + k]);
    if ((cont & 0xC0) != 0x80) valid = false;
    cp = (cp << 6) | (cont & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  if (valid && ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))) {
    valid = false;
  }
  if (valid) return {cp, static_cast<size_t>(extra) + 1, true};
  // Skip the continuation bytes of the broken sequence so that one bad character counts once.
  size_t length = 1;
  while (i + length < utf8.size() && (static_cast<uint8_t>(utf8[i + length]) & 0xC0) == 0x80) ++length;
  return {U'?', length, false};
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Step step = NextUtf8(utf8, i);
    out += step.valid ? EncodeCp1251(step.codePoint) : '?';
    i += step.length;
  }
  return out;
}

}  // namespace tavrelo
