#include "support/entry_crawl.h"

#include <QtTest>

namespace {

// Faults the crawl knows of and reports without failing, each until its mend lands.
const QList<KnownFinding> KNOWN{};

}  // namespace

// Every control of the entry screens as the application opens them in its window: the login
// screen's two faces and notices, the server selection with its account panel and server list,
// and the character creation of an account without a character.
class CrawlEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void crawl()
    {
        const QStringList failures = EntryCrawl::run(KNOWN);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_MAIN(CrawlEntryTest)
#include "crawl_entry_test.moc"
