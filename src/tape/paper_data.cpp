#include "tape/paper_data.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace PaperData {

namespace {

// A text as one field of a file line.
QString FieldText(QString text) {
  for (QChar& c : text)
    if (c == u'\t' || c == u'\r' || c == u'\n')
      c = u' ';
  return text;
}

QString JoinLine(const TapeLine& line) { return line.keystroke + u'\t' + line.display; }

TapeLine SplitLine(QStringView text) {
  const qsizetype firstTab = text.indexOf(u'\t');
  if (firstTab < 0)
    return {text.toString(), {}};
  const QStringView rest = text.sliced(firstTab + 1);
  const qsizetype secondTab = rest.indexOf(u'\t');
  return {text.first(firstTab).toString(), (secondTab < 0 ? rest : rest.first(secondTab)).toString()};
}

QString FilePath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kFileName)); }

// Moves a damaged file out of the way so that the next save cannot destroy it.
bool MoveAside(const QString& path) {
  const QString aside = path + QString::fromLatin1(kDamagedSuffix);
  QFile::remove(aside);
  return QFile::rename(path, aside);
}

} // namespace

QByteArray FileText(const std::vector<TapeLine>& lines) {
  QByteArray bytes;
  for (const TapeLine& line : lines) {
    bytes += FieldText(line.keystroke).toUtf8();
    bytes += '\t';
    bytes += FieldText(line.display).toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::vector<TapeLine>> ParseFileText(const QByteArray& bytes) {
  if (bytes.contains('\0'))
    return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError())
    return std::nullopt;

  std::vector<TapeLine> lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  while (start < size) {
    qsizetype end = start;
    while (end < size && text[end] != u'\r' && text[end] != u'\n')
      ++end;
    lines.push_back(SplitLine(QStringView(text).sliced(start, end - start)));
    if (end + 1 < size && text[end] == u'\r' && text[end + 1] == u'\n')
      ++end;
    start = end + 1; // a line end after the last line adds no line
  }
  return lines;
}

QString ClipboardText(const std::vector<TapeLine>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += u'\r';
    text += JoinLine(lines[i]);
  }
  return text;
}

LoadResult Load(const QString& folder) {
  QFile file(FilePath(folder));
  if (!file.exists())
    return {};
  std::optional<std::vector<TapeLine>> lines;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError)
      lines = ParseFileText(bytes);
    file.close();
  }
  if (lines)
    return {std::move(*lines), true};
  return {{}, MoveAside(file.fileName())};
}

bool Save(const QString& folder, const std::vector<TapeLine>& lines) {
  QSaveFile file(FilePath(folder));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = FileText(lines);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

} // namespace PaperData
