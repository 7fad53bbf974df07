#include "files/state_files.h"

#include "app/app_messages.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "files/file_keeper.h"

#include <QDir>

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
using FileKeeper::Found;

ReadReport readFile(const QString& folder, const QString& name, Reader read) {
  if (folder.isEmpty())
    return {}; // no folder is no place: never the working directory
  const QString path = QDir(folder).filePath(name);
  const FileKeeper::Reading file = FileKeeper::Read(path, kMaxFileSize);
  switch (file.found) {
  case Found::Missing:
    return {};
  case Found::Unreachable:
    return {ReadResult::Unreachable, {}, {}, file.notice};
  case Found::Unreadable:
    return {ReadResult::Damaged, {}, file.keptAs, {}};
  case Found::Read:
    break;
  }
  const auto dropped = read(file.bytes.toStdString());
  if (!dropped)
    return {ReadResult::Damaged, {}, FileKeeper::KeepAside(path, KeptFile::Mode::Move), {}};
  ReadReport report{ReadResult::Applied, {}, {}, {}};
  for (const std::string& member : *dropped)
    report.dropped << QString::fromStdString(member);
  if (!report.dropped.isEmpty())
    report.keptAs = FileKeeper::KeepAside(path, KeptFile::Mode::Copy);
  return report;
}

void writeFile(const QString& folder, const QString& name, const std::string& text, const QString& failure) {
  // No folder is no place: never the working directory. A file left alone was told of at start.
  if (folder.isEmpty() ||
      FileKeeper::Save(QDir(folder).filePath(name), QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))) ==
          FileKeeper::Saved::Failed)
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
  return keptAs.isEmpty() ? QString::fromUtf16(KeptFile::kNotKeptSentence)
                          : QStringLiteral(" The file was kept as '%1'.").arg(keptAs);
}

// One paragraph about a state file; empty when it was read whole.
QString fileParagraph(const QString& name, const ReadReport& report, const QString& startsWith) {
  if (report.result == ReadResult::Unreachable)
    return report.unreachable;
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

QString StartNotice(const QString& folder, const ReadReport& settings, const ReadReport& memory,
                    const QStringList& others) {
  QStringList paragraphs{folder, fileParagraph(kSettings, settings, QStringLiteral("its factory settings")),
                         fileParagraph(kMemory, memory, QStringLiteral("a cleared memory"))};
  paragraphs += others;
  paragraphs.removeAll(QString());
  paragraphs.removeDuplicates(); // a folder that cannot be reached is told once for all its files
  return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace StateFiles
