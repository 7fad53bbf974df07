#pragma once

#include <QString>
#include <QStringList>

// The data folder: "KOVSoftware/KOV-LYN Lumarine" inside the user's
// application-data folder. It holds Settings.txt, Memory.txt and PaperData.txt.
namespace DataFolder {

// Gives the application the organisation and product names the folder is named after.
void SetIdentity();

// The folder's path; it may not exist yet.
QString Locate();

// What the start tells the user when the folder's path could not be made
// from the name of the folder it lies in (HOME or XDG_DATA_HOME holds bytes
// that are no text), so that the located folder is another one than the
// user's; empty when the path is the user's own.
QString UnusableNameNotice(const QString& folder);

// Creates the folder with any missing parents; false when it cannot be made.
bool Ensure(const QString& folder);

// Removes the new files of saves of these files that a killed program left
// in the folder: regular files under the save's own names, nothing else.
void RemoveUnfinishedSaves(const QString& folder, const QStringList& fileNames);

} // namespace DataFolder
