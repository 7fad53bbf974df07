/*
 * Builds the shared route table once and looks key-code lines up in it. allRoutes concatenates the
 * route families in a fixed order, and routesByHead indexes them by head. FindRoute first looks up
 * the line's head in that index, then scans only that head's value ranges.
 */
#include "engine/key_table.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace Calculator {
namespace {

const std::vector<KeyRoute>& allRoutes() {
  // Built on first use. Each family's routes are copied in, and the vector is never changed
  // afterwards, so the index below can keep pointers into it.
  static const std::vector<KeyRoute> routes = [] {
    std::vector<KeyRoute> all;
    for (auto family :
         {EntryRoutes, StackRoutes, FormatRoutes, AlgebraicRoutes, ArithmeticRoutes, ClearingRoutes, ProgramRoutes,
          ExecutionRoutes, StatisticsRoutes, StorageRoutes, RecallRoutes, CashFlowRecallRoutes, TvmRoutes,
          AmortizationRoutes, CashFlowRoutes, DateRoutes, BondRoutes, DepreciationRoutes}) {
      const auto routes = family();
      all.insert(all.end(), routes.begin(), routes.end());
    }
    return all;
  }();
  return routes;
}

// Routes grouped by head: a program run looks up every line, so the search
// must not walk the whole table.
const std::unordered_map<std::string, std::vector<const KeyRoute*>>& routesByHead() {
  static const auto index = [] {
    std::unordered_map<std::string, std::vector<const KeyRoute*>> byHead;
    // Each bucket keeps the family order of allRoutes, which decides the winner when ranges under
    // one head overlap.
    for (const auto& route : allRoutes())
      byHead[std::string(route.head)].push_back(&route);
    return byHead;
  }();
  return index;
}

} // namespace

// "005" gives 5 and "+3" gives 3. Text with no leading digits, an empty field or a number beyond
// int64 gives 0. from_chars accepts a leading minus but not a plus, hence the skip.
std::int64_t FieldValue(std::string_view field) {
  std::int64_t value = 0;
  const char* first = field.data();
  const char* last = first + field.size();
  if (first != last && *first == '+')
    ++first;
  const auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() ? value : 0;
}

KeyLine SplitLine(std::string_view line) {
  KeyLine out;
  std::size_t start = 0;
  while (true) {
    const auto bar = line.find('|', start);
    // Every bar ends a field, so empty fields are kept: "" gives one empty field, and "44|" gives
    // "44" and "".
    out.fields.emplace_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos)
      break;
    start = bar + 1;
  }
  for (const auto& field : out.fields)
    out.values.push_back(FieldValue(field));
  return out;
}

std::string KeyLine::head() const {
  std::string text;
  // Joins the parsed values, not the texts, of all fields but the last: "44|40|3" gives "44|40",
  // and a one-field line gives "".
  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    text += (i ? "|" : "") + std::to_string(values[i]);
  return text;
}

const KeyRoute* FindRoute(const KeyLine& line) {
  const auto& byHead = routesByHead();
  const auto it = byHead.find(line.head());
  if (it == byHead.end())
    return nullptr;
  // Takes the first route in table order whose inclusive range holds the last field's value. A
  // known head with no matching range gives null, as an unknown head does.
  const std::int64_t value = line.values.back();
  const auto route = std::find_if(it->second.begin(), it->second.end(),
                                  [value](const KeyRoute* r) { return value >= r->first && value <= r->last; });
  return route == it->second.end() ? nullptr : *route;
}

bool KnownHead(std::string_view head) { return routesByHead().contains(std::string(head)); }

} // namespace Calculator
