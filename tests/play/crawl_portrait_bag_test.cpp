#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait play screen's pages reached from the bag tab, the warehouse and the workshop,
// and the dialogs they open.
class CrawlPortraitBagTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"inventory", "warehouse", "enhancement"};
        share.ways_in = {PlayCrawl::by_control("InventoryTab", "inventory")};
        const QStringList failures = PlayCrawl::run("portrait bag", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitBagTest)
#include "crawl_portrait_bag_test.moc"
