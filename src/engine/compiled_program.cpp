#include "engine/compiled_program.h"

#include "engine/calculator_state.h"

#include <algorithm>
#include <array>

namespace Calculator {
namespace {

// The longest field of a key-code line: the three digits of GTO nnn. The cap
// also keeps every field's value far from overflow.
constexpr std::size_t kMaxFieldLength = 3;

bool isWellFormed(const KeyLine& line) {
  return std::all_of(line.fields.begin(), line.fields.end(), [](const std::string& field) {
    return !field.empty() && field.size() <= kMaxFieldLength &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

// A refused line of a known key (a value missing from its row) is passed
// over; any other line keeps the pointer, so the program display shows it.
bool passesOver(const KeyLine& line) { return line.fields.size() <= 3 && KnownHead(line.head()); }

void compile(CompiledLine& compiled, const std::string& text) {
  const KeyLine line = SplitLine(text);
  const bool wellFormed = isWellFormed(line);
  const KeyRoute* route = wellFormed ? FindRoute(line) : nullptr;
  compiled.source = text;
  compiled.route = route && route->programmable ? route : nullptr;
  compiled.passesOver = !compiled.route && wellFormed && passesOver(line);
  compiled.head = line.head();
  compiled.argument = line.argument();
}

// Program memory is written from many places (program entry, the clearing
// keys and undo, the memory panel, Memory.txt and memory-file loads, reset).
// Rather than trust each of them to say so, every compiled line keeps the
// text it was made from and is made again once the text differs: comparing a
// few characters costs far less than splitting and looking the line up.
std::array<CompiledLine, PrgLst.size()> compiledLines;

} // namespace

const CompiledLine& CompiledProgramLine(std::size_t number) {
  CompiledLine& compiled = compiledLines[number];
  const std::string& text = PrgLst[number];
  if (compiled.source != text)
    compile(compiled, text);
  return compiled;
}

} // namespace Calculator
