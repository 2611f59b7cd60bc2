/*
 * Follows a chat entry from JSON to the screen: chat_presentation::line turns an entry and the
 * preferences into bracket markup, and chat_text_view::set_lines shows that markup as rich text.
 * The formatting tests compare the markup string itself. The tests for hostile text, overlong text
 * and links read the view's document instead, since only there does it show whether received text
 * became a live tag. The last tests cover the display settings and save a rendered page as an
 * image.
 */
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"

#include <QDir>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

namespace {

// The gap as a string, so that the expected lines can be joined with +.
const QString G = QString(chat_presentation::GAP);

// Wraps markup in a colour span and escapes nothing. It serves both for the whole head of a line
// and, nested inside it, for a coloured tag such as 【珍宝】.
QString head(const QString& color, const QString& markup)
{
    return "[color=" + color + "]" + markup + "[/color]";
}

// Neither the id nor the name is escaped here, so a row must pass both in their final form: the id
// "c/1" as "c%2F1", a bracket in the name as "[lb]". The default colour is that of an ordinary
// sender; the admin rows pass gold.
QString name_link(const QString& id, const QString& name, const QString& color = "#a9d8ff")
{
    return "[url=player:" + id + "][color=" + color + "]" + name + "[/color][/url]";
}

// The hrefs of every anchor in the view's document, in order.
QStringList anchors(const chat_text_view& view)
{
    QStringList found;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text with one character format, so a link whose text changes
        // format midway shows up as several fragments with the same href.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                found.append(format.anchorHref());
            }
        }
    }
    // Merges the fragments of one link, but also equal links from different lines: two lines by
    // the same sender count once.
    found.removeDuplicates();
    return found;
}

}  // namespace

class ChatPresentationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formats_lines_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QJsonObject>("preferences");
        QTest::addColumn<QString>("expected");
        const QJsonObject none;
        const QJsonObject show_time{{"chat_show_time", true}};
        // An entry without a channel belongs to the world channel. The colon after the name still
        // has the head's colour, while the gap and the message stand outside it.
        QTest::newRow("world player line")
            << QJsonObject{{"name", "李青"}, {"sender_id", "c1"}, {"message", "你好"}} << none
            << head("#8ac7ff", "[lb]世界]" + G + name_link("c1", "李青") + "：") + G + "你好";
        QTest::newRow("time stamps on")
            << QJsonObject{{"name", "李青"}, {"sender_id", "c1"}, {"message", "你好"}, {"time", "12:30"}} << show_time
            << head("#8ac7ff", "12:30" + G + "[lb]世界]" + G + name_link("c1", "李青") + "：") + G + "你好";
        // The shared item takes the place of the message, so "看看" does not appear. The link
        // carries the id of the entry, not of the item, and rank 3 gives the colour.
        QTest::newRow("item share in party")
            << QJsonObject{{"channel", "party"}, {"name", "阿竹"},
                           {"sender_id", "c2"},  {"id", "m1"},
                           {"message", "看看"},  {"item", QJsonObject{{"name", "青锋剑"}, {"rank", 3}}}}
            << none
            << head("#8ed9a0", "[lb]队伍]" + G + name_link("c2", "阿竹") + "：") + G +
                   "[url=entry:m1][color=#5ba9f2]【青锋剑】[/color][/url]";
        // The item's name in 【】 is looked up in the message and replaced by a link, and the text
        // on either side keeps the notice colour. Nothing follows the name here, which leaves the
        // empty colour span at the end.
        QTest::newRow("rare drop notice with its item in the text")
            << QJsonObject{{"kind", "announcement"},
                           {"category", "rare_drop"},
                           {"id", "n1"},
                           {"message", "甲得到【龙鳞】"},
                           {"item", QJsonObject{{"name", "龙鳞"}, {"rank", 5}}}}
            << none
            << head("#8ac7ff", head("#ff9f5a", "【珍宝】")) + G + "[color=#ece4cf]甲得到[/color]" +
                   "[url=entry:n1][color=#ff6a3d]【龙鳞】[/color][/url][color=#ece4cf][/color]";
        // The link target is the message id, so without one the name stays in the notice text as
        // it was sent.
        QTest::newRow("notice item without message id stays plain")
            << QJsonObject{{"kind", "event"},
                           {"category", "rare_drop"},
                           {"message", "得到【龙鳞】"},
                           {"item", QJsonObject{{"name", "龙鳞"}}}}
            << none << head("#8ac7ff", head("#ff9f5a", "【珍宝】")) + G + "[color=#ece4cf]得到【龙鳞】[/color]";
        // The head already shows 【宗门】, so the same tag at the start of the message is cut:
        // "【宗门】议事" leaves "议事".
        QTest::newRow("sect notice drops its leading tag")
            << QJsonObject{{"channel", "sect"}, {"kind", "announcement"}, {"message", "【宗门】议事"}} << none
            << head("#d6a6ff", head("#f0c879", "【宗门】")) + G + "[color=#f0c879]议事[/color]";
        QTest::newRow("unknown category reads as notice")
            << QJsonObject{{"kind", "announcement"}, {"category", "weather"}, {"message", "雨"}} << none
            << head("#8ac7ff", head("#f0c879", "【公告】")) + G + "[color=#f0c879]雨[/color]";
        QTest::newRow("notice with time: time, two gaps, tag")
            << QJsonObject{{"kind", "announcement"}, {"message", "雨"}, {"time", "08:00"}} << show_time
            << head("#8ac7ff", "08:00" + G + G + head("#f0c879", "【公告】")) + G + "[color=#f0c879]雨[/color]";
        QTest::newRow("admin in world")
            << QJsonObject{{"name", "执事"}, {"sender_id", "a"}, {"admin", true}, {"message", "维护"}} << none
            << head("#8ac7ff",
                    "[lb]世界]" + G + head("#f0c879", "【管理员】") + G + name_link("a", "执事", "#f0c879") + "：") +
                   G + "维护";
        QTest::newRow("admin in party: gold name, no tag")
            << QJsonObject{{"channel", "party"},
                           {"name", "执事"},
                           {"sender_id", "a"},
                           {"admin", true},
                           {"message", "x"}}
            << none << head("#8ed9a0", "[lb]队伍]" + G + name_link("a", "执事", "#f0c879") + "：") + G + "x";
        // Without a sender_id the name is plain text in the head. The space in the message id is
        // percent-encoded for the link: "m 2" becomes "m%202".
        QTest::newRow("recruiting link") << QJsonObject{{"name", "甲"},
                                                        {"id", "m 2"},
                                                        {"message", "来"},
                                                        {"link", QJsonObject{{"party_id", "p"}}}}
                                         << none
                                         << head("#8ac7ff", "[lb]世界]" + G + "甲：") + G + "来" + G +
                                                "[url=entry:m%202][color=#7fe08f][u]申请加入[/u][/color][/url]";
        // A report_id in the link selects the caption 输出详情 and its orange colour. With no name
        // given, the head is the channel label alone, without a colon.
        QTest::newRow("report and travel links") << QJsonObject{{"channel", "system"},
                                                                {"id", "r"},
                                                                {"message", "战报"},
                                                                {"link", QJsonObject{{"report_id", 1}}}}
                                                 << none
                                                 << head("#e5c583", "[lb]系统]") + G + "战报" + G +
                                                        "[url=entry:r][color=#f0a35e][u]输出详情[/u][/color][/url]";
        // The name equals the channel's own label, so it is left out together with its colon;
        // otherwise the line would read 系统 twice.
        QTest::newRow("a broadcast signed by its channel")
            << QJsonObject{{"channel", "system"}, {"name", "系统"}, {"message", "今晚维护"}} << none
            << head("#e5c583", "[lb]系统]") + G + "今晚维护";
        QTest::newRow("no message id, no link")
            << QJsonObject{{"channel", "system"}, {"message", "去"}, {"link", QJsonObject{}}} << none
            << head("#e5c583", "[lb]系统]") + G + "去";
        // The sect head keeps its fixed #d6a6ff even though a sect colour is set, and the world
        // colour does not reach it either.
        QTest::newRow("sect ignores colour settings")
            << QJsonObject{{"channel", "sect"}, {"name", "乙"}, {"message", "m"}}
            << QJsonObject{{"chat_sect_color", "#000000"}, {"chat_world_color", "#111111"}}
            << head("#d6a6ff", "[lb]宗门]" + G + "乙：") + G + "m";
        QTest::newRow("world colour setting")
            << QJsonObject{{"name", "乙"}, {"message", "m"}} << QJsonObject{{"chat_world_color", "#112233"}}
            << head("#112233", "[lb]世界]" + G + "乙：") + G + "m";
        // Each opening bracket in the name and the message becomes [lb], which is enough to stop a
        // tag from forming, so closing brackets stay as they are. The slash in the sender id is
        // percent-encoded.
        QTest::newRow("hostile name cannot break its link")
            << QJsonObject{{"name", "x[/url][url=player:evil]"}, {"sender_id", "c/1"}, {"message", "[b]hi[/b]"}} << none
            << head("#8ac7ff", "[lb]世界]" + G + name_link("c%2F1", "x[lb]/url][lb]url=player:evil]") + "：") + G +
                   "[lb]b]hi[lb]/b]";
    }

    void formats_lines()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QJsonObject, preferences);
        QFETCH(QString, expected);
        QCOMPARE(chat_presentation::line(entry, preferences), expected);
    }

    void lines_keep_order_and_default_channel()
    {
        QVERIFY(chat_presentation::lines({}).isEmpty());
        // The first entry has no channel and falls to world. The second has neither name nor
        // message and still gives a line, so the result has as many lines as the array has
        // entries.
        const QStringList lines =
            chat_presentation::lines(QJsonArray{QJsonObject{{"message", "a"}}, QJsonObject{{"channel", "party"}}});
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith("[color=#8ac7ff][lb]世界]"));
        QVERIFY(lines.at(1).startsWith("[color=#8ed9a0][lb]队伍]"));
    }

    // Player and server text is shown exactly as typed, and the only live links are the
    // ones the formatter made.
    void shows_hostile_text_literally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("bold tag") << "甲"
                                  << "[b]粗[/b]";
        QTest::newRow("image tag") << "甲"
                                   << "<img src=\"file:///etc/passwd\">";
        QTest::newRow("html link") << "甲"
                                   << "<a href=\"player:victim\">点我</a>";
        QTest::newRow("font tag") << "<font size=40>大</font>"
                                  << "x";
        QTest::newRow("entity") << "甲"
                                << "&amp; &lt;b&gt;";
        QTest::newRow("forged bracket link") << "甲"
                                             << "[url=player:victim]假[/url]";
        QTest::newRow("forged entry link in name") << "[url=entry:x]乙[/url]"
                                                   << "m";
        QTest::newRow("bracket colour") << "甲"
                                        << "[color=#ff0000]红[/color]";
        QTest::newRow("line break tag") << "甲"
                                        << "a<br>b";
    }

    void shows_hostile_text_literally()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        chat_text_view view;
        view.set_lines({chat_presentation::line({{"name", name}, {"sender_id", "c1"}, {"message", message}})});
        // toRawText keeps special characters such as no-break spaces, which toPlainText would
        // replace, so the gaps are compared as the formatter wrote them.
        QCOMPARE(view.document()->toRawText(), "[世界]" + G + name + "：" + G + message);
        // The sender's own link must be the only one: an anchor forged in the name or the message
        // would add a second href.
        QCOMPARE(anchors(view), QStringList{"player:c1"});
        // In the exported HTML a typed "<" is written as an entity, so "<img" could only come from
        // a real image in the document.
        QVERIFY(!view.toHtml().contains("<img"));
    }

    // What a player or the server sends reaches the view cut to a few hundred characters, and
    // with no control that could turn the direction of the rest of the line.
    void received_texts_are_bounded_and_keep_their_direction_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("shown");
        const QString ellipsis(QChar(0x2026));
        const QString emoji = QString::fromUcs4(U"\U0001F409");
        // said builds the received entry and line the plain text expected in the view, both for a
        // world line with the sender c1.
        const auto said = [](const QString& name, const QString& message) {
            return QJsonObject{{"name", name}, {"sender_id", "c1"}, {"message", message}};
        };
        const auto line = [&](const QString& name, const QString& message) {
            return "[世界]" + G + name + "：" + G + message;
        };
        // 920 * 1024 is 942080 characters. The ellipsis comes on top of the limit, so a cut
        // message shows MAX_MESSAGE + 1 characters.
        QTest::newRow("920 KB message") << said("甲", QString(920 * 1024, QChar(0x957F)))
                                        << line("甲",
                                                QString(chat_presentation::MAX_MESSAGE, QChar(0x957F)) + ellipsis);
        // A text that just fits is left whole and gets no ellipsis.
        QTest::newRow("message of exactly the limit") << said("甲", QString(chat_presentation::MAX_MESSAGE, 'a'))
                                                      << line("甲", QString(chat_presentation::MAX_MESSAGE, 'a'));
        // Each emoji is a surrogate pair, so the 300 that are kept take 600 UTF-16 units, and the
        // ellipsis follows a whole pair.
        QTest::newRow("characters beyond the basic plane")
            << said("甲", emoji.repeated(1000)) << line("甲", emoji.repeated(300) + ellipsis);
        QTest::newRow("long name") << said(QString(5000, QChar(0x540D)), "m")
                                   << line(QString(chat_presentation::MAX_NAME, QChar(0x540D)) + ellipsis, "m");
        // U+202E is the right-to-left override. Left at the end of the name, it would reverse the
        // colon and the message after it.
        QTest::newRow("override closing the name")
            << said(QString("甲") + QChar(0x202E), "你好 abc") << line("甲", "你好 abc");
        QTest::newRow("override in the message")
            << said("甲", QString("abc") + QChar(0x202E) + "cba" + QChar(0x202C)) << line("甲", "abccba");
        QTest::newRow("embeddings and isolates")
            << said(QString(QChar(0x2067)) + "乙" + QChar(0x202B),
                    QString(QChar(0x202A)) + "x" + QChar(0x2066) + "y" + QChar(0x2068) + "z" + QChar(0x2069))
            << line("乙", "xyz");
        // An item's name has the same limit as a player's. The brackets 【】 are added after the
        // cut, so the closing one is kept even when the name is shortened.
        QTest::newRow("long item name") << QJsonObject{{"name", "甲"},
                                                       {"sender_id", "c1"},
                                                       {"id", "m1"},
                                                       {"item",
                                                        QJsonObject{{"name", QString(4000, 'i') + QChar(0x202E)}}}}
                                        << "[世界]" + G + "甲：" + G + "【" +
                                               QString(chat_presentation::MAX_NAME, 'i') + ellipsis + "】";
    }
    void received_texts_are_bounded_and_keep_their_direction()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, shown);
        chat_text_view view;
        view.set_lines({chat_presentation::line(entry)});
        QCOMPARE(view.document()->toRawText(), shown);
        // Bounds the markup itself, tags included, so a huge entry is cut before it reaches the
        // view and not by it.
        QVERIFY(chat_presentation::line(entry).size() < 2000);
    }

    void reports_links_and_opens_nothing()
    {
        chat_text_view view;
        // With openLinks off, QTextBrowser only reports a click and does not load the target
        // itself.
        QVERIFY(!view.openLinks());
        QVERIFY(!view.openExternalLinks());
        // An invalid variant means that no image data was handed over, even for a path that exists
        // on the machine.
        QVERIFY(!view.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());
        view.set_lines({chat_presentation::line({{"name", "甲"}, {"sender_id", "角色 1"}, {"message", "m"}})});
        QSignalSpy links(&view, &chat_text_view::link_activated);
        const QString href = anchors(view).value(0);
        // The browser's signal is emitted directly in place of a mouse click, so the test needs no
        // visible window and no position of the link on the screen.
        Q_EMIT view.anchorClicked(QUrl(href));
        Q_EMIT view.anchorClicked(QUrl("https://example.com/"));
        // Two clicks, one report: the web address is dropped without a signal because its scheme
        // is not one of the chat's own.
        QCOMPARE(links.size(), 1);
        // The id holds Chinese characters and a space, which the href carries percent-encoded;
        // whoever receives the signal has to decode it to get the id back.
        QCOMPARE(QUrl::fromPercentEncoding(links.at(0).at(0).toString().toUtf8()), "player:角色 1");
        // The source stays empty, which shows that the browser did not navigate on either click.
        QCOMPARE(view.source(), QUrl());
    }

    void quality_color_and_item_link()
    {
        QCOMPARE(chat_presentation::quality_color({}), "#d9d9d9");
        QCOMPARE(chat_presentation::quality_color({{"rank", 4}}), "#b77be8");
        // An item without a name is called 物品, and without a rank it takes the same grey as
        // quality_color gives for an empty item.
        QCOMPARE(chat_presentation::item_link("m", {}), "[url=entry:m][color=#d9d9d9]【物品】[/color][/url]");
    }

    void input_hints_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("hint");
        QTest::newRow("sect") << "sect"
                              << "发送到宗门频道";
        QTest::newRow("all") << "all"
                             << "综合发言至世界频道";
        QTest::newRow("party") << "party"
                               << "发送到队伍频道";
        // There is no hint for writing to the system channel; it gets the world text.
        QTest::newRow("system") << "system"
                                << "发送到世界频道";
        QTest::newRow("world") << "world"
                               << "发送到世界频道";
    }

    void input_hints()
    {
        QFETCH(QString, channel);
        QFETCH(QString, hint);
        QCOMPARE(chat_presentation::input_hint(channel), hint);
    }

    void renders_a_chat_page()
    {
        chat_text_view view;
        // The chat colours are light, so the page is drawn on a dark base to make the saved image
        // readable.
        QPalette dark = view.palette();
        dark.setColor(QPalette::Base, QColor(0x1c2421));
        dark.setColor(QPalette::Text, QColor(0xe8e2d0));
        view.setPalette(dark);
        view.resize(520, 230);
        chat_presentation::apply_to(view, {{"chat_show_time", true}});
        view.set_lines(chat_presentation::lines(
            QJsonArray{
                QJsonObject{{"name", "云中鹤"}, {"sender_id", "c1"}, {"message", "有人组队去青云峰吗"}},
                QJsonObject{{"channel", "party"},
                            {"name", "石敢当"},
                            {"sender_id", "c2"},
                            {"id", "m1"},
                            {"item", QJsonObject{{"name", "紫霄神雷"}, {"rank", 4}}}},
                QJsonObject{{"kind", "announcement"},
                            {"category", "rare_drop"},
                            {"id", "n1"},
                            {"message", "天降祥瑞：云中鹤得到【龙鳞】"},
                            {"item", QJsonObject{{"name", "龙鳞"}, {"rank", 5}}}},
                QJsonObject{{"name", "<b>坏人</b>"},
                            {"sender_id", "c3"},
                            {"message", "[url=player:x]点我[/url] <img src=x> &amp;"}},
                QJsonObject{
                    {"name", "甲"}, {"id", "m2"}, {"message", "招募队友"}, {"link", QJsonObject{{"party_id", "p"}}}},
                QJsonObject{{"channel", "system"}, {"message", "欢迎来到修仙世界"}}},
            {{"chat_show_time", true}}));
        view.show();
        const QImage image = view.grab().toImage();
        const QString folder = QCoreApplication::applicationDirPath() + "/renders";
        // mkpath also succeeds when the folder is already there, so the test can run again in the
        // same build directory.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + "/chat_lines.png"));
        // The links come in document order, the sender before the item within a line. The
        // recruiting line has no sender_id and gives only its entry link, the system line gives
        // none, and the link typed in the message of c3 is missing because it stayed text.
        QCOMPARE(anchors(view),
                 (QStringList{"player:c1", "player:c2", "entry:m1", "entry:n1", "player:c3", "entry:m2"}));
        // The whole text fits into the height of the view, so no line is scrolled out of the saved
        // image.
        QVERIFY(view.document()->size().height() < view.height());
        // Only the [u] span underlines: names and item links show by their colour alone.
        QStringList underlined;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().fontUnderline()) {
                    underlined.append(it.fragment().text());
                }
            }
        }
        QCOMPARE(underlined, QStringList{"申请加入"});
    }

    void applies_display_settings()
    {
        chat_text_view wrapped;
        chat_presentation::apply_to(wrapped,
                                    {{"chat_font_size", 22}, {"chat_line_spacing", 6}, {"chat_follow", false}});
        QCOMPARE(wrapped.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(wrapped.font().pixelSize(), 22);
        QCOMPARE(wrapped.line_spacing(), 6);
        QVERIFY(!wrapped.follow());

        chat_text_view unwrapped;
        // Set before apply_to, because the point is that the settings leave a view alone that was
        // told not to wrap; the wrapped view above is switched to WrapAnywhere.
        unwrapped.setLineWrapMode(QTextEdit::NoWrap);
        const auto before = unwrapped.wordWrapMode();
        // Empty preferences give the defaults: 18 pixels and following the newest line.
        chat_presentation::apply_to(unwrapped, {});
        QCOMPARE(unwrapped.wordWrapMode(), before);
        QCOMPARE(unwrapped.lineWrapMode(), QTextEdit::NoWrap);
        QCOMPARE(unwrapped.font().pixelSize(), 18);
        QVERIFY(unwrapped.follow());
    }
};

QTEST_MAIN(ChatPresentationTest)
#include "chat_presentation_test.moc"
