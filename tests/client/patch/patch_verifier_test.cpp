#include "client/patch/patch_verifier.h"
#include "client/patch/update_key.h"
#include "core/json_helpers.h"
#include "core/resource_pack.h"
#include "support/test_pack.h"
#include "support/update_signer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString BASE = "vt-20261031-02";
const QString DIGEST = QString(64, 'a');

QJsonObject good_payload()
{
    return {{"format", 1},    {"base", BASE},     {"revision", 7},
            {"bytes", 1024},  {"sha256", DIGEST}, {"file", DIGEST + ".zip"},
            {"notes", "修复"}};
}

QByteArray payload_with(const QString& key, const QJsonValue& value)
{
    QJsonObject payload = good_payload();
    if (value.isUndefined()) {
        payload.remove(key);
    } else {
        payload[key] = value;
    }
    return json::compact(payload);
}

// A payload whose number is written with a decimal point, as some servers do.
QByteArray payload_with_text(const QByteArray& from, const QByteArray& to)
{
    return json::compact(good_payload()).replace(from, to);
}

}  // namespace

class PatchVerifierTest : public QObject {
    Q_OBJECT

private:
    UpdateSigner _signer;
    UpdateKey _key = UpdateKey::from_pem(_signer.public_pem());

    bool write_file(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void field_rules_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << json::compact(good_payload()) << true;
        QTest::newRow("other keys kept") << payload_with("channel", "beta") << true;
        QTest::newRow("notes optional") << payload_with("notes", QJsonValue::Undefined) << true;
        QTest::newRow("format 2") << payload_with("format", 2) << false;
        QTest::newRow("format as text") << payload_with("format", "1") << false;
        QTest::newRow("other base") << payload_with("base", "vt-pc-20261031-02") << false;
        QTest::newRow("base missing") << payload_with("base", QJsonValue::Undefined) << false;
        QTest::newRow("revision 0") << payload_with("revision", 0) << false;
        QTest::newRow("revision 1") << payload_with("revision", 1) << true;
        QTest::newRow("revision 1000000") << payload_with("revision", 1000000) << true;
        QTest::newRow("revision 1000001") << payload_with("revision", 1000001) << false;
        QTest::newRow("revision fractional") << payload_with("revision", 7.5) << false;
        QTest::newRow("revision as text") << payload_with("revision", "7") << false;
        QTest::newRow("revision with decimal point") << payload_with_text("\"revision\":7", "\"revision\":7.0") << true;
        QTest::newRow("bytes 0") << payload_with("bytes", 0) << false;
        QTest::newRow("bytes 1") << payload_with("bytes", 1) << true;
        QTest::newRow("bytes at the cap") << payload_with("bytes", 268435456) << true;
        QTest::newRow("bytes over the cap") << payload_with("bytes", 268435457) << false;
        QTest::newRow("bytes with decimal point") << payload_with_text("\"bytes\":1024", "\"bytes\":1024.00") << true;
        QTest::newRow("uppercase sha256") << payload_with("sha256", DIGEST.toUpper()) << false;
        QTest::newRow("short sha256") << payload_with("sha256", QString(63, 'a')) << false;
        QTest::newRow("sha256 not hex") << payload_with("sha256", QString(63, 'a') + "g") << false;
        QTest::newRow("sha256 as number") << payload_with("sha256", 1) << false;
        QTest::newRow("file other name") << payload_with("file", QString(64, 'b') + ".zip") << false;
        QTest::newRow("file with a path") << payload_with("file", "../" + DIGEST + ".zip") << false;
        QTest::newRow("file missing") << payload_with("file", QJsonValue::Undefined) << false;
        QTest::newRow("payload not an object") << QByteArray("[1,2]") << false;
    }

    void field_rules()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, accepted);
        const QJsonObject verified = PatchVerifier::verified_manifest(_signer.envelope(payload), _key, BASE);
        QCOMPARE(!verified.isEmpty(), accepted);
        if (accepted) {
            QCOMPARE(verified, json::parse_object(payload));
        }
    }

    void envelope_rules_data()
    {
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<bool>("accepted");
        const QByteArray payload = json::compact(good_payload());
        const QByteArray signature = _signer.sign(payload);
        auto envelope = [](const QJsonValue& payload_value, const QJsonValue& signature_value) {
            return json::compact(QJsonObject{{"payload", payload_value}, {"signature", signature_value}});
        };
        QTest::newRow("signed") << envelope(QString(payload), QString(signature)) << true;
        // Still a valid payload, so only the signature can refuse it.
        QTest::newRow("tampered after signing")
            << envelope(QString(payload).replace("\"revision\":7", "\"revision\":8"), QString(signature)) << false;
        QTest::newRow("signed by another key") << UpdateSigner().envelope(payload) << false;
        QTest::newRow("signature not base64") << envelope(QString(payload), "!!not base64!!") << false;
        QTest::newRow("signature empty") << envelope(QString(payload), "") << false;
        QTest::newRow("signature missing") << json::compact(QJsonObject{{"payload", QString(payload)}}) << false;
        QTest::newRow("payload as object") << envelope(good_payload(), QString(signature)) << false;
        QTest::newRow("not json") << QByteArray("payload=1") << false;
        QTest::newRow("signed garbage") << _signer.envelope(QByteArray("{not json")) << false;
    }

    void envelope_rules()
    {
        QFETCH(QByteArray, envelope);
        QFETCH(bool, accepted);
        QCOMPARE(!PatchVerifier::verified_manifest(QString::fromUtf8(envelope), _key, BASE).isEmpty(), accepted);
    }

    void size_cap_counts_characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("65536") << 65536 << true;
        QTest::newRow("65537") << 65537 << false;
    }

    void size_cap_counts_characters()
    {
        QFETCH(int, length);
        QFETCH(bool, accepted);
        // Blanks after the object pad the envelope to the length wanted.
        QString text = QString::fromUtf8(_signer.envelope(good_payload()));
        text += QString(length - text.size(), ' ');
        QCOMPARE(text.size(), length);
        QCOMPARE(!PatchVerifier::verified_manifest(text, _key, BASE).isEmpty(), accepted);
    }

    void no_key_verifies_nothing()
    {
        const UpdateKey missing = UpdateKey::from_pem({});
        QVERIFY(!missing.loaded());
        QVERIFY(PatchVerifier::verified_manifest(_signer.envelope(good_payload()), missing, BASE).isEmpty());
        // A private key is not a public key: it does not load as one.
        QVERIFY(!UpdateKey::from_pem("-----BEGIN PRIVATE KEY-----\nMIGHAgEA\n-----END PRIVATE KEY-----\n").loaded());
    }

    void pack_entries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("data file") << "assets/ui/panel.png" << true;
        QTest::newRow("name with dots") << "data/v1.2.json" << true;
        QTest::newRow("config elsewhere") << "data/config/client.cfg" << true;
        QTest::newRow("absolute") << "/assets/x.png" << false;
        QTest::newRow("climbing") << "assets/../../x.png" << false;
        QTest::newRow("dots inside a name") << "assets/a..png" << false;
        QTest::newRow("backslash") << "assets\\x.png" << false;
        QTest::newRow("bootstrap") << "bootstrap/update_public.pub" << false;
        QTest::newRow("bootstrap folder") << "bootstrap/" << false;
        QTest::newRow("addons") << "addons/tool/plugin.cfg" << false;
        QTest::newRow("packaged configuration") << "config/client.cfg" << false;
        QTest::newRow("native library") << "lib/libgame.so" << false;
        QTest::newRow("windows library") << "game.dll" << false;
    }

    void pack_entries()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        const QByteArray pack = TestPack::build({{"data/ok.txt", "fine"}, {entry, "x"}});
        QVERIFY(!pack.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QVERIFY(write_file(path, pack));
        QCOMPARE(PatchVerifier::valid_pack(path, TestPack::payload(pack, 1, BASE)), accepted);
    }

    void pack_file_rules_data()
    {
        QTest::addColumn<QByteArray>("on_disk");
        QTest::addColumn<QString>("announced_sha256");
        QTest::addColumn<bool>("present");
        const QByteArray pack = TestPack::build({{"data/ok.txt", "fine"}});
        const QByteArray short_pack = pack.chopped(1);
        QByteArray flipped = pack;
        flipped[flipped.size() - 1] = static_cast<char>(flipped.back() ^ 0x55);
        const QByteArray not_zip(pack.size(), 'z');
        QTest::newRow("one byte short, hash of what is there") << short_pack << TestPack::sha256(short_pack) << true;
        QTest::newRow("one byte long") << pack + 'x' << TestPack::sha256(pack) << true;
        QTest::newRow("same size, other hash") << flipped << TestPack::sha256(pack) << true;
        QTest::newRow("right size and hash, not a zip") << not_zip << TestPack::sha256(not_zip) << true;
        QTest::newRow("missing file") << QByteArray() << TestPack::sha256(pack) << false;
    }

    void pack_file_rules()
    {
        QFETCH(QByteArray, on_disk);
        QFETCH(QString, announced_sha256);
        QFETCH(bool, present);
        const QByteArray pack = TestPack::build({{"data/ok.txt", "fine"}});
        QJsonObject manifest = TestPack::payload(pack, 1, BASE);
        manifest["sha256"] = announced_sha256;
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        if (present) {
            QVERIFY(write_file(path, on_disk));
        }
        QVERIFY(!PatchVerifier::valid_pack(path, manifest));
        QVERIFY(write_file(path, pack));
        QVERIFY(PatchVerifier::valid_pack(path, TestPack::payload(pack, 1, BASE)));
    }

    // What the archive's directory declares is weighed before the pack is offered, so a
    // pack can neither make the reader allocate an absurd size nor inflate without end.
    void swollen_packs_data()
    {
        QTest::addColumn<QByteArray>("pack");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("entry declaring 1 TiB") << TestPack::declaring("assets/huge.png", 1LL << 40) << false;
        QTest::newRow("entry one byte past the cap")
            << TestPack::declaring("assets/big.png", ResourcePack::DEFAULT_MAX_ENTRY_BYTES + 1) << false;
        QTest::newRow("zip bomb") << TestPack::build({{"data/zeros.bin", QByteArray(32 * 1024 * 1024, '\0')}}) << false;
        QByteArray records;
        for (int i = 0; i < 4000; ++i) {
            records += QString(R"({"id":"item-%1","name":"灵石 %2","count":%3},)")
                           .arg(i)
                           .arg(i * 7919 % 4001)
                           .arg(i * 31)
                           .toUtf8();
        }
        QTest::newRow("pictures and data")
            << TestPack::build({{"assets/a.png", TestPack::noise(200000)}, {"data/items.json", records}}) << true;
    }

    void swollen_packs()
    {
        QFETCH(QByteArray, pack);
        QFETCH(bool, accepted);
        QVERIFY(!pack.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QVERIFY(write_file(path, pack));
        QCOMPARE(PatchVerifier::valid_pack(path, TestPack::payload(pack, 1, BASE)), accepted);
    }
};

QTEST_GUILESS_MAIN(PatchVerifierTest)
#include "patch_verifier_test.moc"
