#include "app/state_files.h"

#include "app/app_messages.h"
#include "engine/json_text.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace StateFiles {
namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024; // far beyond any file the program writes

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

// Keeps a damaged file out of the way of the next save instead of losing it.
void setAside(const QString& path) {
  const QString bad = path + QStringLiteral(".bad");
  QFile::remove(bad);
  if (!QFile::rename(path, bad) && QFile::copy(path, bad))
    QFile::remove(path);
}

bool isWholeNumber(const JsonText::Value& v) {
  constexpr double kLimit = 9.0e15; // exact in a double, far inside the 64-bit range
  return v.isNumber() && std::isfinite(v.toDouble()) && std::abs(v.toDouble()) <= kLimit;
}

bool isFiniteNumber(const JsonText::Value& v) { return v.isNumber() && std::isfinite(v.toDouble()); }

// A member of Memory.txt that names a known value must hold that value's JSON
// type; members the reader ignores are not looked at.
bool memberTypeFits(const std::string& name, const JsonText::Value& v) {
  static const std::set<std::string> numbers{"Stk-LX", "Stk-X", "Stk-Y",  "Stk-Z",   "Stk-T",
                                             "Fin-N",  "Fin-I", "Fin-PV", "Fin-PMT", "Fin-FV"};
  const std::string section = name.substr(0, name.find('-'));
  if (numbers.count(name) || section == "REG")
    return isFiniteNumber(v);
  if (name == "Fin-BEG" || name == "Fin-ODD")
    return v.isBool();
  if (name == "Fin-GRP" || section == "Nj")
    return isWholeNumber(v);
  if (section == "PRG")
    return v.isString();
  return true;
}

bool memoryTextFits(const std::string& text) {
  const auto document = JsonText::Parse(text);
  if (!document || !document->isObject())
    return false;
  for (const auto& member : document->object())
    if (!memberTypeFits(member.name, member.value))
      return false;
  return true;
}

template <class Apply> ReadResult readFile(const QString& folder, const QString& name, Apply apply) {
  const QString path = QDir(folder).filePath(name);
  if (folder.isEmpty() || !QFile::exists(path))
    return ReadResult::Missing;
  const auto text = readAll(path);
  if (text && apply(*text))
    return ReadResult::Applied;
  setAside(path);
  return ReadResult::Damaged;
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

} // namespace

ReadResult ReadSettings(const QString& folder) {
  return readFile(folder, kSettings, [](const std::string& text) { return SettingsText::Read(text); });
}

ReadResult ReadMemory(const QString& folder) {
  return readFile(folder, kMemory,
                  [](const std::string& text) { return memoryTextFits(text) && MemoryText::Read(text); });
}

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

QString DamagedNotice(bool settingsDamaged, bool memoryDamaged) {
  QString notice;
  if (settingsDamaged)
    notice += QStringLiteral("'Settings.txt' could not be read: the calculator starts with its factory settings. "
                             "The file was kept as 'Settings.txt.bad'.");
  if (memoryDamaged)
    notice += QStringLiteral("%1'Memory.txt' could not be read: the calculator starts with a cleared memory. "
                             "The file was kept as 'Memory.txt.bad'.")
                  .arg(notice.isEmpty() ? QString() : QStringLiteral("\n\n"));
  return notice;
}

} // namespace StateFiles
