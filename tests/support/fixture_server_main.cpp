#include "core/frame_clock.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// The fixture server as a program, so the client can be run against it by hand:
//   vt_fixture_server --port 8080
// It also serves a scripted world stream at /api/v1/world for every character, and the API with
// the account demo / demo and two servers (s1 open, s2 in maintenance). With --state FILE it
// keeps accounts, refresh tokens and characters there, so automatic login works after a restart.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on (default 8080).", "port", "8080"});
    parser.addOption({"state", "File that keeps accounts, logins and characters across restarts.", "file"});
    parser.process(app);

    FixtureServer server;
    server.route_json("GET", "/api/v1/health", {{"ok", true}, {"data", QJsonObject{{"status", "up"}}}});
    new FixtureWorld(server);
    FixtureApi* api = new FixtureApi(server);
    api->add_account("demo", "demo");
    if (parser.isSet("state") && !api->keep_state_in(parser.value("state"))) {
        std::fprintf(stderr, "fixture server: cannot use the state file %s\n", qPrintable(parser.value("state")));
        return 1;
    }
    api->set_servers(
        {QJsonObject{{"id", "s1"}, {"name", QString::fromUtf8("青云")}, {"status", "available"}, {"recommended", true}},
         QJsonObject{{"id", "s2"}, {"name", QString::fromUtf8("紫霄")}, {"status", "maintenance"}}});
    if (!server.start(static_cast<quint16>(parser.value("port").toUShort()))) {
        std::fprintf(stderr, "fixture server: cannot listen on port %s\n", qPrintable(parser.value("port")));
        return 1;
    }
    std::fprintf(stderr, "fixture server listening on %s\n", qPrintable(server.base_url()));
    FrameClock::instance().start();  // the world's steps
    return app.exec();
}
