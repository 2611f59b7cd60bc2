#pragma once

#include "client/game_client_session.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"

#include <QTemporaryDir>
#include <memory>
#include <qcoro/qcorotask.h>

// A client object talking to a FixtureApi on 127.0.0.1 (VT_API_BASE_URL points at it while the
// harness lives), with its saved login in a temporary folder.
class ApiHarness {
public:
    static constexpr const char* DEVICE_KEY = "test-device";

    ApiHarness();
    ~ApiHarness();

    // A new client object, as after a restart of the application (the saved login is read again).
    void restart_session();
    GameLoginPreferences saved_login() const;
    QString login_path() const;

    // Makes the account and signs in; returns the account id.
    QString sign_in(const QString& username = "player", const QString& password = "secret");
    // Signs in, selects the server and loads a character made for it; returns the snapshot.
    QJsonObject enter_character(const QString& server_id = "s1", const QJsonObject& extra = {});

    // The last request the server saw (to the path when one is given); empty when none.
    RecordedRequest last_request(const QString& path = {}) const;

    static void point_at(const QString& base);
    static QJsonObject wait(QCoro::Task<QJsonObject>&& task);
    // A failed API result with this code and text (a test failure otherwise).
    static void expect_failure(const QJsonObject& result, const QString& code, const QString& message);

    QTemporaryDir folder;
    FixtureServer server;
    FixtureApi api{server};
    std::unique_ptr<GameClientSession> session;
};
