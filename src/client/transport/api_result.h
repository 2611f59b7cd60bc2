#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What every request of the client returns: {"ok": true, "data": …} or
// {"ok": false, "message": Chinese text ready to show, "code": failure code}.
class ApiResult {
public:
    static QJsonObject success(const QJsonValue& data);
    static QJsonObject failure(const QString& code, const QString& message);

    static bool ok(const QJsonObject& result);
    static QString code(const QJsonObject& result);
    static QString message(const QJsonObject& result);
    static QJsonValue data(const QJsonObject& result);
};
