#include "support/play_crawl.h"
#include "support/play_through.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape cultivation pages (realm, alchemy, sect, the foundation pages),
// entered by the character sheet's realm, sect and more buttons, and the dialogs they open.
class CrawlLandscapeCultivationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"realm", "alchemy", "sect", "artifact", "gongfa"};
        share.ways_in = {
            PlayCrawl::by_controls({{"Avatar", "character"}, {"RealmButton", "realm"}}),
            PlayCrawl::by_controls({{"Avatar", "character"}, {"SectButton", "sect"}}),
            PlayCrawl::by_controls(
                {{"Avatar", "character"}, {"MoreButton", "character"}, {"ArtifactEntry", "artifact"}}),
            PlayCrawl::by_controls({{"Avatar", "character"}, {"MoreButton", "character"}, {"GongfaEntry", "gongfa"}})};
        const QStringList failures = PlayCrawl::run("landscape cultivation", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeCultivationTest)
#include "crawl_landscape_cultivation_test.moc"
