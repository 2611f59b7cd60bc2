#include "support/play_crawl.h"
#include "support/play_through.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait cultivation pages (realm, alchemy, sect, the foundation pages),
// entered by the character page's realm, sect and more buttons, and the dialogs they open.
class CrawlPortraitCultivationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = false;
        share.pages = {"realm", "alchemy", "sect", "artifact", "gongfa"};
        share.ways_in = {
            PlayCrawl::by_controls({{"CharacterTab", "character"}, {"RealmButton", "realm"}}),
            PlayCrawl::by_controls({{"CharacterTab", "character"}, {"SectButton", "sect"}}),
            PlayCrawl::by_controls(
                {{"CharacterTab", "character"}, {"MoreButton", "character"}, {"ArtifactEntry", "artifact"}}),
            PlayCrawl::by_controls(
                {{"CharacterTab", "character"}, {"MoreButton", "character"}, {"GongfaEntry", "gongfa"}})};
        const QStringList failures = PlayCrawl::run("portrait cultivation", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitCultivationTest)
#include "crawl_portrait_cultivation_test.moc"
