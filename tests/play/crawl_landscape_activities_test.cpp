#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape side sheet and full-screen pages reached from
// the menu bar's activities (hubs, categories, dungeons, arena), and the dialogs they open.
class CrawlLandscapeActivitiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"activities"};
        share.ways_in = {PlayCrawl::by_control("MenuButton_activities", "activities")};
        const QStringList failures = PlayCrawl::run("landscape activities", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeActivitiesTest)
#include "crawl_landscape_activities_test.moc"
