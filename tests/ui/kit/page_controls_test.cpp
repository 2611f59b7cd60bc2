#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QColor FACE(0x3b3024);
const QColor LIT(0x6a5234);
const QColor DISABLED(0x2a241d);

// The colour a button's face is drawn in, away from its caption and border.
QColor face_of(QPushButton* button)
{
    button->resize(120, 48);
    return button->grab().toImage().pixelColor(6, 24);
}

}  // namespace

class PageControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each state shows its own face, and a disabled button shows disabled even where it is
    // checked: the disabled look comes last in the sheet.
    void each_state_draws_its_face_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("face");
        QTest::newRow("plain") << false << true << FACE;
        QTest::newRow("checked") << true << true << LIT;
        QTest::newRow("disabled") << false << false << DISABLED;
        QTest::newRow("checked and disabled") << true << false << DISABLED;
    }

    void each_state_draws_its_face()
    {
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(QColor, face);
        QWidget host;
        QPushButton* button =
            page_controls::button(&host, QStringLiteral("接受"),
                                  {.sheet = plain_button_style::sheet({.glow_states = QStringLiteral("checked"),
                                                                       .disabled_background = DISABLED.name()}),
                                   .height = 48});
        button->setCheckable(true);
        button->setChecked(checked);
        button->setEnabled(enabled);
        QCOMPARE(face_of(button), face);
    }

    // A name from the server shows as written, markup and all, and a label over a pressable row
    // lets the press through to it.
    void a_label_shows_its_text_as_written()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QLabel* label = page_controls::label(&host, QStringLiteral("<b>青云</b>"),
                                             {.pixel_size = 20, .pass_through = true, .joins_layout = true});
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(layout->indexOf(label), 0);
        QCOMPARE(label->font().pixelSize(), 20);
    }
};

QTEST_MAIN(PageControlsTest)
#include "page_controls_test.moc"
