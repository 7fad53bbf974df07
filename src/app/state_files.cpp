#include "app/state_files.h"

#include "app/app_messages.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "memfile/kept_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace StateFiles {
namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024; // far beyond any file the program writes
// A notice names this many dropped members at most; a file of nothing but
// wrong members must not give a box taller than the screen.
constexpr qsizetype kMostNamedMembers = 12;

using Reader = std::optional<std::vector<std::string>> (*)(const std::string&);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
    return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return std::nullopt;
  return bytes.toStdString();
}

QString keptName(const QString& path, KeptFile::Mode mode) {
  return QFileInfo(KeptFile::SetAside(path, mode)).fileName();
}

ReadReport readFile(const QString& folder, const QString& name, Reader read) {
  const QString path = QDir(folder).filePath(name);
  if (folder.isEmpty() || !QFileInfo::exists(path))
    return {};
  const auto text = readAll(path);
  const auto dropped = text ? read(*text) : std::nullopt;
  if (!dropped)
    return {ReadResult::Damaged, {}, keptName(path, KeptFile::Mode::Move)};
  ReadReport report{ReadResult::Applied, {}, {}};
  for (const std::string& member : *dropped)
    report.dropped << QString::fromStdString(member);
  if (!report.dropped.isEmpty())
    report.keptAs = keptName(path, KeptFile::Mode::Copy);
  return report;
}

void writeFile(const QString& folder, const QString& name, const std::string& text, const QString& failure) {
  QSaveFile file(QDir(folder).filePath(name));
  // No folder is no place: never the working directory.
  const bool written = !folder.isEmpty() && file.open(QIODevice::WriteOnly) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                       file.commit();
  if (!written)
    AppMessages::Show(AppMessages::Kind::Warning, failure);
}

QString memberList(const QStringList& names) {
  QStringList shown = names.mid(0, kMostNamedMembers);
  for (QString& name : shown)
    name = u'"' + name + u'"';
  QString list = shown.join(QStringLiteral(", "));
  if (names.size() > kMostNamedMembers)
    list += QStringLiteral(" and %1 more").arg(names.size() - kMostNamedMembers);
  return list;
}

QString keptSentence(const QString& keptAs) {
  return keptAs.isEmpty() ? QStringLiteral(" It could not be kept aside.")
                          : QStringLiteral(" The file was kept as '%1'.").arg(keptAs);
}

// One paragraph about a state file; empty when it was read whole.
QString fileParagraph(const QString& name, const ReadReport& report, const QString& startsWith) {
  if (report.result == ReadResult::Damaged)
    return QStringLiteral("'%1' could not be read: the calculator starts with %2.").arg(name, startsWith) +
           keptSentence(report.keptAs);
  if (report.dropped.isEmpty())
    return {};
  return QStringLiteral("'%1' held values of the wrong kind, which keep their factory values: %2.")
             .arg(name, memberList(report.dropped)) +
         keptSentence(report.keptAs);
}

} // namespace

ReadReport ReadSettings(const QString& folder) { return readFile(folder, kSettings, &SettingsText::Read); }

ReadReport ReadMemory(const QString& folder) { return readFile(folder, kMemory, &MemoryText::Read); }

void SaveAll(const QString& folder) {
  // Each text is built under its own guard too, so one failure never costs the other file.
  for (const auto& [name, failure, build] :
       {std::tuple{kSettings, QStringLiteral("Error Saving 'Settings'"), &SettingsText::Write},
        std::tuple{kMemory, QStringLiteral("Error Saving 'Memory'"), &MemoryText::Write}}) {
    try {
      writeFile(folder, name, build(), failure);
    } catch (const std::exception&) {
      AppMessages::Show(AppMessages::Kind::Warning, failure);
    }
  }
}

QString StartNotice(const ReadReport& settings, const ReadReport& memory, const QString& tapeNotice) {
  QStringList paragraphs{fileParagraph(kSettings, settings, QStringLiteral("its factory settings")),
                         fileParagraph(kMemory, memory, QStringLiteral("a cleared memory")), tapeNotice};
  paragraphs.removeAll(QString());
  return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace StateFiles
