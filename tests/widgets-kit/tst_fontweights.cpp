// SPDX-License-Identifier: MIT
#include "ContentWidget.h"
#include "SettingsHead.h"
#include "SettingsHeaderItem.h"
#include "TitleLabel.h"
#include "WFontWeight.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

#include "../RenderedWeight.h"

// The kit's weights are written once, in Qt 5's scale, in code and in the
// style sheets; under either Qt they must be drawn as the weight they name.
class TestFontWeights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolkitScale_data();
    void toolkitScale();
    void styleSheetWeights_data();
    void styleSheetWeights();
    void kitTitlesWithoutSheet_data();
    void kitTitlesWithoutSheet();
};

// Each row pairs a weight written in Qt 5's scale (Normal 50, Medium 57, DemiBold 63, Bold 75,
// Light 25, Black 87) with the QFont weight it must be drawn as. The last two rows pass QFont's
// own enum value as compiled. Under Qt 6 that value is on the 100 to 900 scale, for example
// DemiBold is 600, so Wtk::setFontWeight must also take a weight that is already in QFont's scale
// and leave it unchanged.
void TestFontWeights::toolkitScale_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("rendered");

    QTest::newRow("normal") << 50 << int(QFont::Normal);
    QTest::newRow("medium") << 57 << int(QFont::Medium);
    QTest::newRow("demi-bold") << 63 << int(QFont::DemiBold);
    QTest::newRow("bold") << 75 << int(QFont::Bold);
    QTest::newRow("light") << 25 << int(QFont::Light);
    QTest::newRow("black") << 87 << int(QFont::Black);
    QTest::newRow("QFont's own demi-bold") << int(QFont::DemiBold) << int(QFont::DemiBold);
    QTest::newRow("QFont's own medium") << int(QFont::Medium) << int(QFont::Medium);
}

void TestFontWeights::toolkitScale()
{
    QFETCH(int, weight);
    QFETCH(int, rendered);

    QFont font = QApplication::font();
    // A fixed pixel size draws every row at the same size, whatever size the application font has.
    font.setPixelSize(17);
    Wtk::setFontWeight(font, weight);
    // The first check is on how the font is drawn; the next line checks that Wtk::fontWeight maps
    // the same input to exactly the weight that setFontWeight stored.
    COMPARE_RENDERED_WEIGHT(font, QFont::Weight(rendered));
    QCOMPARE(Wtk::fontWeight(weight), font.weight());
}

namespace {
// Returns an empty string when the file cannot be opened. The caller's check for "font-weight"
// then fails, so a missing resource shows up as a failed check rather than as an unstyled widget.
QString readSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

using Maker = std::function<QWidget *()>;
} // namespace

// QTest data columns hold QVariants, so the std::function alias must be a declared metatype before
// addColumn<Maker> can store it.
Q_DECLARE_METATYPE(Maker)

void TestFontWeights::styleSheetWeights_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rendered");

    // Each factory builds a fresh widget when the test body runs; the test takes ownership through
    // a unique_ptr.
    const Maker head = [] { return new lum::widgets::SettingsHead; };
    const Maker headerItem = [] { return new lum::widgets::SettingsHeaderItem; };
    const Maker content = [] { return new lum::ContentWidget; };
    // common.qss says 550 (Qt 5: 69, between demi-bold and bold, drawn as
    // demi-bold), dark.qss 500 (Qt 5: 63, demi-bold).
    QTest::newRow("head title, common sheet") << QStringLiteral(":/widgets/themes/common/common.qss") << head
                                              << QStringLiteral("SettingsHeadTitle") << int(QFont::DemiBold);
    // The header item's title is checked against the same common sheet as the head, so both must
    // end up drawn as demi-bold.
    QTest::newRow("header item title, common sheet")
            << QStringLiteral(":/widgets/themes/common/common.qss") << headerItem
            << QStringLiteral("SettingsHeaderItemTitle") << int(QFont::DemiBold);
    QTest::newRow("page title, dark sheet") << QStringLiteral(":/widgets/themes/dark/dark.qss") << content
                                            << QStringLiteral("ContentTitle") << int(QFont::DemiBold);
}

// The sheet is set on the top-level widget made by the factory. The titled child is then found by
// object name, and its resolved font is compared with the expected weight.
void TestFontWeights::styleSheetWeights()
{
    QFETCH(QString, sheet);
    QFETCH(Maker, make);
    QFETCH(QString, label);
    QFETCH(int, rendered);

    const QString text = readSheet(sheet);
    // Guards against an empty or changed sheet: without a font-weight rule the comparison below
    // would only test the widget's default font.
    QVERIFY(text.contains(QStringLiteral("font-weight")));
    std::unique_ptr<QWidget> widget(make());
    widget->setStyleSheet(text);
    widget->ensurePolished();
    // Yields null if the widget has no QLabel with this object name; QVERIFY stops the row before
    // the pointer is used.
    auto *title = widget->findChild<QLabel *>(label);
    QVERIFY(title);
    // Polishing the label applies the sheet's font-weight rule to it before its font() is read.
    title->ensurePolished();
    COMPARE_RENDERED_WEIGHT(title->font(), QFont::Weight(rendered));
}

// No style sheet is set in these rows, so the weight must come from the widgets' own code.
void TestFontWeights::kitTitlesWithoutSheet_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rendered");

    // An empty label name means the made widget is itself the title to check.
    QTest::newRow("row title") << Maker([] { return new lum::widgets::TitleLabel(QStringLiteral("Wi-Fi")); })
                               << QString() << int(QFont::Medium);
    QTest::newRow("head title") << Maker([] { return new lum::widgets::SettingsHead; })
                                << QStringLiteral("SettingsHeadTitle") << int(QFont::DemiBold);
}

void TestFontWeights::kitTitlesWithoutSheet()
{
    QFETCH(Maker, make);
    QFETCH(QString, label);
    QFETCH(int, rendered);

    std::unique_ptr<QWidget> widget(make());
    // For an empty name the widget is the title; otherwise the named QLabel child is looked up and
    // may be null, which the next check catches.
    QWidget *title = label.isEmpty() ? widget.get() : widget->findChild<QLabel *>(label);
    QVERIFY(title);
    COMPARE_RENDERED_WEIGHT(title->font(), QFont::Weight(rendered));
}

QTEST_MAIN(TestFontWeights)
#include "tst_fontweights.moc"
