#pragma once

#include <QLockFile>
#include <QString>

// The data folder: "KOVSoftware/KOV-LYN Lumarine" inside the user's
// application-data folder. It holds Settings.txt, Memory.txt and PaperData.txt.
namespace DataFolder {

// Gives the application the organisation and product names the folder is named after.
void SetIdentity();

// The folder's path; it may not exist yet.
QString Locate();

// Creates the folder with any missing parents; false when it cannot be made.
bool Ensure(const QString& folder);

} // namespace DataFolder

// One running program owns a data folder, so that no two overwrite each
// other's files: the lock file "Lumarine.lock" in it is held for as long as
// this object lives. A lock left by a program that has ended (killed, or
// crashed) is taken over. A folder where no lock file can be made at all (read
// only) is not held elsewhere: its program runs, and its saves report their
// own failure.
class DataFolderLock {
public:
  explicit DataFolderLock(const QString& folder);

  // Another running program owns the folder.
  bool heldElsewhere() const { return m_heldElsewhere; }

private:
  QLockFile m_file;
  bool m_heldElsewhere = false;
};
