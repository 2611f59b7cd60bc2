/*
 * Builds one small window per data row, plants at most one fault in it and compares the number of
 * reported problems with the row's figure. The window holds a button and a label whose geometry
 * and text depend on the row, while the blank case changes only the grabbed picture.
 */
#include "support/render_check.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The checks every render test relies on must themselves catch what they promise to.
class RenderCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once per
    // row. The fault strings must match the comparisons there, since an unknown one would build
    // the sound screen.
    void faults_are_found_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("found");
        QTest::newRow("sound screen") << "" << 0;
        QTest::newRow("blank picture") << "blank" << 1;
        QTest::newRow("named control beyond the edge") << "outside" << 1;
        QTest::newRow("text wider than its label") << "wide text" << 1;
        QTest::newRow("wrapping label may be narrow") << "wrapping" << 0;
    }

    void faults_are_found()
    {
        QFETCH(QString, fault);
        QFETCH(int, found);
        QWidget root;
        root.resize(300, 200);
        root.setStyleSheet("background-color: #202020;");
        auto* button = new QPushButton(QStringLiteral("确定"), &root);
        button->setObjectName("ConfirmButton");
        // The faulty button spans x 250 to 350 in a root 300 wide.
        button->setGeometry(fault == "outside" ? QRect(250, 20, 100, 40) : QRect(20, 20, 100, 40));
        auto* label = new QLabel(&root);
        label->setGeometry(20, 100, 60, 30);
        // The wide and the wrapping row share the same text in a label 60 wide, so word wrap alone
        // decides between one fault and none.
        label->setText(fault == "wide text" || fault == "wrapping" ? QStringLiteral("一段放不下的很长很长的说明文字")
                                                                   : QStringLiteral("说明"));
        label->setWordWrap(fault == "wrapping");
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QImage picture = root.grab().toImage();
        if (fault == "blank") {
            // Filling the picture after the grab leaves the widgets sound, so the blank check is
            // the only one to report.
            picture.fill(Qt::black);
        }
        const QStringList problems = render_check::problems(&root, picture);
        QVERIFY2(problems.size() == found, qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(RenderCheckTest)
#include "render_check_test.moc"
