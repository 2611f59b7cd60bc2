#include "ui/text/application_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextLayout>
#include <QtTest>

namespace {

// The faces the font matcher draws a text with, Latin and Chinese alike.
QStringList faces_of(const QString& text)
{
    QTextLayout layout(text, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces << run.rawFont().familyName();
    }
    return faces;
}

}  // namespace

class ApplicationFontTest : public QObject {
    Q_OBJECT
private slots:
    // A mixed line, Latin letters and digits among the Chinese, is drawn in one face.
    void text_takes_the_simplified_face()
    {
        if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
            QSKIP("the Simplified Chinese face is not installed");
        }
        application_font::install().wait();
        const QStringList simplified{QStringLiteral("Noto Sans CJK SC")};
        QCOMPARE(faces_of(QStringLiteral("进入游戏")), simplified);
        QCOMPARE(faces_of(QStringLiteral("Lv.12 进入游戏")), simplified);
        QCOMPARE(faces_of(QStringLiteral("Veltara")), simplified);
    }
};

QTEST_MAIN(ApplicationFontTest)
#include "application_font_test.moc"
