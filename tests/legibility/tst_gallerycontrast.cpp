// SPDX-License-Identifier: MIT
// The widget gallery's page, in the kit's themes with their style sheets (as
// the gallery shows it) and in Qt's light and a dark Fusion palette, at scale
// 1 and 2: every text, the accent-coloured ones included (links, warnings,
// states, suggested buttons, chosen rows), reaches 4.5:1 and every switch
// track and slider groove 3:1 against what is drawn behind it, and so do the
// fills of suggested buttons and chosen rows and the marks of chosen options.
// The same for the page of options the combo row pushes.

#include "ComboBoxWidget.h"
#include "ContentWidget.h"
#include "ContrastProbe.h"
#include "GalleryPage.h"
#include "TestTheme.h"
#include "WStyle.h"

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
    void optionPage_data();
    void optionPage();
    void accentShades_data();
    void accentShades();

private:
    // The findings in window, drawn at scale, after its layout settled.
    static QVector<ContrastProbe::Finding> measured(QWidget *window, qreal scale);
};

namespace {
QString whatOf(const QVector<ContrastProbe::Finding> &findings)
{
    QStringList measured;
    for (const auto &finding : findings)
        measured.append(finding.what);
    return measured.join(QStringLiteral("; "));
}
} // namespace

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

QVector<ContrastProbe::Finding> tst_GalleryContrast::measured(QWidget *window, qreal scale)
{
    window->setAutoFillBackground(true);
    window->show();
    window->adjustSize();
    QCoreApplication::processEvents();
    window->adjustSize();
    QCoreApplication::processEvents();
    return ContrastProbe::measureAll(window, ContrastProbe::render(window, scale), scale);
}

void tst_GalleryContrast::page()
{
    QFETCH(TestTheme::Kind, theme);
    QFETCH(qreal, scale);

    TestTheme::apply(theme, true);
    auto page = std::make_unique<GalleryPage>(2);
    const QVector<ContrastProbe::Finding> findings = measured(page.get(), scale);
    const QString all = whatOf(findings);
    // The kinds of parts the page is known to hold were all looked at, the
    // accent-coloured ones among them.
    for (const char *part : {"track (on)", "track (off)", "groove", "row \"", "QPushButton", "\"SwitchWidget\"",
                             "Wtk::WSuggestButton \"Save\"", "Wtk::WSuggestButton fill",
                             "lum::widgets::RightButton fill", "Wtk::WWarningButton \"Delete\"",
                             "Wtk::WCommandLinkButton \"Edit\"", "Wtk::WTipLabel \"Activated\"",
                             "chosen row fill \"Ethernet\"", "chosen option mark"})
        QVERIFY2(all.contains(QLatin1String(part)), qPrintable(QStringLiteral("no %1 in: %2").arg(part, all)));

    const QStringList failures = ContrastProbe::shortfalls(findings);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

void tst_GalleryContrast::optionPage_data()
{
    page_data();
}

void tst_GalleryContrast::optionPage()
{
    QFETCH(TestTheme::Kind, theme);
    QFETCH(qreal, scale);

    TestTheme::apply(theme, true);
    GalleryPage gallery(2);
    lum::ContentWidget *pushed = nullptr;
    connect(&gallery, &GalleryPage::pageRequested, this, [&pushed](lum::ContentWidget *page) { pushed = page; });
    auto *combo = gallery.findChild<lum::widgets::ComboBoxWidget *>();
    QVERIFY(combo);
    combo->onNextPageClicked();
    QVERIFY(pushed);
    // Deleted before the gallery, so the options go back to the combo row.
    std::unique_ptr<lum::ContentWidget> page(pushed);
    page->resize(380, 360);

    const QVector<ContrastProbe::Finding> findings = measured(page.get(), scale);
    const QString all = whatOf(findings);
    for (const char *part : {"\"60 Hz\"", "\"75 Hz\"", "\"144 Hz\"", "chosen option mark"})
        QVERIFY2(all.contains(QLatin1String(part)), qPrintable(QStringLiteral("no %1 in: %2").arg(part, all)));
    const QStringList failures = ContrastProbe::shortfalls(findings);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

void tst_GalleryContrast::accentShades_data()
{
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("behind");
    QTest::addColumn<bool>("textKept");
    // The kit's highlight and Qt's, under their highlighted texts, on the
    // windows of the kit's and Qt's palettes.
    QTest::newRow("kit blue, white text, light window") << QColor("#0081ff") << QColor(Qt::white) << QColor("#f8f8f8") << true;
    QTest::newRow("kit blue, white text, dark window") << QColor("#0081ff") << QColor(Qt::white) << QColor("#252525") << true;
    QTest::newRow("Qt blue, white text, light window") << QColor("#308cc6") << QColor(Qt::white) << QColor("#efefef") << true;
    QTest::newRow("Qt blue, black text, dark window") << QColor("#2a82da") << QColor(Qt::black) << QColor("#353535") << true;
    // White text under a fill that must stand out from a dark grey window:
    // a fill light enough for the window is too light for white text, so
    // the text turns black.
    QTest::newRow("white text, dark grey window") << QColor("#0081ff") << QColor(Qt::white) << QColor("#333333") << false;
    // Warning red and state green as texts on light and dark panels.
    QTest::newRow("red on a light panel") << QColor("#ff5736") << QColor() << QColor("#dfdfdf") << true;
    QTest::newRow("red on a dark panel") << QColor("#ff5736") << QColor() << QColor("#565656") << true;
    QTest::newRow("green on a light panel") << QColor("#2ca72c") << QColor() << QColor("#d7d7d7") << true;
    QTest::newRow("green on a dark panel") << QColor("#2ca72c") << QColor() << QColor("#636363") << true;
}

void tst_GalleryContrast::accentShades()
{
    QFETCH(QColor, accent);
    QFETCH(QColor, text);
    QFETCH(QColor, behind);
    QFETCH(bool, textKept);

    using Wtk::WStyle;
    QColor shade;
    if (text.isValid()) {
        const WStyle::AccentFill colors = WStyle::accentFill(accent, text, behind);
        QCOMPARE(colors.text == text, textKept);
        QVERIFY2(WStyle::contrastRatio(colors.text, colors.fill) >= 4.5,
                 qPrintable(colors.text.name() + QStringLiteral(" on ") + colors.fill.name()));
        QVERIFY2(WStyle::contrastRatio(colors.fill, behind) >= 3.0,
                 qPrintable(colors.fill.name() + QStringLiteral(" on ") + behind.name()));
        shade = colors.fill;
    } else {
        shade = WStyle::accentTextColor(accent, behind);
        QVERIFY2(WStyle::contrastRatio(shade, behind) >= 4.5,
                 qPrintable(shade.name() + QStringLiteral(" on ") + behind.name()));
    }
    // Only lighter or darker: the hue stays within a few degrees (8-bit
    // channels round it).
    const int hueDistance = qAbs(shade.toHsl().hslHue() - accent.toHsl().hslHue());
    QVERIFY2(qMin(hueDistance, 360 - hueDistance) <= 4,
             qPrintable(shade.name() + QStringLiteral(" from ") + accent.name()));
}

QTEST_MAIN(tst_GalleryContrast)
#include "tst_gallerycontrast.moc"
