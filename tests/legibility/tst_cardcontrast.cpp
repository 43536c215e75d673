// SPDX-License-Identifier: MIT
// Every card, in its frame and in a host's container, drawn in the kit's
// themes and in Qt's own palettes at scale 1 and 2: its texts reach 4.5:1 and
// its switch tracks and slider grooves 3:1 against what is drawn behind them.

#include "CardFixture.h"
#include "ContrastProbe.h"
#include "ControlCenterPluginSetWidget.h"
#include "TestTheme.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// This lets Kind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TestTheme::Kind)

namespace {
// The frame's fixed width, in logical pixels.
const int cardWidth = 360;

// The container a host puts the frame in, laid out and shown off screen.
std::unique_ptr<QWidget> hostedCard(const QString &type)
{
    auto container = std::make_unique<QWidget>();
    // The container fills its own background from the palette, so the probe sees the host's colour
    // around the frame.
    container->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(container.get());
    layout->setContentsMargins(12, 12, 12, 12);
    auto *frame = new ControlCenterPluginSetWidget;
    // The path passed is the ModulePageMapping prefix followed by the card type.
    frame->actionInit(type, QStringLiteral("/controlCenter/ModulePageMapping/") + type);
    frame->setFixedWidth(cardWidth);
    layout->addWidget(frame);
    container->show();
    container->adjustSize();
    // adjustSize runs again after pending events are handled, so changes those events make to the
    // layout are in the final size.
    QCoreApplication::processEvents();
    container->adjustSize();
    return container;
}
} // namespace

class tst_CardContrast : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void probeCatchesFaintText();
    void cards_data();
    void cards();
};

void tst_CardContrast::initTestCase()
{
    // Fusion is set once for every test, so the drawing does not depend on the platform's own
    // style.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// The probe itself: grey on grey is found out, black on white passes.
void tst_CardContrast::probeCatchesFaintText()
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // The window is grey #aaaaaa with text #999999; the clear label below paints its own white
    // background with black text.
    palette.setColor(QPalette::Window, QColor(0xaa, 0xaa, 0xaa));
    palette.setColor(QPalette::WindowText, QColor(0x99, 0x99, 0x99));
    window.setPalette(palette);
    auto *layout = new QVBoxLayout(&window);
    auto *faint = new QLabel(QStringLiteral("控制中心"));
    auto *clear = new QLabel(QStringLiteral("控制中心"));
    QPalette clearPalette = palette;
    clearPalette.setColor(QPalette::Window, Qt::white);
    clearPalette.setColor(QPalette::WindowText, Qt::black);
    clear->setAutoFillBackground(true);
    clear->setPalette(clearPalette);
    layout->addWidget(faint);
    layout->addWidget(clear);
    window.show();
    window.adjustSize();

    const QImage image = ContrastProbe::render(&window, 1.0);
    const auto faintMeasure = ContrastProbe::measure(image, ContrastProbe::deviceRect(faint, &window, 1.0));
    const auto clearMeasure = ContrastProbe::measure(image, ContrastProbe::deviceRect(clear, &window, 1.0));
    // The faint label has no background of its own, so its most common colour is the window's.
    QCOMPARE(faintMeasure.common, QColor(0xaa, 0xaa, 0xaa));
    QVERIFY2(faintMeasure.ratio < 1.5, qPrintable(QString::number(faintMeasure.ratio)));
    QCOMPARE(clearMeasure.common, QColor(Qt::white));
    QVERIFY2(clearMeasure.ratio > 15, qPrintable(QString::number(clearMeasure.ratio)));
    // Of the two labels, only the faint one falls short, so exactly one line is expected.
    QCOMPARE(ContrastProbe::shortfalls(ContrastProbe::measureAll(&window, image, 1.0)).size(), 1);
}

void tst_CardContrast::cards_data()
{
    QTest::addColumn<TestTheme::Kind>("theme");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("controls");

    // Each card type lists substrings that must appear among the findings' names, proving its
    // control was measured.
    const struct {
        const char *type;
        QStringList controls;
    } cards[] = {
        {"volume", {QStringLiteral("groove")}},
        {"inputvolume", {QStringLiteral("groove")}},
        {"brightness", {QStringLiteral("groove")}},
        {"WIFI", {QStringLiteral("track (on)")}},
        {"bluetooth", {QStringLiteral("track (off)")}},
        {"ECO PRO", {QStringLiteral("track (off)")}},
    };
    // Four themes, two scales and six cards give 48 rows.
    for (TestTheme::Kind theme : {TestTheme::KitLight, TestTheme::KitDark, TestTheme::QtLight, TestTheme::QtDark}) {
        for (qreal scale : {1.0, 2.0}) {
            for (const auto &card : cards) {
                QTest::addRow("%s, %s, scale %g", card.type, qPrintable(TestTheme::name(theme)), scale)
                        << theme << scale << QString::fromLatin1(card.type) << card.controls;
            }
        }
    }
}

void tst_CardContrast::cards()
{
    QFETCH(TestTheme::Kind, theme);
    QFETCH(qreal, scale);
    QFETCH(QString, type);
    QFETCH(QStringList, controls);

    // A boosted speaker (ticks up to 150), Wi-Fi on, Bluetooth and the power
    // saver off: both switch states are seen.
    CardFixture::useState(QJsonObject{
            {QStringLiteral("speaker"), QJsonObject{{QStringLiteral("max"), 1.5}, {QStringLiteral("volume"), 0.6}}},
            {QStringLiteral("microphone"), QJsonObject{{QStringLiteral("volume"), 0.35}}},
            {QStringLiteral("wifi"), true},
            {QStringLiteral("bluetooth"), false},
            {QStringLiteral("powerSaver"), false}});
    // The kit's style sheets are not loaded here.
    TestTheme::apply(theme, false);
    const std::unique_ptr<QWidget> host = hostedCard(type);
    const QImage image = ContrastProbe::render(host.get(), scale);
    // The same scale is used for rendering and measuring, so device rects match the image's
    // pixels.
    const QVector<ContrastProbe::Finding> findings = ContrastProbe::measureAll(host.get(), image, scale);

    // What must have been measured: the frame's title and the card's control.
    QStringList measured;
    for (const auto &finding : findings)
        measured.append(finding.what);
    const QString all = measured.join(QStringLiteral("; "));
    // The frame's title must appear among the findings, showing that its label was found and
    // measured.
    QVERIFY2(all.contains(QStringLiteral("\"控制中心\"")), qPrintable(all));
    for (const QString &control : controls)
        QVERIFY2(all.contains(control), qPrintable(control + QStringLiteral(" not measured in: ") + all));
    // The volume card must also have measured its "150" tick text, which the speaker's 1.5 maximum
    // brings into view.
    if (type == QLatin1String("volume"))
        QVERIFY2(all.contains(QStringLiteral("tick text \"150\"")), qPrintable(all));

    const QStringList failures = ContrastProbe::shortfalls(findings);
    // Any shortfall fails the row, and the message lists every failing line.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

QTEST_MAIN(tst_CardContrast)
#include "tst_cardcontrast.moc"
