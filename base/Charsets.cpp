#include "base/Charsets.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "base/Cp1251.h"
#include "base/Errors.h"

namespace tavrelo {
namespace {

constexpr size_t kMaxNameLength = 40;

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
  });
}

// An iconv descriptor that closes itself.
class Converter {
 public:
  explicit Converter(std::string_view from) {
    if (IsPlainName(from)) handle_ = ::iconv_open("UTF-8", std::string(from).c_str());
  }
  ~Converter() {
    if (valid()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

bool IsKnownCharset(std::string_view name) {
  return Converter(name).valid();
}

std::string ConvertToUtf8(std::string_view bytes, std::string_view name) {
  Converter converter(name);
  if (!converter.valid()) throw ConversionError("Неизвестная кодировка «" + std::string(name) + "»");
  std::string out;
  // Cyrillic in an 8-bit set takes two bytes in UTF-8; the buffer grows when that is not enough.
  out.resize(bytes.size() * 2 + 16);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  size_t written = 0;
  bool flushed = false;
  while (!flushed) {
    char* to = out.data() + written;
    size_t outLeft = out.size() - written;
    // Once the input is used up, one more call with no input ends a stateful set's shift sequence.
    const bool flushing = inLeft == 0;
    const size_t result = ::iconv(converter.get(), flushing ? nullptr : &in, &inLeft, &to, &outLeft);
    written = out.size() - outLeft;
    if (result != static_cast<size_t>(-1)) {
      flushed = flushing;
    } else if (errno == E2BIG) {
      out.resize(out.size() * 2);
    } else {
      // EILSEQ, or EINVAL for a sequence cut off by the end: say on which line it stands.
      const size_t offset = static_cast<size_t>(in - bytes.data());
      const size_t line = 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
      throw ConversionError("строка " + std::to_string(line) + ": байты, которых нет в кодировке «" +
                            std::string(name) + "»");
    }
  }
  out.resize(written);
  return out;
}

std::optional<std::string> ExactCp1251(std::string_view utf8) {
  std::string out;
  if (!ExactCp1251(utf8, out)) return std::nullopt;
  return out;
}

bool ExactCp1251(std::string_view utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Step step = NextUtf8(utf8, i);
    if (!step.valid) return false;
    const char byte = Cp1251Of(step.codePoint);
    if (byte == '?' && step.codePoint != U'?') return false;
    out += byte;
    i += step.length;
  }
  return true;
}

}  // namespace tavrelo
