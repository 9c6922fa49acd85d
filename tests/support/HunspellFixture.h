#pragma once

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace tavrelo::test {

// A tiny Russian Hunspell dictionary, ru_RU.aff and ru_RU.dic, written into the folder "name" of the
// temporary program folder; returns that folder. It knows вода and влага (а: ы, е, у, ой; влага takes и),
// жидкость and сталь (ь: и), красный and подобный (ого, ое, ые, ым, ая), синий (его, ее, им, яя), такой
// (ое, ого), алый (ое only), the homonyms раздел (a noun, and the past of раздеть) and стали (сталь, стать),
// and "силы" as a word of its own. "windows1251" writes it in Windows-1251 instead of UTF-8.
std::filesystem::path WriteHunspellFixture(const TempHome& home, std::string_view name = "hunspell",
                                           bool windows1251 = false);

// Debian's Russian dictionary when hunspell-ru is installed, else an empty path.
std::filesystem::path InstalledRussianHunspell();

}  // namespace tavrelo::test
