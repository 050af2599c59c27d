// The settings table on a plain record: the rules of a data file (unknown keys refused, required
// keys, checks) and of host input (absent keys reset, null as absent, unknown keys ignored), the
// partial reading a fault leaves, and nested tables naming "outer.inner" and "list[i].inner".
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/setting_table.h"

namespace {

using namespace engine;

// Serves both as a single field and as a list element of Probe, so one small table covers the two
// path forms, part.count and parts[1].count.
struct Part {
  int count = 1;
};

struct Probe {
  std::string name = "none";
  float speed = 1;
  bool flag = false;
  Part part;
  std::vector<Part> parts;
};

// The codecs below take this function itself as a template argument, so it needs no arguments and
// returns a static built on the first call. The text in what becomes the subject of nested
// messages, as in "a part has: count".
const TableRules& PartRules() {
  static const TableRules rules = [] {
    TableRules r;
    r.what = "a part";
    return r;
  }();
  return rules;
}

const SettingTable<Part>& PartTable() {
  static const SettingTable<Part> table({SettingOf<Part>("count", &Part::count).Note("whole things").Check(AtLeast(0))});
  return table;
}

// The unknown-field message is expected to list the names in this order, and
// HostStopsAtTheFirstFault needs name and speed to be read before flag. Moving or adding an entry
// therefore means changing those cases.
const SettingTable<Probe>& ProbeTable() {
  static const SettingTable<Probe> table({
      SettingOf<Probe>("name", &Probe::name).Required().Check(NotEmpty()),
      SettingOf<Probe>("speed", &Probe::speed).Note("units per second").Check(Between(0, 10)),
      SettingOf<Probe>("flag", &Probe::flag),
      SettingOf<Probe, TableCodec<Part, &PartTable, &PartRules>>("part", &Probe::part),
      SettingOf<Probe, TableListCodec<Part, &PartTable, &PartRules>>("parts", &Probe::parts),
  });
  return table;
}

// Sets just the name and leans on the TableRules defaults: unknown keys refused, absent keys kept.
// If a default changed, UnknownKey or FileReads would fail.
TableRules FileRules() {
  TableRules r;
  r.what = "a probe record";
  return r;
}

// nullIsAbsent is left at its default, which is why HostNullIsAKind expects a null name to be
// reported as the wrong kind.
TableRules HostRules() {
  TableRules r;
  r.what = "a probe message";
  r.refuseUnknown = false;
  r.resetAbsent = true;
  return r;
}

struct Case {
  const char* name;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  const char* json;
  TableRules rules;
  std::vector<std::string> fault;  // empty: reads; else every part is in the message
  std::function<void(const Probe&)> check;
};

class TableCases : public ::testing::TestWithParam<Case> {};

TEST_P(TableCases, ReadOrFailNamingTheSetting) {
  const Case& c = GetParam();
  Probe p;
  // These values differ from Probe's defaults, so the outcomes can be told apart: speed is 5 when
  // kept, 1 when reset, and something else when read from the JSON.
  p.name = "before";
  p.speed = 5;
  p.flag = true;
  LoadContext ctx("probe.json", false);
  try {
    ProbeTable().Read(p, Json::parse(c.json), ctx, c.rules);
    EXPECT_TRUE(c.fault.empty()) << "read without the fault";
  } catch (const DataError& e) {
    // Leaves the test at once on an unexpected fault, so the check does not add misleading
    // failures about a half-read record.
    ASSERT_FALSE(c.fault.empty()) << e.what();
    std::string m = e.what();
    for (const std::string& part : c.fault) EXPECT_NE(m.find(part), std::string::npos) << m << "\n  lacks: " << part;
  }
  // Runs after an expected fault too, which is how the cases look at a partial reading.
  if (c.check) c.check(p);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TableCases,
    ::testing::Values(
        Case{"FileReads", R"({"name": "a", "speed": 2, "comment": "kept", "part": {"count": 4}})", FileRules(), {},
             [](const Probe& p) {
               // "comment" is in no table entry and unknown keys are refused here, yet the reading
               // goes through: that key is let by.
               EXPECT_EQ(p.name, "a");
               EXPECT_FLOAT_EQ(p.speed, 2);
               EXPECT_TRUE(p.flag) << "an absent key keeps the value in a data file";
               EXPECT_EQ(p.part.count, 4);
             }},
        Case{"UnknownKey", R"({"name": "a", "colour": 1})", FileRules(),
             {"probe.json", "setting 'colour'", "unknown field (a probe record has: name, speed, flag, part, parts)"},
             [](const Probe& p) { EXPECT_EQ(p.name, "before") << "unknown keys are found before anything is read"; }},
        Case{"MissingRequired", R"({"speed": 2})", FileRules(), {"setting 'name'", "missing: a probe record needs it"},
             nullptr},
        Case{"Check", R"({"name": "a", "speed": 11})", FileRules(),
             {"setting 'speed'", "must be between 0 and 10, got 11", "(units per second)"},
             [](const Probe& p) { EXPECT_EQ(p.name, "a") << "what came before the fault is read"; }},
        Case{"Predicate", R"({"name": ""})", FileRules(), {"setting 'name'", "must not be empty"}, nullptr},
        Case{"NestedObject", R"({"name": "a", "part": {"count": -1}})", FileRules(),
             {"setting 'part.count'", "at least 0", "(whole things)"}, nullptr},
        Case{"NestedUnknown", R"({"name": "a", "part": {"cnt": 1}})", FileRules(),
             {"setting 'part.cnt'", "unknown field (a part has: count)"}, nullptr},
        Case{"ListEntry", R"({"name": "a", "parts": [{"count": 1}, {"count": "two"}]})", FileRules(),
             {"setting 'parts[1].count'", "expected a whole number", "\"two\""}, nullptr},
        Case{"NotAnObject", R"([1])", FileRules(), {"a probe record is an object of fields, got a list"}, nullptr},
        Case{"HostResetsAbsentAndIgnoresUnknown", R"({"name": "b", "extra": [1, {"x": 2}]})", HostRules(), {},
             [](const Probe& p) {
               EXPECT_EQ(p.name, "b");
               EXPECT_FLOAT_EQ(p.speed, 1) << "absent: the record's own default";
               EXPECT_FALSE(p.flag);
             }},
        Case{"HostStopsAtTheFirstFault", R"({"name": "b", "speed": 3, "flag": "yes"})", HostRules(),
             {"setting 'flag'", "expected true or false"},
             [](const Probe& p) {
               // flag stays at the seeded true and not at the default false, which shows that the
               // record is not reset as a whole before reading starts.
               EXPECT_EQ(p.name, "b");
               EXPECT_FLOAT_EQ(p.speed, 3);
               EXPECT_TRUE(p.flag) << "the faulty key and those after it stay as they were";
             }},
        Case{"HostNullIsAKind", R"({"name": null})", HostRules(), {"setting 'name'", "expected a text, got null"},
             nullptr},
        Case{"NullAsAbsent", R"({"name": "c", "speed": null})",
             [] {
               TableRules r = HostRules();
               // Has to be off for this case: null counts as absent, and with the reset on, speed
               // would fall back to 1 instead of staying 5.
               r.resetAbsent = false;
               r.nullIsAbsent = true;
               return r;
             }(),
             {}, [](const Probe& p) { EXPECT_FLOAT_EQ(p.speed, 5) << "null keeps the value"; }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SettingTable, MessagesQuoteOnlyAnExcerptOfAHugeValue) {
  Probe p;
  LoadContext ctx("probe.json", false);
  // name is given so that the required setting is met and flag is what fails: 1 << 20 is 1,048,576
  // characters where a boolean belongs.
  Json j = {{"name", "a"}, {"flag", std::string(1 << 20, 'x')}};
  try {
    ProbeTable().Read(p, j, ctx, FileRules());
    FAIL() << "read";
  } catch (const DataError& e) {
    EXPECT_LT(std::string(e.what()).size(), 300u) << "a megabyte of wrong data makes a short message";
  }
}

}  // namespace
