#include "ui/kit/svg_picture.h"

#include <QtTest>

// SVG text drawn through the image plugin: at the size asked, on a clear picture, and
// nothing at all for text that is no SVG.
class SvgPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void draws_the_document_at_the_size_asked()
    {
        const QByteArray square = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                  "<rect x=\"2.5\" y=\"2.5\" width=\"5\" height=\"5\" fill=\"#ff0000\"/></svg>";
        const QImage picture = svg_picture::render(square, QSize(40, 40));
        QCOMPARE(picture.size(), QSize(40, 40));
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(picture.pixel(20, 20), qRgba(255, 0, 0, 255));
        QCOMPARE(qAlpha(picture.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(picture.pixel(37, 37)), 0);
    }

    void text_that_is_no_svg_draws_nothing()
    {
        QVERIFY(svg_picture::render("<html>not a picture</html>", QSize(40, 40)).isNull());
        QVERIFY(svg_picture::render({}, QSize(40, 40)).isNull());
    }
};

QTEST_MAIN(SvgPictureTest)
#include "svg_picture_test.moc"
