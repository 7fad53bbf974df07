// PaperData.txt as the tape reads it when it opens: any bytes read as tape
// lines, which write back as text that reads again the same, with no damage.
#include "fuzz_engine.h"
#include "tape/paper_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const PaperData::ParsedTape parsed = PaperData::ParseFileText(bytes);
  const QByteArray written = parsed.lines.fileText();
  const PaperData::ParsedTape again = PaperData::ParseFileText(written);
  Require(!again.damagedBytes, "a written tape has damaged bytes");
  Require(again.lines.fileText() == written, "a tape changes on a round trip");
  Require(again.lines.size() == parsed.lines.size(), "a tape loses lines on a round trip");
  for (std::size_t row = 0; row < parsed.lines.size(); ++row)
    Require(again.lines.at(row) == parsed.lines.at(row), "a tape line changes on a round trip");
  return 0;
}
