#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the landscape side sheet and full-screen pages reached from
// the menu bar's bag, the warehouse and the workshop, and the dialogs they open.
class CrawlLandscapeBagTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.landscape = true;
        share.pages = {"inventory", "warehouse", "enhancement"};
        share.ways_in = {PlayCrawl::by_control("MenuButton_inventory", "inventory")};
        const QStringList failures = PlayCrawl::run("landscape bag", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlLandscapeBagTest)
#include "crawl_landscape_bag_test.moc"
