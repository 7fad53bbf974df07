#include "engine/key_table.h"

#include <algorithm>
#include <charconv>

namespace Calculator {
namespace {

const std::vector<KeyRoute>& allRoutes() {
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

} // namespace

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
  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    text += (i ? "|" : "") + std::to_string(values[i]);
  return text;
}

const KeyRoute* FindRoute(const KeyLine& line) {
  const std::string head = line.head();
  const std::int64_t value = line.values.back();
  const auto& routes = allRoutes();
  const auto it = std::find_if(routes.begin(), routes.end(), [&](const KeyRoute& r) {
    return r.head == head && value >= r.first && value <= r.last;
  });
  return it == routes.end() ? nullptr : &*it;
}

bool KnownHead(std::string_view head) {
  const auto& routes = allRoutes();
  return std::any_of(routes.begin(), routes.end(), [&](const KeyRoute& r) { return r.head == head; });
}

} // namespace Calculator
