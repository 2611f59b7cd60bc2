#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// State files are written under a temporary name, flushed, synced and renamed into place,
// so a crash never leaves half a file.
class SafeFile {
public:
    static bool write(const QString& path, const QByteArray& bytes,
                      QFileDevice::Permissions permissions = {});
    // Owner read and write only, for credentials.
    static constexpr QFileDevice::Permissions OWNER_ONLY =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
};
