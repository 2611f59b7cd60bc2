#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait play screen's pages reached from the activities tab (its hubs, categories, dungeons and arena),
// and the dialogs they open.
class CrawlPortraitActivitiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"activities"};
        share.ways_in = {PlayCrawl::by_control("ActivitiesTab", "activities")};
        const QStringList failures = PlayCrawl::run("portrait activities", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitActivitiesTest)
#include "crawl_portrait_activities_test.moc"
