#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What the public profile needs of the client object: another player's profile, answering an
// API result and never throwing.
class GameProfileApi {
public:
    virtual ~GameProfileApi() = default;

    virtual QCoro::Task<QJsonObject> public_profile(QString target) = 0;
};
