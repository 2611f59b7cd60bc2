#pragma once

#include <QString>

// One fixed notice that a screen carries in its layout and opens in its modal dialog.
struct GameNoticeContent {
    QString title = QStringLiteral("公告");
    QString body = QStringLiteral("暂无公告内容。");
};
