// Whether a note names the numbers and spellings it must give the user,
// whatever the words around them.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

// Each space-separated word of `words` stands in `note` as a word of its
// own: "20" in "could be 20 or 20000." but not in "20000" alone.
inline ::testing::AssertionResult namesEach(const std::string& note, const std::string& words) {
  std::set<std::string> said;
  std::istringstream in(note);
  for (std::string token; in >> token;) {
    const std::size_t first = token.find_first_not_of("\"'(");
    const std::size_t last = token.find_last_not_of("\"'):;.,");
    if (first != std::string::npos && last != std::string::npos && last >= first)
      said.insert(token.substr(first, last - first + 1));
  }
  std::istringstream wanted(words);
  for (std::string word; wanted >> word;)
    if (!said.count(word)) return ::testing::AssertionFailure() << "\"" << word << "\" is not named in: " << note;
  return ::testing::AssertionSuccess();
}
