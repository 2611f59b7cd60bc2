#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What the sect page needs of the client object: the three sect endpoints, each answering an
// API result and never throwing. A call whose character changed while it was in flight answers
// STALE_SESSION.
class GameSectApi {
public:
    virtual ~GameSectApi() = default;

    virtual QCoro::Task<QJsonObject> sect_detail() = 0;
    virtual QCoro::Task<QJsonObject> sect_list(QString query, int page_index) = 0;
    virtual QCoro::Task<QJsonObject> sect_action(QJsonObject payload) = 0;
};
