/*
 * Builds and reads the JSON envelope that carries a request's result, so the key names stay in
 * this one place.
 */
#include "client/transport/api_result.h"

#include "core/json_helpers.h"

QJsonObject ApiResult::success(const QJsonValue& data)
{
    return QJsonObject{{"ok", true}, {"data", data}};
}

QJsonObject ApiResult::failure(const QString& code, const QString& message)
{
    return QJsonObject{{"ok", false}, {"message", message}, {"code", code}};
}

bool ApiResult::ok(const QJsonObject& result)
{
    return json::boolean(result, "ok");
}

QString ApiResult::code(const QJsonObject& result)
{
    return json::text(result, "code");
}

QString ApiResult::message(const QJsonObject& result)
{
    return json::text(result, "message");
}

QJsonValue ApiResult::data(const QJsonObject& result)
{
    // A failure has no "data" key, and QJsonObject::value then gives an undefined value, which is
    // not the same as null.
    return result.value("data");
}
