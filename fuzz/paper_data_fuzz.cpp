// PaperData.txt as the tape reads it when it opens: any bytes either read as
// tape lines that write back and read again the same, or are refused.
#include "fuzz_engine.h"
#include "tape/paper_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto lines = PaperData::ParseFileText(bytes);
  if (!lines)
    return 0;
  const QByteArray written = PaperData::FileText(*lines);
  const auto again = PaperData::ParseFileText(written);
  Require(again.has_value(), "a written tape does not read back");
  Require(PaperData::FileText(*again) == written, "a tape changes on a round trip");
  return 0;
}
