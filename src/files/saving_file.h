#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The new file of a save, written in the folder of the file it replaces and
// given that file's name only once it is whole. While it is written it has no
// name where the file system allows, so that a killed program leaves nothing
// behind; elsewhere (FUSE, network homes) it is named "<name>.<six
// letters>.saving", a name that is unmistakably the save's own, so that a
// later start may remove what a killed save left.
class SavingFile {
public:
  // A new, empty file beside the file at `path`, or beside the file that a
  // link there leads to, with the old file's permissions, or a new file's.
  // A file that is not to be written (it exists and is not writable) gets none.
  explicit SavingFile(const QString& path);
  // A new file that did not take the old one's place is removed.
  ~SavingFile();
  SavingFile(const SavingFile&) = delete;
  SavingFile& operator=(const SavingFile&) = delete;

  // Appends every byte; false on any error.
  bool write(QByteArrayView bytes);
  // Syncs the new file to the disk, then puts it in the old one's place.
  // False on any error, which leaves the old file as it was.
  bool commit();

  // Whether a file named `name` (no folder) is the new file of a save of `fileName`.
  static bool IsSavingNameOf(const QString& name, const QString& fileName);

private:
  bool giveName();

  QByteArray m_target;  // the file that is replaced: the link's file for a link
  QByteArray m_newName; // the new file's name, once it has one and until it takes the target's place
  int m_fd = -1;        // the new file, open until commit
};
