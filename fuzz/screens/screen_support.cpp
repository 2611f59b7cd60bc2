#include "screen_support.h"

#include "core/json_helpers.h"

#include <QApplication>

namespace fuzz {

void ensure_screens()
{
    static const bool ready = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "vt_fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        ensure_application();
        return true;
    }();
    Q_UNUSED(ready);
}

QList<QJsonObject> objects(const uint8_t* data, size_t size)
{
    QList<QJsonObject> found;
    for (const QByteArray& message : messages(data, size)) {
        bool ok = false;
        const QJsonObject object = json::parse_object(message, &ok);
        if (ok) {
            found.append(object);
        }
    }
    return found;
}

}  // namespace fuzz
