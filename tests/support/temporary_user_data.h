#pragma once

#include <QString>
#include <QTemporaryDir>

// A user data folder of the test's own, in use by the whole test program while it lives: a
// test class holds one, so no test reads or writes the player's real files.
class TemporaryUserData {
public:
    TemporaryUserData();
    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};
