/*
 * Sets one combination of environment variable and configuration keys per row and compares all
 * five server addresses at once. The table therefore shows not only what a key changes but also
 * what it must leave alone. The environment and ClientConfig belong to the whole process, so both
 * are cleared before each row and once more at the end.
 */
#include "core/server_addresses.h"
#include "core/client_config.h"

#include <QTest>

// One table for every address: which configuration keys are set (a null text leaves a key
// out) and what each address comes to.
class ServerAddressesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each row, not just once, so a key set by one row cannot leak into the next.
    void init()
    {
        ClientConfig::reset();
        qunsetenv("VT_API_BASE_URL");
    }
    void cleanupTestCase()
    {
        ClientConfig::reset();
        qunsetenv("VT_API_BASE_URL");
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("api_key");
        QTest::addColumn<QString>("update_key");
        QTest::addColumn<QString>("mirror_key");
        QTest::addColumn<QString>("download_host");
        QTest::addColumn<QStringList>("expected");  // api, update origin, release root, mirror, download
        // A null string, not an empty one. The test tells them apart: null leaves the key out,
        // while "" sets it to an empty text.
        const QString none;
        const QString local = server_addresses::LOCAL_SERVER;
        QTest::newRow("nothing configured")
            << none << none << none << none << none << QStringList{local, local, "", "", ""};
        // The api key also serves as update origin, without its trailing slash. The release root
        // stays empty because only the update key fills it.
        QTest::newRow("api key only") << none << "https://api.example/" << none << none << none
                                      << QStringList{"https://api.example", "https://api.example", "", "", ""};
        // The environment wins over the key for the api address, with spaces and slash trimmed.
        // The update origin ignores it and still follows the key.
        QTest::newRow("environment moves the api only")
            << " https://env.example/ "
            << "https://api.example" << none << none << none
            << QStringList{"https://env.example", "https://api.example", "", "", ""};
        QTest::newRow("update key wins for patches and releases")
            << none << "https://api.example"
            << "https://updates.example/" << none << none
            << QStringList{"https://api.example", "https://updates.example", "https://updates.example", "", ""};
        QTest::newRow("mirror defaults to the download host")
            << none << none << none << none << " dl.example:8443 "
            << QStringList{local, local, "", "https://dl.example:8443", "https://dl.example:8443"};
        QTest::newRow("mirror key wins over the download host")
            << none << none << none << " https://cdn.example/ "
            << "dl.example" << QStringList{local, local, "", "https://cdn.example", "https://dl.example"};
        // A mirror key that is present but empty switches the mirror off, so the fallback to the
        // download host depends on whether the key is set, not on its text.
        QTest::newRow("mirror set empty stays empty")
            << none << none << none << ""
            << "dl.example" << QStringList{local, local, "", "", "https://dl.example"};
        // Two spaces trim to nothing, and the api falls back to the local server as if the
        // variable did not exist.
        QTest::newRow("empty environment is unset")
            << "  " << none << none << none << none << QStringList{local, local, "", "", ""};
    }

    void addresses()
    {
        QFETCH(QString, env);
        QFETCH(QString, api_key);
        QFETCH(QString, update_key);
        QFETCH(QString, mirror_key);
        QFETCH(QString, download_host);
        QFETCH(QStringList, expected);
        // isNull, not isEmpty, keeps the difference between unset and empty, here and in the loop
        // over the keys.
        if (!env.isNull()) qputenv("VT_API_BASE_URL", env.toUtf8());
        const QList<QPair<QString, QString>> keys = {{"game/api_base_url", api_key},
                                                     {"game/update_base_url", update_key},
                                                     {"game/update_cdn_url", mirror_key},
                                                     {"game/download_host", download_host}};
        for (const auto& [key, value] : keys) {
            if (!value.isNull()) ClientConfig::set_value(key, value);
        }
        // The order must match the expected column, since the lists are compared position by
        // position.
        const QStringList actual = {server_addresses::api_base(), server_addresses::update_origin(),
                                    server_addresses::release_root(), server_addresses::mirror(),
                                    server_addresses::download_origin()};
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(ServerAddressesTest)
#include "server_addresses_test.moc"
