#pragma once

#include "files/kept_file.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One running program owns a data folder, so that no two overwrite each
// other's files: it holds an exclusive lock on the file "Lumarine.lock" in it
// for as long as this object lives. The system lets go of that lock however
// the program ends, so a folder is held exactly while its holder runs: a lock
// file that no running program holds is taken over, whatever it says and
// wherever it was written (a crash, a copied folder, a backup). A lock file
// this user cannot open (another user's) is looked up in the system's table
// of locks; where that cannot tell whether it is held, the start must not go
// on. Something that cannot be a lock file (a folder, a pipe, a device, a
// link) is kept aside like a damaged file. Where no lock can be taken (a
// read-only folder, a file system without locks), the program runs, and its
// start tells the user that a second start on the folder will not be
// stopped. Taking the lock never waits.
class DataFolderLock {
public:
  // What taking the lock asks of the system, replaceable by tests.
  struct Seams {
    QByteArray lockTable = "/proc/locks";           // the system's table of held locks
    QByteArray processStatus = "/proc/self/status"; // which PID namespaces this process is in
    std::function<void()> beforeSetAside;           // between looking at what is in the way and moving it
    std::function<void()> afterLocking;             // between locking a file and checking that it still has the name
  };

  explicit DataFolderLock(const QString& folder);
  DataFolderLock(const QString& folder, Seams seams);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // This program owns the folder.
  bool held() const { return m_outcome == Outcome::Taken; }
  // Another running program owns the folder.
  bool heldElsewhere() const { return m_outcome == Outcome::HeldElsewhere; }
  // The lock file cannot be opened, and the system cannot tell whether
  // another user's program holds it.
  bool holderUnknown() const { return m_outcome == Outcome::HolderUnknown; }
  const QString& path() const { return m_path; }
  // What the start tells the user about the lock file; empty when it was taken as it stood.
  const QString& notice() const { return m_notice; }

private:
  enum class Outcome { Taken, HeldElsewhere, HolderUnknown, Failed, Again };
  Outcome tryToTake();
  Outcome takeOverUnopenable(const KeptFile::Identity& entry);
  Outcome setAside(const KeptFile::Identity& entry, const QString& kind);
  KeptFile::MovedAside moveAside(const KeptFile::Identity& entry);
  Outcome failed(const QString& why);
  void say(const QString& sentence);

  Seams m_seams;
  QString m_path;
  int m_fd = -1; // the open lock file, while it is held
  QString m_why; // why the lock could not be taken
  Outcome m_outcome = Outcome::Failed;
  QString m_notice;
};
