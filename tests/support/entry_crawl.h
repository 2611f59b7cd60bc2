#pragma once

#include "support/crawl_report.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

class PlayThrough;

// The crawl of the entry screens in the application's window, as the application starts: the
// login screen (both faces, its notices), then signed in the server selection (the account
// panel, the server list with a busy and a closed server among them), then, for an account
// without a character, the creation screen. Each is walked breadth first like the play screen;
// a press that leaves its screen is answered by the screen it opens, and the crawl comes back
// by signing in again (a new account for the creation screen).
class EntryCrawl {
public:
    // The faults that fail the crawl; empty when it passes.
    static QStringList run(const QList<KnownFinding>& known);

    // The server list: 1区 open and recommended, 2区 busy, 3区 closed, and a block more.
    static QJsonArray servers();
    // From wherever the application stands to the server selection of that account.
    static bool sign_in(PlayThrough& play, const QString& account, const QString& password);
};
