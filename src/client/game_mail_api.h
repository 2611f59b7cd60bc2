#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What the mailbox needs of the client object: whether a character is loaded, and one page of
// the mail list (empty id) or of one mail's attachments, answering an API result and never
// throwing.
class GameMailApi {
public:
    virtual ~GameMailApi() = default;

    virtual bool has_character() const = 0;
    virtual QCoro::Task<QJsonObject> mail_request(QString mail_id = {}, int page_index = 0, int filter_index = 0) = 0;
};
