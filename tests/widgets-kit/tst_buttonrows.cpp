// SPDX-License-Identifier: MIT
// Button pairs, the spin box row and the title-value rows.
#include "ButtonTuple.h"
#include "LeftButton.h"
#include "ResizeEventFilter.h"
#include "RightButton.h"
#include "SpinBoxWidget.h"
#include "TipsLabel.h"
#include "TitleAuthorizedItem.h"
#include "TitleValueItem.h"
#include "WApplicationHelper.h"
#include "WIconButton.h"
#include "WTipLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

using namespace lum::widgets;

// Qt Test case covering the button pair, the recommended right button, the spin box row with its
// reset button, the two title-value rows and the label resize filter; QTEST_MAIN runs each private
// slot in turn, and a slot ending in _data supplies the rows for the test of the same name.
class TestButtonRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tupleRightButtonByType_data();
    void tupleRightButtonByType();
    void tupleClicksAreSeparate_data();
    void tupleClicksAreSeparate();
    void rightButtonIsRecommended();
    void resetButtonRestoresDefault();
    void wheelNeedsFocus_data();
    void wheelNeedsFocus();
    void valueRowGrowsWhenNarrower_data();
    void valueRowGrowsWhenNarrower();
    void resizeFilterSizesLabelToText_data();
    void resizeFilterSizesLabelToText();
    void authorizedRowButtonAndColour();

private:
    // Builds a synthetic wheel event and delivers it straight to the spin box with sendEvent, so
    // no cursor or window routing is involved; the return value is whatever sendEvent reports, and
    // wheelNeedsFocus ignores it and checks only the resulting value.
    static bool wheel(QSpinBox *spinBox, int steps);
};

bool TestButtonRows::wheel(QSpinBox *spinBox, int steps)
{
    // The local point is the widget centre, and the global point is mapped from that same point,
    // so both positions in the event describe one spot.
    const QPoint at = spinBox->rect().center();
    // An angle delta of 120 is one standard wheel notch, so steps = 1 asks for a single step
    // upward; the pixel delta is left empty, and the last argument marks the delta as not
    // inverted.
    QWheelEvent event(at, spinBox->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(spinBox, &event);
}

// Maps a raw ButtonType integer to the class name expected for the right button; 9 is not one of
// the listed types and is expected to fall back to a plain QPushButton, the same as type 0.
void TestButtonRows::tupleRightButtonByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("normal") << 0 << "QPushButton";
    QTest::newRow("recommended") << 1 << "Wtk::WSuggestButton";
    QTest::newRow("warning") << 2 << "Wtk::WWarningButton";
    QTest::newRow("unknown type") << 9 << "QPushButton";
}

void TestButtonRows::tupleRightButtonByType()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    // ButtonType(type) converts the int without any range check, so the "unknown type" row really
    // builds a tuple from the value 9.
    ButtonTuple tuple{ButtonTuple::ButtonType(type)};
    // Compares the exact class name from the meta-object instead of using qobject_cast, so a
    // QPushButton subclass would not pass for the "normal" row.
    QCOMPARE(QString::fromLatin1(tuple.rightButton()->metaObject()->className()), className);
    QVERIFY(qobject_cast<LeftButton *>(tuple.leftButton()));
    QCOMPARE(tuple.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(tuple.layout()->spacing(), 0);
    // The layout has no margins and no spacing and holds three items, one more than the two
    // buttons reached through the getters.
    QCOMPARE(tuple.layout()->count(), 3);
}

void TestButtonRows::tupleClicksAreSeparate_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("left button") << true;
    QTest::newRow("right button") << false;
}

void TestButtonRows::tupleClicksAreSeparate()
{
    QFETCH(bool, left);
    ButtonTuple tuple(ButtonTuple::Delete);
    tuple.leftButton()->setText(QStringLiteral("Cancel"));
    tuple.rightButton()->setText(QStringLiteral("Delete"));
    QSignalSpy lefts(&tuple, &ButtonTuple::leftButtonClicked);
    QSignalSpy rights(&tuple, &ButtonTuple::rightButtonClicked);
    tuple.show();
    // The click needs a mapped window, so the test waits for the tuple to be exposed before
    // sending it.
    QVERIFY(QTest::qWaitForWindowExposed(&tuple));
    // Exactly one button is clicked; the other spy must stay at zero, which shows that each button
    // drives only its own signal.
    QTest::mouseClick(left ? tuple.leftButton() : tuple.rightButton(), Qt::LeftButton);
    QCOMPARE(lefts.count(), left ? 1 : 0);
    QCOMPARE(rights.count(), left ? 0 : 1);
}

void TestButtonRows::rightButtonIsRecommended()
{
    RightButton button;
    // qobject_cast succeeds for Wtk::WSuggestButton or any subclass of it, so this checks that
    // RightButton is at least that type.
    QVERIFY(qobject_cast<Wtk::WSuggestButton *>(&button));
}

void TestButtonRows::resetButtonRestoresDefault()
{
    SpinBoxWidget row;
    // A new row starts with a default of 0, and setDefaultVal(5) both stores the default and moves
    // the spin box to 5.
    QCOMPARE(row.defaultValue(), 0);
    row.setDefaultVal(5);
    QCOMPARE(row.spinBox()->value(), 5);
    // The value is moved away from the default so the reset click has something to undo: 9 must go
    // back to 5.
    row.spinBox()->setValue(9);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTest::mouseClick(row.resetButton(), Qt::LeftButton);
    QCOMPARE(row.spinBox()->value(), 5);

    // The reset button has a fixed 36×36 size and a non-null 16×16 icon, and the spin box uses
    // plus/minus step symbols with no context menu.
    QCOMPARE(row.resetButton()->size(), QSize(36, 36));
    QCOMPARE(row.resetButton()->iconSize(), QSize(16, 16));
    QVERIFY(!row.resetButton()->icon().isNull());
    QCOMPARE(row.spinBox()->buttonSymbols(), QAbstractSpinBox::PlusMinus);
    QCOMPARE(row.spinBox()->contextMenuPolicy(), Qt::NoContextMenu);
    row.setTitle(QStringLiteral("Delay"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("Delay"));
    QVERIFY(row.titleLabel()->wordWrap());
    // After setTitle, the title label shows the text, wraps words and keeps a minimum width of
    // 110.
    QCOMPARE(row.titleLabel()->minimumWidth(), 110);
}

void TestButtonRows::wheelNeedsFocus_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<int>("expected");
    // Without focus, the wheel is ignored and the value stays at the default of 10; after a click
    // gives the spin box focus, one notch adds one step, giving 11.
    QTest::newRow("scrolling past an unfocused spin box") << false << 10;
    QTest::newRow("after a click on the spin box") << true << 11;
}

void TestButtonRows::wheelNeedsFocus()
{
    QFETCH(bool, clickFirst);
    QFETCH(int, expected);
    SpinBoxWidget row;
    row.setDefaultVal(10);
    row.resize(300, 40);
    row.show();
    // Focus only reaches widgets in the active window, so the row is activated and the test waits
    // for that before checking hasFocus.
    QApplication::setActiveWindow(&row);
    QVERIFY(QTest::qWaitForWindowActive(&row));
    QSpinBox *spinBox = row.spinBox();
    // ClickFocus does not include wheel focus, so a wheel over the unfocused spin box can neither
    // take focus nor change the value.
    QCOMPARE(spinBox->focusPolicy(), Qt::ClickFocus);
    if (clickFirst) {
        // The click lands 5 px from the left edge at half the height; the following check expects
        // 11, which means the click itself did not change the value.
        QTest::mouseClick(spinBox, Qt::LeftButton, {}, QPoint(5, spinBox->height() / 2));
        QVERIFY(spinBox->hasFocus());
    } else {
        QVERIFY(!spinBox->hasFocus());
    }
    wheel(spinBox, 1);
    QCOMPARE(spinBox->value(), expected);
}

void TestButtonRows::valueRowGrowsWhenNarrower_data()
{
    // Both row kinds have a right-aligned, word-wrapping value label that must grow taller when
    // the row is narrowed.
    QTest::addColumn<bool>("authorized");
    QTest::newRow("title-value row") << false;
    QTest::newRow("title-value row with button") << true;
}

void TestButtonRows::valueRowGrowsWhenNarrower()
{
    QFETCH(bool, authorized);
    const QString longValue = QStringLiteral("a rather long value text that has to wrap onto several lines "
                                             "once the row becomes narrow enough");
    // The unique_ptr owns whichever row is built. Each branch sets up the raw item and reads its
    // value label before handing the item to reset, and value stays valid while row lives.
    std::unique_ptr<QWidget> row;
    Wtk::WTipLabel *value = nullptr;
    if (authorized) {
        auto *item = new TitleAuthorizedItem;
        item->setTitle(QStringLiteral("Edition"));
        item->setValue(longValue);
        item->setButtonText(QStringLiteral("Activate"));
        value = item->valueLabel();
        row.reset(item);
    } else {
        auto *item = new TitleValueItem;
        item->setTitle(QStringLiteral("Edition"));
        item->setValue(longValue);
        value = item->valueLabel();
        row.reset(item);
    }
    QCOMPARE(value->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(value->wordWrap());
    // Both row kinds use the same layout margins: 20 on the left, 9 on top, and 10 on the right
    // and bottom.
    QCOMPARE(row->layout()->contentsMargins(), QMargins(20, 9, 10, 10));
    // The row is shown wide first, at 1200 px, where the long text needs the fewest lines; this
    // gives the baseline minimum height.
    row->resize(1200, 40);
    row->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.get()));
    // Pending layout and resize events run here so that the baseline is measured at the wide
    // width.
    QCoreApplication::processEvents();
    const int wideHeight = value->minimumHeight();
    row->resize(260, 40);
    // QTRY_VERIFY keeps processing events until the 260 px width has made the label taller than
    // the wide baseline, because the text then wraps onto more lines.
    QTRY_VERIFY(value->minimumHeight() > wideHeight);
    // The row itself must grow to at least the label's minimum height, so the wrapped text is not
    // clipped.
    QTRY_VERIFY(row->height() >= value->minimumHeight());
}

void TestButtonRows::resizeFilterSizesLabelToText_data()
{
    // Three cases: a short text that fits on one line at 300 px, a text that must wrap at 80 px,
    // and empty text at 120 px.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("one short line") << 300 << "short";
    QTest::newRow("wrapped in a narrow label") << 80 << "several words that need a few lines here";
    QTest::newRow("empty text") << 120 << "";
}

void TestButtonRows::resizeFilterSizesLabelToText()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QLabel label(text);
    label.setWordWrap(true);
    ResizeEventFilter filter;
    // The filter is installed before the resize and show, so it receives the resize events they
    // cause; a plain QLabel has a minimum height of 0, so a matching value can only come from the
    // filter.
    label.installEventFilter(&filter);
    label.resize(width, 10);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // The expected height is the word-wrapped bounding height of the text at the label's current
    // width, measured in a box 100 px tall with the label's own font.
    const int expected = QFontMetrics(label.font())
                             .boundingRect(QRect(0, 0, label.width(), 100), Qt::TextWordWrap, text)
                             .height();
    // QTRY_COMPARE is used because the filter acts on events delivered after show, so the minimum
    // height may settle a little later.
    QTRY_COMPARE(label.minimumHeight(), expected);
}

void TestButtonRows::authorizedRowButtonAndColour()
{
    TitleAuthorizedItem row;
    QSignalSpy clicks(&row, &TitleAuthorizedItem::clicked);
    row.setTitle(QStringLiteral("Authorization"));
    row.setValue(QStringLiteral("Not activated"));
    row.setButtonText(QStringLiteral("Activate"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("Authorization"));
    QCOMPARE(row.button()->text(), QStringLiteral("Activate"));
    // The button has NoFocus, so clicking it does not take keyboard focus from another widget; the
    // single click must emit clicked exactly once.
    QCOMPARE(row.button()->focusPolicy(), Qt::NoFocus);
    row.resize(400, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTest::mouseClick(row.button(), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);

    // The value colour must reach the TextTips entry of the value label's palette in all three
    // colour groups checked below: Active, Inactive and Disabled.
    row.setValueForegroundRole(QColor(200, 0, 0));
    const Wtk::WPalette palette = Wtk::WApplicationHelper::instance()->palette(row.valueLabel());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, Wtk::WPalette::TextTips), QColor(200, 0, 0));
    // The value is painted in that colour.
    const QImage image = row.valueLabel()->grab().toImage();
    // Scans the grabbed image until one pixel is clearly red (red above 120, green and blue below
    // 60), which also accepts antialiased text pixels that are not exactly (200, 0, 0).
    bool red = false;
    for (int x = 0; x < image.width() && !red; ++x) {
        for (int y = 0; y < image.height() && !red; ++y) {
            const QColor c = image.pixelColor(x, y);
            red = c.red() > 120 && c.green() < 60 && c.blue() < 60;
        }
    }
    QVERIFY(red);
}

// QTEST_MAIN creates the QApplication these widgets need and runs the slots; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestButtonRows)
#include "tst_buttonrows.moc"
