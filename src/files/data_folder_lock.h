#pragma once

#include <QString>

// One running program owns a data folder, so that no two overwrite each
// other's files: it holds an exclusive lock on the file "Lumarine.lock" in it
// for as long as this object lives. The system lets go of that lock however
// the program ends, so a folder is held exactly while its holder runs: a lock
// file that no running program holds is taken over, whatever it says and
// wherever it was written (a crash, a copied folder, a backup). Something
// that cannot be a lock file (a folder, a pipe, a device, a link) is kept
// aside like a damaged file. Where no lock can be taken (a read-only folder,
// a file system without locks), the program runs, and its start tells the
// user that a second start on the folder will not be stopped. Taking the
// lock never waits.
class DataFolderLock {
public:
  explicit DataFolderLock(const QString& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another running program owns the folder.
  bool heldElsewhere() const { return m_heldElsewhere; }
  // What the start tells the user about the lock file; empty when it was taken as it stood.
  const QString& notice() const { return m_notice; }

private:
  enum class Outcome { Taken, HeldElsewhere, NotALock, Failed };
  Outcome tryToTake(const QByteArray& path);

  int m_fd = -1;   // the open lock file, while it is held
  int m_error = 0; // the system's error of a failed attempt
  QString m_kind;  // what stands under the name when it is no lock file
  bool m_heldElsewhere = false;
  QString m_notice;
};
