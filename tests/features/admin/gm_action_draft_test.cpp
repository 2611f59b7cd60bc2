/*
 * Checks the draft of an administrator's action as plain data: what problem() refuses, what
 * request() puts into the JSON payload, and how summary() and review_text() word it. The tests
 * start from drafted() and then set the fields they are about. The last test covers the captions,
 * quick amounts and limits of gm_action_kind. No widget is created, so the program runs without a
 * GUI application.
 */
#include "features/admin/gm_action_draft.h"
#include "features/admin/gm_action_kind.h"

#include <QtTest>

namespace {

// Gives a draft with a target and an amount of 5. Item, title, body, note and attachment keep
// their defaults, which is already enough for a kind such as "coin" to pass problem().
gm_action_draft drafted(const QString& kind)
{
    gm_action_draft action;
    action.kind = kind;
    action.target = "张三";
    action.amount = 5;
    return action;
}

}  // namespace

class gm_action_draft_test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot once per row of the slot with the same name plus "_data", so the two
    // names must stay paired.
    void problems_data();
    void problems();
    void mail_text_limit_counts_characters_before_trimming();
    void payload_rules_data();
    void payload_rules();
    void review_names_the_target_and_repeats_its_overview();
    void quick_captions_and_limits();
};

void gm_action_draft_test::problems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("item_id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("attached");
    // An empty text here means that the draft has no problem.
    QTest::addColumn<QString>("problem");
    QTest::newRow("no kind") << ""
                             << "张三"
                             << ""
                             << ""
                             << "" << false << "请选择操作类型";
    // A target of spaces counts as no target.
    QTest::newRow("no target") << "coin"
                               << "  "
                               << ""
                               << ""
                               << "" << false << "请先选择目标角色";
    QTest::newRow("grant item") << "item"
                                << "张三"
                                << ""
                                << ""
                                << "" << false << "请先在网格中选择要发放的道具";
    QTest::newRow("deduct item") << "deduct_item"
                                 << "张三"
                                 << ""
                                 << ""
                                 << "" << false << "请先选中目标，并在其背包道具中选择要扣除的道具";
    // The body is filled, so the blank title alone causes the refusal; the next row does the same
    // the other way round.
    QTest::newRow("mail blank title") << "mail"
                                      << "张三"
                                      << ""
                                      << "  "
                                      << "正文" << false << "请填写邮件标题与正文";
    // Spaces and a line break are blank too, so the check is on the trimmed text.
    QTest::newRow("mail blank text") << "mail"
                                     << "张三"
                                     << ""
                                     << "标题"
                                     << " \n " << false << "请填写邮件标题与正文";
    // Title and body are valid here, so the message can come only from the attachment switch being
    // on with no item chosen.
    QTest::newRow("mail attachment") << "mail"
                                     << "张三"
                                     << ""
                                     << "标题"
                                     << "正文" << true << "请选择附件道具，或取消“附带道具”";
    QTest::newRow("mail ok") << "mail"
                             << "张三"
                             << ""
                             << "标题"
                             << "正文" << false << "";
    QTest::newRow("broadcast blank") << "broadcast"
                                     << "自己"
                                     << ""
                                     << ""
                                     << "   " << false << "请填写公告内容";
    QTest::newRow("coin ok") << "coin"
                             << "张三"
                             << ""
                             << ""
                             << "" << false << "";
}

void gm_action_draft_test::problems()
{
    QFETCH(QString, kind);
    gm_action_draft action = drafted(kind);
    // The row is recognised by its tag, so a new name in the table has to be repeated here. The
    // QByteArray makes the comparison go by content, not by pointer.
    action.target = QTest::currentDataTag() == QByteArray("no target") ? "  " : action.target;
    QFETCH(QString, item_id);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(bool, attached);
    action.item_id = item_id;
    action.title = title;
    action.body = body;
    action.attached = attached;
    // QTEST compares with the named column of the current row.
    QTEST(action.problem(), "problem");
}

// The limit of 300 applies to the text as typed. Trailing spaces therefore use it up, even where
// trimming would bring the text back under it.
void gm_action_draft_test::mail_text_limit_counts_characters_before_trimming()
{
    gm_action_draft action = drafted("mail");
    action.title = "补偿";
    action.body = QString(300, QChar(0x5b57));
    QVERIFY(action.problem().isEmpty());
    // 299 characters and two spaces make 301, which is refused although the trimmed text has 299.
    action.body = QString(299, QChar(0x5b57)) + "  ";
    QCOMPARE(action.problem(), QString("邮件正文最多300字"));
    action.body = QString(301, QChar(0x5b57));
    QCOMPARE(action.problem(), QString("邮件正文最多300字"));
}

void gm_action_draft_test::payload_rules_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("item_id");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("summary");
    // The keys common to every kind. "title" and "body" are added per row, so a key that slips
    // into the wrong kind fails the test.
    const QStringList base = {"amount", "item_id", "kind", "name", "request_id", "server_id"};
    // payload_rules() gives every draft the item "herb", so the empty id expected here shows that
    // a coin request leaves it out.
    QTest::newRow("coin") << "coin" << false << 5 << "" << base << "银两 ×5";
    QTest::newRow("item") << "item" << false << 5 << "herb" << base << "灵草 ×5";
    QTest::newRow("deduct spirit") << "deduct_spirit" << false << 5 << "" << base << "扣除灵石 ×5";
    QTest::newRow("deduct item") << "deduct_item" << false << 5 << "herb" << base << "扣除灵草 ×5";
    // The draft has an amount of 5 and an item, but without the attachment switch the request must
    // carry 0 and an empty id.
    QTest::newRow("mail bare") << "mail" << false << 0 << "" << (base + QStringList{"body", "title"}) << "邮件「补偿」";
    QTest::newRow("mail attached") << "mail" << true << 5 << "herb" << (base + QStringList{"body", "title"})
                                   << "邮件「补偿」，附灵草 ×5";
    // A broadcast has a body but no title, and its amount is sent as 0.
    QTest::newRow("broadcast") << "broadcast" << false << 0 << "" << (base + QStringList{"body"})
                               << "全服公告「今晚维护」";
}

void gm_action_draft_test::payload_rules()
{
    QFETCH(QString, kind);
    QFETCH(bool, attached);
    gm_action_draft action = drafted(kind);
    action.attached = attached;
    action.item_id = "herb";
    action.item_name = "灵草";
    // The padding is there to be trimmed: both the request and the summary are expected without
    // it.
    action.title = " 补偿 ";
    action.body = kind == "broadcast" ? " 今晚维护 " : " 正文 ";
    const QJsonObject request = action.request("s9", "ab");
    QFETCH(QStringList, keys);
    QStringList expected = keys;
    // QJsonObject::keys() comes back sorted, while the rows append "body" and "title" at the end,
    // so the expected list is sorted before comparing.
    expected.sort();
    QCOMPARE(request.keys(), expected);
    QFETCH(int, amount);
    QFETCH(QString, item_id);
    QCOMPARE(request.value("amount").toInt(), amount);
    QCOMPARE(request.value("item_id").toString(), item_id);
    QCOMPARE(request.value("server_id").toString(), QString("s9"));
    QCOMPARE(request.value("request_id").toString(), QString("ab"));
    if (request.contains("title")) {
        QCOMPARE(request.value("title").toString(), QString("补偿"));
    }
    if (request.contains("body")) {
        // The body differs by kind, so this checks that trimming changes nothing more instead of
        // naming the text.
        QVERIFY(request.value("body").toString() == request.value("body").toString().trimmed());
    }
    QTEST(action.summary(), "summary");
    // The note is set only now because it travels as "reason", a key the comparison above does not
    // expect.
    action.note = " 维护补偿 ";
    QCOMPARE(action.request("s9", "ab").value("reason").toString(), QString("维护补偿"));
}

// The review repeats the target's overview and the note on lines of their own, so the
// administrator can check both before the second press.
void gm_action_draft_test::review_names_the_target_and_repeats_its_overview()
{
    gm_action_draft action = drafted("deduct_coin");
    action.overview_line = "张三 · 筑基 · 修为 1200";
    action.note = "误发";
    QCOMPARE(action.review_text(), QString("请核对：向【张三】执行 扣除银两 ×5\n目标概况：张三 · 筑基 · 修为 1200\n"
                                           "备注：误发\n确认无误后再点一次“确认执行”。"));
    QVERIFY(action.is_dangerous());
    // A fresh draft has no overview and no note, and those two lines disappear. The target from
    // drafted() is still set, but the text speaks of everyone online.
    action = drafted("broadcast");
    action.body = "维护";
    QCOMPARE(action.review_text(),
             QString("请核对：向本服全部在线玩家发布 全服公告「维护」\n确认无误后再点一次“确认执行”。"));
    QVERIFY(!drafted("coin").is_dangerous());
}

void gm_action_draft_test::quick_captions_and_limits()
{
    // Amounts below 10000 are written in digits; from there on they are divided by 10000 and
    // marked 万, so 100000 becomes 10万.
    QCOMPARE(gm_action_kind::quick_caption(9999), QString("9999"));
    QCOMPARE(gm_action_kind::quick_caption(10000), QString("1万"));
    QCOMPARE(gm_action_kind::quick_caption(100000), QString("10万"));
    QCOMPARE(gm_action_kind::quick_caption(1000000), QString("100万"));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(gm_action_kind::find("skill_points").quick_amounts, (QList<int>{1, 3, 5, 10, 50}));
    QCOMPARE(gm_action_kind::find("skill_points").limit, 100);
    QCOMPARE(gm_action_kind::find("item").limit, 100);
    QCOMPARE(gm_action_kind::find("deduct_item").limit, 999);
    QCOMPARE(gm_action_kind::find("deduct_coin").limit, 1000000);
    // A broadcast has no amount, hence the limit of 0.
    QCOMPARE(gm_action_kind::find("broadcast").limit, 0);
}

QTEST_GUILESS_MAIN(gm_action_draft_test)
#include "gm_action_draft_test.moc"
