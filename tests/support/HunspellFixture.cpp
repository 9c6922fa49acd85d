/*
 * Supplies Russian dictionaries for tests: a small one written from the constants below, and the
 * installed one if there is any. The constants are UTF-8 and are converted only when written.
 */
#include "tests/support/HunspellFixture.h"

#include <string>

#include "base/Cp1251.h"
#include "dictionary/WordForms.h"

namespace tavrelo::test {
namespace {

// Each rule strips an ending, adds another and names the ending it applies to: "A а ы а" makes
// воды of вода. The number in a flag's first line must equal its count of rules.
constexpr std::string_view kAffixes = R"(
SFX A Y 4
SFX A а ы а
SFX A а е а
SFX A а у а
SFX A а ой а

SFX B Y 4
SFX B а и а
SFX B а е а
SFX B а у а
SFX B а ой а

SFX C Y 5
SFX C ый ого ый
SFX C ый ое ый
SFX C ый ые ый
SFX C ый ым ый
SFX C ый ая ый

SFX D Y 4
SFX D ий его ий
SFX D ий ее ий
SFX D ий им ий
SFX D ий яя ий

SFX E Y 2
SFX E ой ое ой
SFX E ой ого ой

SFX F Y 1
SFX F ть л ть

SFX G Y 1
SFX G ь и ь

SFX H Y 1
SFX H ть ли ть

SFX J Y 1
SFX J ый ое ый
)";

// The text starts right at the parenthesis because the first line must be the number of entries,
// 13 here.
constexpr std::string_view kWords = R"(13
вода/A
влага/B
жидкость/G
красный/C
синий/D
такой/E
подобный/C
раздел
раздеть/F
сталь/G
стать/H
силы
алый/J
)";

}  // namespace

std::filesystem::path WriteHunspellFixture(const TempHome& home, std::string_view name, bool windows1251) {
  const auto convert = [&](std::string_view utf8) {
    return windows1251 ? FromUtf8(utf8) : std::string(utf8);
  };
  // The declared encoding must match the bytes that convert produces.
  const std::string encoding = windows1251 ? "SET microsoft-cp1251\n" : "SET UTF-8\n";
  home.Write(std::string(name) + "/ru_RU.aff", encoding + convert(kAffixes));
  home.Write(std::string(name) + "/ru_RU.dic", convert(kWords));
  return home / name;
}

std::filesystem::path InstalledRussianHunspell() {
  const RussianWordForms installed;
  return installed.Installed() ? installed.folder() : std::filesystem::path();
}

}  // namespace tavrelo::test
