#pragma once

#include <string>
#include <string_view>

namespace tavrelo::test {

// The text of an HTML document as HtmlToText gave it when every document went through libxml2 in UTF-8:
// the reference for the words of the direct path.
std::string ReferenceHtmlToText(std::string_view html);

}  // namespace tavrelo::test
