// docs/scenario-scripts.md against the reader's own table: every command and condition the reader
// knows has its section with its forms as the table writes them, every section is one the reader
// knows, and every example in it is a line the reader accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenario_script.h"

namespace {

struct Section {
  std::string body;
  std::vector<std::string> examples;  // the lines of its fenced blocks
};

// "## Commands" and "## Conditions", each a map of its "### name" sections.
std::map<std::string, std::map<std::string, Section>> ReadReference() {
  std::ifstream in(std::string(DECKHAND_TEST_DATA_DIR) + "/../../docs/scenario-scripts.md");
  EXPECT_TRUE(in) << "docs/scenario-scripts.md is missing";
  std::map<std::string, std::map<std::string, Section>> parts;
  std::string part, name, line;
  bool inBlock = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      continue;
    }
    if (!inBlock && line.rfind("## ", 0) == 0) {
      part = line.substr(3);
      name.clear();
    } else if (!inBlock && line.rfind("### ", 0) == 0) {
      name = line.substr(4);
      parts[part][name];
    } else if (!name.empty()) {
      Section& s = parts[part][name];
      if (inBlock) s.examples.push_back(line);
      else s.body += line + "\n";
    }
  }
  return parts;
}

void ExpectSameWords(const std::vector<deckhand::ScenarioWord>& table,
                     const std::map<std::string, Section>& sections, const char* what) {
  std::set<std::string> known;
  for (const deckhand::ScenarioWord& w : table) {
    known.insert(w.name);
    auto it = sections.find(w.name);
    if (it == sections.end()) {
      ADD_FAILURE() << "the reader knows the " << what << " '" << w.name << "' but the reference has no section for it";
      continue;
    }
    EXPECT_NE(it->second.body.find("`" + std::string(w.forms) + "`"), std::string::npos)
        << "the section of '" << w.name << "' does not give its forms as `" << w.forms << "`";
    EXPECT_FALSE(it->second.examples.empty()) << "the section of '" << w.name << "' has no example";
  }
  for (const auto& [name, section] : sections) {
    EXPECT_TRUE(known.count(name)) << "the reference describes the " << what << " '" << name
                                   << "', which the reader does not know";
  }
}

TEST(ScenarioReference, DescribesExactlyTheReadersCommandsAndConditions) {
  auto parts = ReadReference();
  ExpectSameWords(deckhand::ScenarioCommands(), parts["Commands"], "command");
  ExpectSameWords(deckhand::ScenarioConditions(), parts["Conditions"], "condition");
}

TEST(ScenarioReference, EveryExampleIsALineTheReaderAccepts) {
  for (const auto& [part, sections] : ReadReference()) {
    for (const auto& [name, section] : sections) {
      for (const std::string& example : section.examples) {
        // `pref` seeds the profile before the first frame, so it is read on its own.
        try {
          deckhand::ParseScenarioText(example + "\n", "reference");
        } catch (const std::runtime_error& e) {
          ADD_FAILURE() << part << " / " << name << ": " << e.what();
        }
        if (part == "Conditions") {
          EXPECT_TRUE(example.rfind("expect ", 0) == 0 || example.rfind("until ", 0) == 0)
              << "a condition's example is an expect or until line: " << example;
        }
      }
    }
  }
}

}  // namespace
