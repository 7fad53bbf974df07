#include "tape/paper_data.h"

#include "engine/byte_order_mark.h"
#include "files/file_keeper.h"

#include <QDir>

#include <algorithm>

namespace PaperData {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence starting at text[i] (a byte of 0x80 or
// more), or 0 when it is not a whole, shortest, non-surrogate sequence.
qsizetype SequenceLength(QByteArrayView text, qsizetype i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const qsizetype length = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
  if (length == 0 || i + length > text.size())
    return 0;
  for (qsizetype k = 1; k < length; ++k)
    if (!IsContinuation(text[i + k]))
      return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// One line of the file: where it ends, its first two TABs and whether all its bytes are text.
struct LineScan {
  qsizetype end = 0;
  qsizetype firstTab = -1;
  qsizetype secondTab = -1;
  bool clean = true;
};

LineScan ScanLine(QByteArrayView text, qsizetype pos) {
  LineScan line;
  qsizetype i = pos;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n')
      break;
    if (static_cast<unsigned char>(c) >= 0x80) {
      const qsizetype length = SequenceLength(text, i);
      line.clean = line.clean && length > 0;
      i += length > 0 ? length : 1;
      continue;
    }
    if (c == '\t' && line.firstTab < 0)
      line.firstTab = i;
    else if (c == '\t' && line.secondTab < 0)
      line.secondTab = i;
    else if (c == '\0')
      line.clean = false;
    ++i;
  }
  line.end = i;
  return line;
}

// A field as text: a damaged byte or a NUL becomes U+FFFD.
QByteArray CleanField(QByteArrayView bytes) {
  QString text = QString::fromUtf8(bytes);
  text.replace(QChar(0), QChar::ReplacementCharacter);
  return text.toUtf8();
}

void AppendLine(QByteArray& out, QByteArrayView text, qsizetype pos, const LineScan& line) {
  const qsizetype keyEnd = line.firstTab < 0 ? line.end : line.firstTab;
  const qsizetype displayEnd = line.firstTab < 0 ? line.end : line.secondTab < 0 ? line.end : line.secondTab;
  const QByteArrayView keystroke = text.sliced(pos, keyEnd - pos);
  const QByteArrayView display =
      line.firstTab < 0 ? QByteArrayView() : text.sliced(keyEnd + 1, displayEnd - keyEnd - 1);
  out.append(line.clean ? keystroke.toByteArray() : CleanField(keystroke));
  out.append('\t');
  out.append(line.clean ? display.toByteArray() : CleanField(display));
  out.append("\r\n");
}

QString FilePath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kFileName)); }

} // namespace

// The program's own file is read without a copy: its lines are already in the
// kept form. The first line that is not (no TAB, a second TAB, another line
// end, damaged bytes) starts a copy in which each line is put in that form.
// Lines stop where the kept text would outgrow the largest tape.
ParsedTape ParseFileText(const QByteArray& bytes, qsizetype largest) {
  const std::string_view whole(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const auto start = static_cast<qsizetype>(whole.size() - ByteOrderMark::Stripped(whole).size());
  const QByteArrayView text = QByteArrayView(bytes).sliced(start);
  ParsedTape parsed;
  QByteArray copy;
  bool copying = start > 0;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const LineScan line = ScanLine(text, pos);
    const bool crlf = line.end + 1 < text.size() && text[line.end] == '\r' && text[line.end + 1] == '\n';
    const qsizetype next = line.end + (crlf ? 2 : 1);
    const bool kept = crlf && line.clean && line.firstTab >= 0 && line.secondTab < 0;
    if (!kept && !copying) {
      copying = true;
      copy.reserve(std::min(text.size() + text.size() / 8, largest));
      copy.append(text.first(pos));
    }
    const qsizetype keptBefore = copying ? copy.size() : pos;
    if (copying && kept)
      copy.append(text.sliced(pos, next - pos));
    else if (copying)
      AppendLine(copy, text, pos, line);
    if ((copying ? copy.size() : next) > largest) {
      copy.truncate(keptBefore);
      parsed.cutShort = true;
      break;
    }
    parsed.damagedBytes = parsed.damagedBytes || !line.clean;
    pos = next; // a line end after the last line adds no line
  }
  QByteArray keptText = copying ? std::move(copy) : parsed.cutShort ? bytes.first(pos) : bytes;
  parsed.lines = TapeLines::FromText(std::move(keptText), largest);
  return parsed;
}

LoadResult Load(const QString& folder, qsizetype largest) {
  LoadResult result;
  result.lines = TapeLines(largest);
  if (folder.isEmpty())
    return result; // no folder is no place: never the working directory
  const QString path = FilePath(folder);
  FileKeeper::Reading file = FileKeeper::Read(path, largest);
  switch (file.found) {
  case FileKeeper::Found::Missing:
    return result;
  case FileKeeper::Found::Unreachable:
    result.unreachable = file.notice;
    return result;
  case FileKeeper::Found::Unreadable:
    result.unreadable = true;
    result.keptAs = file.keptAs;
    return result;
  case FileKeeper::Found::Read:
    break;
  }
  ParsedTape parsed = ParseFileText(file.bytes, largest);
  result.lines = std::move(parsed.lines);
  result.damagedBytes = parsed.damagedBytes;
  result.cutShort = parsed.cutShort;
  if (result.damagedBytes || result.cutShort)
    result.keptAs = FileKeeper::KeepAside(path, KeptFile::Mode::Copy);
  return result;
}

QString Notice(const LoadResult& loaded) {
  QString notice;
  if (!loaded.unreachable.isEmpty())
    return loaded.unreachable;
  if (loaded.unreadable)
    notice = QStringLiteral("'%1' could not be read: the tape starts empty.").arg(QString::fromLatin1(kFileName));
  else if (loaded.damagedBytes)
    notice = QStringLiteral("'%1' held bytes that are no text: the tape shows each as '%2'.")
                 .arg(QString::fromLatin1(kFileName), QString(QChar::ReplacementCharacter));
  if (loaded.cutShort)
    notice += QStringLiteral("%1'%2' holds more than the tape keeps: the tape shows its first %3 lines.")
                  .arg(notice.isEmpty() ? QString() : QStringLiteral(" "), QString::fromLatin1(kFileName))
                  .arg(loaded.lines.size());
  if (notice.isEmpty())
    return {};
  if (loaded.keptAs.isEmpty())
    return notice + QString::fromUtf16(KeptFile::kNotKeptSentence);
  return notice + QStringLiteral(" The file as it was is kept as '%1'.").arg(loaded.keptAs);
}

bool Save(const QString& folder, const TapeLines& lines) {
  return FileKeeper::Save(FilePath(folder), lines.fileText()) != FileKeeper::Saved::Failed;
}

} // namespace PaperData
