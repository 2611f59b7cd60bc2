#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// State files are written under a temporary name, flushed, synced and renamed into place,
// so a crash never leaves half a file; a write that does not reach the disk whole (a full
// disk, a failing device) leaves the old file as it was and answers false.
class SafeFile {
public:
    static bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {});
    // Moves a file that could not be read out of the way, to the first free name of
    // <path>.unreadable, <path>.unreadable-2, ..., before anything is written over it, so
    // the player's data survive for a later look. The new path, or empty when nothing moved.
    static QString set_aside(const QString& path);
    // A file found broken at every start must not fill the folder with copies.
    static constexpr int MAX_SET_ASIDE = 20;
    // Owner read and write only, for credentials.
    static constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
};
