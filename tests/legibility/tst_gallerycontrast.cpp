// The widget gallery's page, in the kit's themes with their style sheets (as
// the gallery shows it) and in Qt's light and a dark Fusion palette, at scale
// 1 and 2: every text, the accent-coloured ones included (links, warnings,
// states, suggested buttons, chosen rows), reaches 4.5:1 and every switch
// track and slider groove 3:1 against what is drawn behind it.

#include "ContrastProbe.h"
#include "GalleryPage.h"
#include "TestTheme.h"

#include <QApplication>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TestTheme::Kind)

class tst_GalleryContrast : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void page_data();
    void page();
};

void tst_GalleryContrast::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_GalleryContrast::page_data()
{
    QTest::addColumn<TestTheme::Kind>("theme");
    QTest::addColumn<qreal>("scale");
    for (TestTheme::Kind theme : {TestTheme::KitLight, TestTheme::KitDark, TestTheme::QtLight, TestTheme::QtDark}) {
        for (qreal scale : {1.0, 2.0})
            QTest::addRow("%s, scale %g", qPrintable(TestTheme::name(theme)), scale) << theme << scale;
    }
}

void tst_GalleryContrast::page()
{
    QFETCH(TestTheme::Kind, theme);
    QFETCH(qreal, scale);

    TestTheme::apply(theme, true);
    auto page = std::make_unique<GalleryPage>(2);
    page->setAutoFillBackground(true);
    page->show();
    page->adjustSize();
    QCoreApplication::processEvents();
    page->adjustSize();
    QCoreApplication::processEvents();

    const QImage image = ContrastProbe::render(page.get(), scale);
    const QVector<ContrastProbe::Finding> findings = ContrastProbe::measureAll(page.get(), image, scale);
    QStringList measured;
    for (const auto &finding : findings)
        measured.append(finding.what);
    const QString all = measured.join(QStringLiteral("; "));
    // The kinds of parts the page is known to hold were all looked at.
    for (const char *part : {"track (on)", "track (off)", "groove", "row \"", "QPushButton", "\"SwitchWidget\""})
        QVERIFY2(all.contains(QLatin1String(part)), qPrintable(QStringLiteral("no %1 in: %2").arg(part, all)));

    const QStringList failures = ContrastProbe::shortfalls(findings);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

QTEST_MAIN(tst_GalleryContrast)
#include "tst_gallerycontrast.moc"
