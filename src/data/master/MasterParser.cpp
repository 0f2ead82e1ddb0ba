/*
 * Turns the JSON text of a downloaded master into tables of column-wise text and checks their form
 * on the way. Parse walks the arrays under "gameMaster": element 0 names the columns, element 1
 * declares their forms, and the rest are rows whose values must fit those forms. The helpers
 * reduce each JSON value to one text and test that text against the declared form. The first
 * violation ends the parse with a message naming the place. A version master must also bring its
 * version row and at least one release.
 */
#include "data/master/MasterParser.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>

#include "data/sqlite/BaseDAO.h"

namespace af {

namespace {

// Forms are compared as exact text, so another case or spacing is refused.
constexpr std::string_view kPrimaryKey = "INTEGER PRIMARY KEY NOT NULL";
constexpr std::string_view kInteger = "INTEGER NOT NULL";
constexpr std::string_view kText = "TEXT NOT NULL";
constexpr std::string_view kReal = "REAL NOT NULL";

// Builds a fresh result holding just the message, so tables parsed before the failure are dropped
// with the old one.
MasterParseResult Fail(std::string message) {
  MasterParseResult r;
  r.Error = std::move(message);
  return r;
}

// The text form of a value: strings as they are, integers in decimal, other numbers in their
// shortest round-trip form, booleans as "True"/"False". Null and containers have none.
bool ValueText(simdjson::dom::element v, std::string& out) {
  using simdjson::dom::element_type;
  // Ample for every number written here: an int64_t takes at most 20 characters, a shortest-form
  // double 24. That is why ec goes unchecked.
  char buf[64];
  switch (v.type()) {
    case element_type::STRING:
      out = std::string(std::string_view(v.get_string()));
      return true;
    case element_type::INT64: {
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, int64_t(v.get_int64()));
      out.assign(buf, p);
      return true;
    }
    case element_type::UINT64: {
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, uint64_t(v.get_uint64()));
      out.assign(buf, p);
      return true;
    }
    case element_type::DOUBLE: {
      double d = v.get_double();
      if (!std::isfinite(d)) return false;
      // Whole doubles are written as integers, so 3.0 becomes "3" and passes an integer column,
      // while 2.5 stays "2.5" and fails there. Below 9.0e15 a double holds each whole number
      // exactly and the cast cannot overflow.
      if (d == std::trunc(d) && std::fabs(d) < 9.0e15) {
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d));
        out.assign(buf, p);
      } else {
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
        out.assign(buf, p);
      }
      return true;
    }
    case element_type::BOOL:
      out = bool(v.get_bool()) ? "True" : "False";
      return true;
    default:
      return false;
  }
}

// The whole text must be consumed: "12a" stops at the 'a' and fails. The test is for 64 bits; the
// 32-bit limit is left to MasterMeaning.
bool FitsInteger(std::string_view s) {
  if (s == "True" || s == "False") return true;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// from_chars also reads "inf" and "nan", hence the finite test. "True" and "False" pass for
// integer columns but not here.
bool FitsReal(std::string_view s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(v);
}

// The values of a header or row object, in document order.
bool ObjectTexts(simdjson::dom::element e, std::vector<std::string>& out, std::string& why) {
  simdjson::dom::object obj;
  if (e.get(obj)) {
    why = "is not an object";
    return false;
  }
  out.clear();
  // Values are taken by position and keys serve only the error message, so a row must list its
  // values in the header's order.
  for (auto field : obj) {
    std::string text;
    if (!ValueText(field.value, text)) {
      why = "holds a null or nested value under \"" + std::string(field.key) + "\"";
      return false;
    }
    out.push_back(std::move(text));
  }
  return true;
}

}  // namespace

bool MasterParser::IsMasterAttribute(std::string_view a) {
  return a == kPrimaryKey || a == kInteger || a == kText || a == kReal;
}

bool MasterParser::IsWritableTableName(std::string_view name) {
  return BaseDAO::IsWritableMasterTableName(name);
}

MasterParseResult MasterParser::Parse(std::string_view text, MasterKind kind) {
  if (text.empty()) return Fail("the master text is empty");
  // The parser owns the memory behind doc and its elements, so it has to outlive the loop; what
  // the result keeps is copied into strings.
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  if (auto err = parser.parse(text.data(), text.size()).get(doc))
    return Fail(std::string("not JSON: ") + simdjson::error_message(err));
  simdjson::dom::object root, master;
  if (doc.get(root)) return Fail("the master is not a JSON object");
  if (root["gameMaster"].get(master)) return Fail("no \"gameMaster\" object");

  MasterParseResult result;
  for (auto entry : master) {
    const std::string name(entry.key);
    const std::string where = "table \"" + name + "\"";
    if (!IsWritableTableName(name)) return Fail(where + " may not be replaced by a download");
    // The JSON parser keeps repeated keys, so a second entry of the same name does arrive here.
    if (result.Document.Find(name)) return Fail(where + " appears twice");
    simdjson::dom::array arr;
    if (entry.value.get(arr)) return Fail(where + " is not an array");
    const size_t count = arr.size();
    if (count == 0) continue;  // an empty table keeps the stored one
    // Exactly two elements are accepted: a table with columns and no rows.
    if (count < 2) return Fail(where + " has fewer than two header elements");

    TableData table;
    table.Name = name;
    std::string why;
    size_t index = 0;
    std::vector<std::string> values;
    for (auto element : arr) {
      if (!ObjectTexts(element, values, why))
        return Fail(where + " element " + std::to_string(index) + " " + why);
      if (index == 0) {
        if (values.empty()) return Fail(where + " has no columns");
        table.ColumnNames = values;
        // One list per column, so a cell is FieldData[column][row].
        table.FieldData.assign(values.size(), {});
      } else if (index == 1) {
        if (values.size() != table.ColumnNames.size())
          return Fail(where + " has " + std::to_string(values.size()) + " attributes for " +
                      std::to_string(table.ColumnNames.size()) + " columns");
        for (const auto& a : values)
          if (!IsMasterAttribute(a)) return Fail(where + " declares an unknown column form \"" + a + "\"");
        table.ColumnAttributes = values;
      } else {
        // Checked before any cell is stored, which keeps the column lists equally long. Rows count
        // from 0 in these messages: element 2 is row 0.
        if (values.size() != table.ColumnNames.size())
          return Fail(where + " row " + std::to_string(index - 2) + " has " + std::to_string(values.size()) +
                      " values for " + std::to_string(table.ColumnNames.size()) + " columns");
        for (size_t c = 0; c < values.size(); ++c) {
          const auto& attr = table.ColumnAttributes[c];
          const bool integer = attr == kPrimaryKey || attr == kInteger;
          if ((integer && !FitsInteger(values[c])) || (attr == kReal && !FitsReal(values[c])))
            return Fail(where + " row " + std::to_string(index - 2) + " column \"" + table.ColumnNames[c] +
                        "\" holds a value that does not fit");
          table.FieldData[c].push_back(std::move(values[c]));
        }
      }
      ++index;
    }
    result.Document.Tables.push_back(std::move(table));
  }

  if (kind == MasterKind::Version) {
    const TableData* version = result.Document.Find("version_info");
    const TableData* released = result.Document.Find("released_master");
    if (!version) return Fail("the version master has no \"version_info\" table");
    if (!released || RowCount(*released) == 0) return Fail("the version master lists no release");
    bool hasRowOne = false;
    // The id is compared as text: 1, 1.0 and "1" in the JSON all read as "1" here, but "01" does
    // not.
    for (size_t c = 0; c < version->ColumnNames.size(); ++c)
      if (version->ColumnNames[c] == "id")
        for (const auto& v : version->FieldData[c]) hasRowOne = hasRowOne || v == "1";
    if (!hasRowOne) return Fail("the version master has no version row 1");
  }
  result.Ok = true;
  return result;
}

}  // namespace af
