/*
 * Runs a client session against a local fixture server and blocks on its coroutines, so tests can
 * read as straight-line code. The environment variable is set before the first session is built
 * and removed after the last one is gone.
 */
#include "support/api_harness.h"

#include "client/transport/api_result.h"
#include "core/json_helpers.h"

#include <QtTest>

ApiHarness::ApiHarness()
{
    if (!server.start()) {
        qFatal("fixture server cannot listen");
    }
    point_at(server.base_url());
    restart_session();
}

ApiHarness::~ApiHarness()
{
    session.reset();
    qunsetenv("VT_API_BASE_URL");
}

void ApiHarness::restart_session()
{
    // The old session is destroyed before its successor reads the same login file, so two never
    // share it.
    session.reset();
    session = std::make_unique<GameClientSession>(saved_login());
}

GameLoginPreferences ApiHarness::saved_login() const
{
    return GameLoginPreferences(login_path(), DEVICE_KEY);
}

QString ApiHarness::login_path() const
{
    return folder.filePath("login.dat");
}

QString ApiHarness::sign_in(const QString& username, const QString& password)
{
    const QString account_id = api.add_account(username, password);
    const QJsonObject result = wait(session->authenticate(username, password, false));
    if (!ApiResult::ok(result)) {
        // A refused sign-in only warns; the account id is returned either way, so callers that
        // care must check the session.
        qWarning() << "sign in failed" << result;
    }
    return account_id;
}

QJsonObject ApiHarness::enter_character(const QString& server_id, const QJsonObject& extra)
{
    const QString account_id = sign_in();
    // The character needs the account id, and it has to exist before the load below asks for it.
    api.add_character(account_id, server_id, extra);
    session->select_server(server_id);
    const QJsonObject result = wait(session->load_selected_character());
    return ApiResult::data(result).toObject();
}

RecordedRequest ApiHarness::last_request(const QString& path) const
{
    const QList<RecordedRequest> seen = path.isEmpty() ? server.requests() : server.requests_to(path);
    return seen.isEmpty() ? RecordedRequest() : seen.last();
}

void ApiHarness::point_at(const QString& base)
{
    qputenv("VT_API_BASE_URL", base.toUtf8());
}

QJsonObject ApiHarness::wait(QCoro::Task<QJsonObject>&& task)
{
    // Spins an event loop until the task finishes, so network replies are still handled meanwhile.
    return QCoro::waitFor(std::move(task));
}

void ApiHarness::expect_failure(const QJsonObject& result, const QString& code, const QString& message)
{
    QVERIFY2(!ApiResult::ok(result), json::compact(result).constData());
    QCOMPARE(ApiResult::code(result), code);
    QCOMPARE(ApiResult::message(result), message);
}
