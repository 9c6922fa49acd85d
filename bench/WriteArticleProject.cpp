// Writes the article project of tests/support/ArticleProject.h into a program folder, for timing
// tavrelo-cli on it (bench/goals.sh):
//   tavrelo_article_project FOLDER KEYWORD_LINES

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/ArticleProject.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tavrelo_article_project FOLDER KEYWORD_LINES\n";
    return 2;
  }
  const int64_t lines = std::stoll(argv[2]);
  tavrelo::test::WriteArticleProject(tavrelo::test::MakeArticleProject(lines), argv[1]);
  return EXIT_SUCCESS;
}
