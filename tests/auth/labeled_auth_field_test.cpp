/*
 * Checks the labelled frame from outside: the first test renders it to an image and probes single
 * pixels for the border line, the others look at which child it reports as its field and at the
 * style it gives that field.
 */
#include "auth/labeled_auth_field.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

class LabeledAuthFieldTest : public QObject {
    Q_OBJECT

private:
    // Whether the frame's grey line passes through the pixel.
    static bool on_line(const QImage& image, int x, int y)
    {
        const QColor pixel = image.pixelColor(x, y);
        // Grey is judged by red and green lying within 8 of each other; blue is not looked at. The
        // alpha bound rejects the transparent fill and the red bound near-black pixels.
        return pixel.alpha() > 80 && std::abs(pixel.red() - pixel.green()) < 8 && pixel.red() > 60;
    }

private Q_SLOTS:
    void caption_sits_in_the_broken_top_edge()
    {
        labeled_auth_field frame(QStringLiteral("账号"), new QLineEdit);
        frame.resize(500, labeled_auth_field::FRAME_HEIGHT);
        QCOMPARE(frame.label()->objectName(), QStringLiteral("Label"));
        QCOMPARE(frame.label()->pos(), QPoint(labeled_auth_field::TEXT_INSET, 0));
        QCOMPARE(frame.label()->size(), frame.label()->minimumSizeHint());

        frame.setAttribute(Qt::WA_TranslucentBackground);
        // A hidden label keeps its geometry, which the probes below rely on.
        frame.label()->hide();  // only the line is measured
        QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren is left out, so the line edit can't paint over the probed pixels.
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The top edge runs through the caption's middle: a height of 25 gives 12.5, rounded to
        // row 13.
        const int top = static_cast<int>(std::round(frame.label()->height() / 2.0));
        const QRect label = frame.label()->geometry();
        QVERIFY(on_line(image, 4, top));
        QVERIFY(on_line(image, label.x() - labeled_auth_field::LABEL_GAP - 2, top));
        QVERIFY(!on_line(image, label.center().x(), top));
        // Still inside the gap, which must begin before the caption does.
        QVERIFY(!on_line(image, label.x() - 2, top));
        // right() is the last pixel inside the label, so this probe lies 3 pixels beyond the gap's
        // end.
        QVERIFY(on_line(image, label.right() + labeled_auth_field::LABEL_GAP + 4, top));
        QVERIFY(on_line(image, 1, frame.height() / 2));
        QVERIFY(on_line(image, frame.width() / 2, frame.height() - 1));
        QVERIFY(on_line(image, frame.width() - 1, frame.height() / 2));
    }

    void finds_its_field_by_name_in_order_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("found");
        // The confirmation input is created first in this row and the next, so taking the first
        // child would fail.
        QTest::newRow("account first") << QStringList{"ConfirmInput", "AccountInput"} << "AccountInput";
        QTest::newRow("password before confirmation")
            << QStringList{"ConfirmInput", "PasswordInput"} << "PasswordInput";
        QTest::newRow("confirmation alone") << QStringList{"ConfirmInput"} << "ConfirmInput";
        QTest::newRow("none") << QStringList{"Other"} << "";
    }

    void finds_its_field_by_name_in_order()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, found);
        // Built without a field; the inputs become children only afterwards, so field() must find
        // children added after construction.
        labeled_auth_field frame(QStringLiteral("密码"), nullptr);
        for (const QString& name : names) {
            auto* field = new QLineEdit(&frame);
            field->setObjectName(name);
        }
        QCOMPARE(frame.field() != nullptr ? frame.field()->objectName() : QString(), found);
    }

    void field_has_no_border_of_its_own()
    {
        auto* field = new QLineEdit;
        field->setObjectName("AccountInput");
        labeled_auth_field frame(QStringLiteral("账号"), field);
        QVERIFY(!field->hasFrame());
        QVERIFY(field->styleSheet().contains("border: none"));
        // The padding equals the caption's x checked in the first test, which keeps typed text in
        // line with the caption.
        QVERIFY(field->styleSheet().contains(QStringLiteral("padding: 0 %1px").arg(labeled_auth_field::TEXT_INSET)));
    }
};

QTEST_MAIN(LabeledAuthFieldTest)
#include "labeled_auth_field_test.moc"
