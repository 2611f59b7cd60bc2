#include "support/play_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the portrait play screen outside its pages (the header, the battle view's
// controls, the quest, team, chat and system panels, the bottom tabs) and the dialogs they open,
// but the settings, which have a crawl of their own.
class CrawlPortraitHudTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        PlayCrawlStage::Share share;
        share.pages = {"world"};
        share.without = {"dialog 设置"};
        const QStringList failures = PlayCrawl::run("portrait hud", share, KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlPortraitHudTest)
#include "crawl_portrait_hud_test.moc"
