/*
 * Runs MarkupMask over short literals and compares the flagged bytes with a drawn mask, covering
 * tags, comments, declarations and script or style content.
 */
#include "similarity/MarkupRanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tavrelo {
namespace {

// An unclosed comment runs to the end, while "<" before a digit, a space or the end stays text.
TEST(MarkupRangesTest, MarkupMask) {
  struct Case {
    const char* text;
    const char* mask;  // "#" for markup
  } cases[] = {
      {"a<b>c</b>", ".###.####"},
      {"<!--x-->y", "########."},
      {"<!--x", "#####"},
      {"<script>a<b</script>c", "####################."},
      {"<STYLE>a<b</Style>c", "##################."},
      {"<scripts>a", "#########."},
      {"<script src=x />a", "################."},
      {"<p a=\"x>y\" b='>'>z", "#################."},
      {"a<1 b< c<", "........."},
      {"<?xml?><!DOCTYPE html>", "######################"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (uint8_t flag : MarkupMask(c.text)) shown += flag ? '#' : '.';
    EXPECT_EQ(shown, c.mask) << c.text;
  }
}

}  // namespace
}  // namespace tavrelo
