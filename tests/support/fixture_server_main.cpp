#include "core/frame_clock.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

// The fixture server as a program, so the client can be run against it by hand:
//   vt_fixture_server --port 8080
// It also serves a scripted world stream at /api/v1/world for every character, and the API with
// the account demo / demo and two servers (s1 open, s2 in maintenance). With --state FILE it
// keeps accounts, refresh tokens and characters there, so automatic login works after a restart;
// with --crowd N the town holds N more monsters walking circles, moved 20 times a second.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on (default 8080).", "port", "8080"});
    parser.addOption({"state", "File that keeps accounts, logins and characters across restarts.", "file"});
    parser.addOption({"crowd", "Monsters walking around the spawn, for load measurements (default 0).", "count", "0"});
    parser.process(app);

    FixtureServer server;
    server.route_json("GET", "/api/v1/health", {{"ok", true}, {"data", QJsonObject{{"status", "up"}}}});
    auto* world = new FixtureWorld(server);
    world->set_crowd(parser.value("crowd").toInt());
    QTimer crowd_steps;
    if (world->crowd() > 0) {
        QObject::connect(&crowd_steps, &QTimer::timeout, world, [world] { world->step_crowd(0.05); });
        crowd_steps.setTimerType(Qt::PreciseTimer);
        crowd_steps.start(50);
    }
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
