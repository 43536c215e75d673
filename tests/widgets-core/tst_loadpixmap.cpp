// SPDX-License-Identifier: MIT
#include "LoadPixmap.h"

#include <QApplication>
#include <QTest>

// Runs once at device pixel ratio 1 and once at 2 (QT_SCALE_FACTOR=2).
class TestLoadPixmap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsForTheScreenRatio_data();
    void loadsForTheScreenRatio();
};

// With QT_SCALE_FACTOR unset the ratio must be 1.0; otherwise it must equal the variable, so "2"
// requires 2.0, and a run that did not scale fails here rather than in every row.
void TestLoadPixmap::initTestCase()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    QCOMPARE(qApp->devicePixelRatio(), factor.isEmpty() ? 1.0 : factor.toDouble());
}

void TestLoadPixmap::loadsForTheScreenRatio_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("logicalSize");

    QTest::newRow("PNG with a double-size twin") << QStringLiteral(":/widgets/themes/dark/icons/back_normal.png") << QSize(16, 16);
    QTest::newRow("32-pixel PNG") << QStringLiteral(":/widgets/themes/dark/icons/brightness_low_32px.png") << QSize(32, 32);
    QTest::newRow("SVG drawn for the ratio") << QStringLiteral(":/widgets/themes/dark/icons/brightness_l_dark.svg") << QSize(22, 22);
    // An invalid QSize marks the row where a null pixmap is expected instead of a size.
    QTest::newRow("missing file") << QStringLiteral(":/widgets/themes/dark/icons/no_such_icon.png") << QSize();
}

void TestLoadPixmap::loadsForTheScreenRatio()
{
    QFETCH(QString, path);
    QFETCH(QSize, logicalSize);

    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap pixmap = lum::widgets::loadPixmap(path);
    if (!logicalSize.isValid()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QVERIFY(!pixmap.isNull());
    // The pixel size is the logical size times the ratio: at ratio 2 the 16×16 icon must come back
    // as 32×32 with devicePixelRatio 2, so it still covers 16×16 logical pixels.
    QCOMPARE(pixmap.size(), logicalSize * ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

QTEST_MAIN(TestLoadPixmap)
#include "tst_loadpixmap.moc"
