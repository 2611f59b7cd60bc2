/*
 * Builds small zip packs, opens them through ResourcePack and checks how the sizes declared in the
 * directory limit what can be read. The helper opened writes the given bytes to a new file and
 * opens it, so each test only describes its pack. The cap comes from ClientConfig, which the whole
 * process shares, so cleanup resets it after each test.
 */
#include "core/resource_pack.h"
#include "core/client_config.h"
#include "support/test_pack.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 TEBIBYTE = 1LL << 40;

}  // namespace

class ResourcePackTest : public QObject {
    Q_OBJECT

private:
    // Belongs to the test object, so the pack files stay on disk until all tests have run.
    QTemporaryDir _dir;

    // Gives null both when the file cannot be written whole and when ResourcePack refuses it. The
    // counter gives each call its own file, so a pack opened earlier is not overwritten.
    std::shared_ptr<ResourcePack> opened(const QByteArray& bytes)
    {
        const QString path = _dir.filePath(QString("pack-%1.zip").arg(++_packs));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return nullptr;
        }
        // Flushes the buffered bytes; without it the pack could be opened before its end is on
        // disk.
        file.close();
        return ResourcePack::open(path);
    }
    int _packs = 0;

private Q_SLOTS:
    void cleanup() { ClientConfig::reset(); }

    // The size an entry declares is weighed before anything is allocated for it.
    void declared_sizes_past_the_cap_read_as_missing_data()
    {
        QTest::addColumn<qint64>("declared");
        QTest::newRow("1 TiB") << TEBIBYTE;
        // The smallest size that must be refused, which pins the cap itself as still allowed.
        QTest::newRow("one byte past the cap") << ResourcePack::DEFAULT_MAX_ENTRY_BYTES + 1;
        QTest::newRow("largest 64-bit size") << std::numeric_limits<qint64>::max();
    }

    void declared_sizes_past_the_cap_read_as_missing()
    {
        QFETCH(qint64, declared);
        const QByteArray bytes = TestPack::declaring("assets/huge.png", declared);
        // The whole pack is under 200 bytes, so the huge size exists only as a number in its
        // directory.
        QVERIFY(bytes.size() < 200);
        const std::shared_ptr<ResourcePack> pack = opened(bytes);
        QVERIFY(pack);
        // The entry is still listed and its declared size still reported; only the read is
        // refused.
        QVERIFY(pack->contains("assets/huge.png"));
        QCOMPARE(pack->declared_sizes().largest, declared);
        QCOMPARE(pack->read("assets/huge.png"), std::nullopt);
    }

    // An entry that declares more than it holds is damaged, not a short picture.
    void entry_shorter_than_declared_is_refused()
    {
        const std::shared_ptr<ResourcePack> pack = opened(TestPack::declaring("data/a.json", 1000));
        QVERIFY(pack);
        QCOMPARE(pack->read("data/a.json"), std::nullopt);
    }

    // A pack takes the cap when it opens.
    void cap_is_a_setting()
    {
        const QByteArray bytes = TestPack::build({{"data/a.json", QByteArray(100, 'a')}});
        // 100 bytes pass under the default cap. With the cap at 99 the same bytes are one too
        // many, and the newly opened pack refuses them.
        QCOMPARE(opened(bytes)->read("data/a.json"), QByteArray(100, 'a'));
        ClientConfig::set_value(ResourcePack::MAX_ENTRY_BYTES_SETTING, 99);
        QCOMPARE(ResourcePack::max_entry_bytes(), 99);
        QCOMPARE(opened(bytes)->read("data/a.json"), std::nullopt);
        // A setting that is no number falls back to the default instead of becoming a cap of zero.
        ClientConfig::set_value(ResourcePack::MAX_ENTRY_BYTES_SETTING, "no number");
        QCOMPARE(ResourcePack::max_entry_bytes(), ResourcePack::DEFAULT_MAX_ENTRY_BYTES);
    }

    void sizes_add_up_over_the_directory()
    {
        const std::shared_ptr<ResourcePack> pack =
            opened(TestPack::build({{"a", QByteArray(10, 'a')}, {"b", QByteArray(300, 'b')}, {"c", {}}}));
        QVERIFY(pack);
        const ResourcePack::DeclaredSizes sizes = pack->declared_sizes();
        QVERIFY(sizes.known);
        QCOMPARE(sizes.largest, 300);
        // 10 + 300 + 0: the empty entry counts in the directory but adds nothing.
        QCOMPARE(sizes.total, 310);
    }
};

QTEST_GUILESS_MAIN(ResourcePackTest)
#include "resource_pack_test.moc"
