/*
 * Prepares the process once and turns raw fuzzer input into Qt byte arrays, either whole or cut at
 * MESSAGE_SEPARATOR.
 */
#include "fuzz_support.h"

#include "core/user_data.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace fuzz {

void ensure_application()
{
    static const bool ready = [] {
        // QCoreApplication keeps references to argc and argv, so they must outlive it and are
        // static. The application and the folder object are never deleted.
        static int argc = 1;
        static char name[] = "vt_fuzz";
        static char* argv[] = {name, nullptr};
        // A target that needs widgets has made its own application already.
        if (QCoreApplication::instance() == nullptr) {
            new QCoreApplication(argc, argv);
        }
        static QTemporaryDir* user_data = new QTemporaryDir();
        UserData::set_dir(user_data->path());
        return true;
    }();
    Q_UNUSED(ready);
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QList<QByteArray> messages(const uint8_t* data, size_t size)
{
    const QByteArray input = bytes(data, size);
    const QByteArray separator(MESSAGE_SEPARATOR);
    QList<QByteArray> parts;
    qsizetype start = 0;
    while (true) {
        const qsizetype found = input.indexOf(separator, start);
        if (found < 0) {
            // The rest is always appended, even when empty: input without a separator gives one
            // message, and a trailing separator adds an empty last one.
            parts.append(input.mid(start));
            return parts;
        }
        parts.append(input.mid(start, found - start));
        start = found + separator.size();
    }
}

}  // namespace fuzz
