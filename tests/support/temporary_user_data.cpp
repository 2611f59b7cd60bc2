/*
 * Points UserData at a fresh temporary folder and aborts the program when none can be made.
 */
#include "support/temporary_user_data.h"

#include "core/user_data.h"

#include <QtGlobal>

TemporaryUserData::TemporaryUserData()
{
    if (!_dir.isValid()) {
        qFatal("no temporary user data folder: %s", qPrintable(_dir.errorString()));
    }
    UserData::set_dir(_dir.path());
}
