/*
 * Checks the memory that gives back the key order of a JSON document, which QJsonObject loses by
 * sorting its keys. A test first notes the raw text, then asks with a parsed record; a record is
 * recognised by its keys and values together, and an unknown one answers in sorted order. Notes
 * kept as recent can be forgotten, those kept as always cannot.
 */
#include "core/json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Parsing sorts the keys, so the record handed to keys() carries no trace of the written order.
QJsonObject parsed(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// A record of its own for each use, so the process-wide memory of one case never answers
// another case's question.
QByteArray costs(int tag)
{
    return QStringLiteral(R"({"zinc":%1,"amber":2,"moss":"3"})").arg(tag).toUtf8();
}

}  // namespace

class JsonKeyOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void records_answer_the_order_of_their_document_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("top level") << QByteArray(R"({"wood":1,"fire":2,"earth":3})")
                                   << QByteArray(R"({"earth":3,"fire":2,"wood":1})")
                                   << QStringList{"wood", "fire", "earth"};
        QTest::newRow("deep inside lists and records")
            << QByteArray(R"({"items":[{"id":"a","quote":{"materials":{"xuan":2,"dust":1,"jade":null}}}]})")
            << QByteArray(R"({"dust":1,"jade":null,"xuan":2})") << QStringList{"xuan", "dust", "jade"};
        QTest::newRow("texts and flags count as values")
            << QByteArray(R"([{"z":"one","b":true,"m":1.5}])") << QByteArray(R"({"m":1.5,"b":true,"z":"one"})")
            << QStringList{"z", "b", "m"};
        // Same keys as the document but wood is 9 instead of 1, so the values must match as well.
        QTest::newRow("other values: sorted")
            << QByteArray(R"({"wood":1,"fire":2,"earth":3})") << QByteArray(R"({"earth":3,"fire":2,"wood":9})")
            << QStringList{"earth", "fire", "wood"};
        QTest::newRow("a nested record makes no order")
            << QByteArray(R"({"y":{"q":1},"x":2})") << QByteArray(R"({"x":2,"y":{"q":1}})") << QStringList{"x", "y"};
        QTest::newRow("repeated keys make no order")
            << QByteArray(R"({"wr":1,"br":2,"wr":1})") << QByteArray(R"({"br":2,"wr":1})") << QStringList{"br", "wr"};
        // The closing brace is missing, so the order read up to that point must not be remembered.
        QTest::newRow("broken text notes nothing")
            << QByteArray(R"({"sun":1,"ash":2)") << QByteArray(R"({"ash":2,"sun":1})") << QStringList{"ash", "sun"};
    }

    void records_answer_the_order_of_their_document()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, keys);
        json_key_order::note(document, json_key_order::Keep::recent);
        QCOMPARE(json_key_order::keys(parsed(record)), keys);
    }

    // The memory of server replies is bounded: a record unseen for two generations of other
    // records is forgotten, one asked for meanwhile is kept, and packaged data stays.
    void the_recent_memory_forgets_only_what_was_not_seen()
    {
        // The negative tags cannot meet those of the flood, which count up from 0, so the flood
        // never notes these three records again.
        json_key_order::note(costs(-1), json_key_order::Keep::always);
        json_key_order::note(costs(-2), json_key_order::Keep::recent);
        json_key_order::note(costs(-3), json_key_order::Keep::recent);
        const QStringList written{"zinc", "amber", "moss"};
        // Each round notes RECENT_GENERATION new records, with tags that run on from the round
        // before, so none is a repeat.
        for (int generation = 0; generation < 2; ++generation) {
            QByteArray flood("[");
            for (qsizetype tag = 0; tag < json_key_order::RECENT_GENERATION; ++tag) {
                flood += costs(int(generation * json_key_order::RECENT_GENERATION + tag)) + ",";
            }
            // Turns the last comma into the closing bracket, which makes the list valid JSON.
            flood.back() = ']';
            json_key_order::note(flood, json_key_order::Keep::recent);
            // Asking is what keeps record -3 alive through each round. Record -2 is not asked for
            // until the end, since a question here would renew it as well.
            QCOMPARE(json_key_order::keys(parsed(costs(-3))), written);
        }
        QCOMPARE(json_key_order::keys(parsed(costs(-1))), written);
        // Forgotten, so sorted order comes back. The extra parentheses keep the macro from
        // splitting the list at its commas.
        QCOMPARE(json_key_order::keys(parsed(costs(-2))), (QStringList{"amber", "moss", "zinc"}));
    }
};

QTEST_GUILESS_MAIN(JsonKeyOrderTest)
#include "json_key_order_test.moc"
