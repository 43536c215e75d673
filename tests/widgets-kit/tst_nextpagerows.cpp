// SPDX-License-Identifier: MIT
// Rows that lead to a further page, the editable and the loading variant,
// and the themed loading indicator.
#include "EditableNextPageWidget.h"
#include "LoadingIndicator.h"
#include "LoadingNextPageWidget.h"
#include "NextButton.h"
#include "NextPageWidget.h"
#include "NormalLabel.h"
#include "TipsLabel.h"
#include "WIconButton.h"
#include "WPictureSequenceView.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace lum::widgets;

class TestNextPageRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowClicks_data();
    void rowClicks();
    void rowLayout_data();
    void rowLayout();
    void rightTextWrap();
    void loadingRow();
    void indicatorSequence();
    void indicatorBuildsOnce();
    void indicatorThemeFromDarkSheet();
    void editableRowEditsTitle_data();
    void editableRowEditsTitle();
    void editableRowSelection();
};

void TestNextPageRows::rowClicks_data()
{
    // "expected" lists the row's signals in the order they must be emitted. A left click on the
    // row emits selected and then clicked, a right click emits nothing, and the arrow emits
    // acceptNextPage and then clicked.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("left click on the row") << "row" << int(Qt::LeftButton)
                                           << QStringList{"selected", "clicked"};
    QTest::newRow("right click on the row") << "row" << int(Qt::RightButton) << QStringList();
    QTest::newRow("click on the arrow") << "arrow" << int(Qt::LeftButton)
                                        << QStringList{"acceptNextPage", "clicked"};
}

void TestNextPageRows::rowClicks()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(QStringList, expected);
    NextPageWidget row;
    row.setTitle(QStringLiteral("Wallpaper"));
    // The fixed 300 by 36 size and the wait for exposure make sure the click at (20, 18),
    // mid-height, lands inside the shown row.
    row.resize(300, 36);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QStringList order;
    connect(&row, &NextPageWidget::selected, this, [&order] { order << QStringLiteral("selected"); });
    connect(&row, &NextPageWidget::clicked, this, [&order] { order << QStringLiteral("clicked"); });
    connect(&row, &NextPageWidget::acceptNextPage, this, [&order] { order << QStringLiteral("acceptNextPage"); });
    // Row clicks go to a point on the row itself; arrow clicks go to the centre of the next
    // button's inner icon button.
    if (target == QLatin1String("row"))
        QTest::mouseClick(&row, Qt::MouseButton(button), {}, QPoint(20, 18));
    else
        QTest::mouseClick(row.nextButton()->iconButton(), Qt::MouseButton(button));
    QCOMPARE(order, expected);
}

void TestNextPageRows::rowLayout_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("leftMargin");
    QTest::newRow("narrow left margin") << false << 10;
    QTest::newRow("wide left margin") << true << 20;
}

void TestNextPageRows::rowLayout()
{
    QFETCH(bool, wide);
    QFETCH(int, leftMargin);
    // The second constructor argument widens the left margin from 10 to 20; the right margin stays
    // 10 and the height is fixed at 36.
    NextPageWidget row(nullptr, wide);
    QCOMPARE(row.objectName(), QStringLiteral("NextPageWidget"));
    QCOMPARE(row.layout()->contentsMargins(), QMargins(leftMargin, 0, 10, 0));
    QCOMPARE(row.minimumHeight(), 36);
    QCOMPARE(row.maximumHeight(), 36);
    auto *layout = qobject_cast<QHBoxLayout *>(row.layout());
    // The checked layout positions are the title at 0, an 18-pixel spacer at 2, the value at 3 and
    // the next button at 4; position 1 is not checked.
    QCOMPARE(layout->itemAt(0)->widget(), row.titleLabel());
    QCOMPARE(layout->itemAt(2)->spacerItem()->sizeHint().width(), 18);
    QCOMPARE(layout->itemAt(3)->widget(), row.valueLabel());
    QCOMPARE(layout->itemAt(4)->widget(), row.nextButton());

    row.setTitle(QStringLiteral("Theme"));
    row.setValue(QStringLiteral("Dark"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("Theme"));
    // The row's accessible name follows its title.
    QCOMPARE(row.accessibleName(), QStringLiteral("Theme"));
    QCOMPARE(row.valueLabel()->text(), QStringLiteral("Dark"));
    QCOMPARE(row.value(), QStringLiteral("Dark"));
}

// Turning on word wrap for the value raises the row's maximum height from 36 to 100 and sets the
// next button's minimum width to 3. Turning it off is checked only for the label's wrap flag.
void TestNextPageRows::rightTextWrap()
{
    NextPageWidget row;
    row.setRightTxtWordWrap(true);
    QCOMPARE(row.maximumHeight(), 100);
    QVERIFY(row.valueLabel()->wordWrap());
    QCOMPARE(row.nextButton()->minimumWidth(), 3);
    row.setRightTxtWordWrap(false);
    QVERIFY(!row.valueLabel()->wordWrap());
}

void TestNextPageRows::loadingRow()
{
    LoadingNextPageWidget row;
    Wtk::WPictureSequenceView *view = row.loadingView();
    auto *layout = qobject_cast<QHBoxLayout *>(row.layout());
    // The loading view is inserted just before the next button, at 4, pushing the button to 5.
    QCOMPARE(layout->indexOf(view), 4);
    QCOMPARE(layout->indexOf(row.nextButton()), 5);
    QCOMPARE(layout->itemAt(4)->alignment(), Qt::AlignVCenter);
    QCOMPARE(layout->contentsMargins().left(), 20);
    QCOMPARE(view->size(), QSize(30, 30));
    // The 90 frames come from the dark_loading folder and are numbered 000 through 089.
    QCOMPARE(view->frameCount(), 90);
    QCOMPARE(view->pictureSequence().first(),
             QStringLiteral(":/frame/themes/dark/icons/dark_loading/loading_000.png"));
    QCOMPARE(view->pictureSequence().last(),
             QStringLiteral(":/frame/themes/dark/icons/dark_loading/loading_089.png"));
    QVERIFY(view->isHidden());
    QVERIFY(!view->isPlaying());

    // The row is shown and exposed, so visibility and geometry below are real.
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    row.setLoading(true);
    QVERIFY(view->isVisible());
    QVERIFY(view->isPlaying());
    // The animation sits between the value and the arrow.
    QVERIFY(view->geometry().right() <= row.nextButton()->geometry().left());
    row.setLoading(false);
    QVERIFY(view->isHidden());
    QVERIFY(!view->isPlaying());
    // Stopping the loading state also rewinds the animation to its first frame.
    QCOMPARE(view->currentFrame(), 0);
}

void TestNextPageRows::indicatorSequence()
{
    LoadingIndicator indicator;
    QCOMPARE(indicator.theme(), QString());
    // With no theme set, the indicator has no frames.
    QCOMPARE(indicator.frameCount(), 0);
    indicator.setTheme(QStringLiteral("dark"));
    const QStringList pictures = indicator.pictureSequence();
    // The dark theme gives 89 frames with three-digit, zero-padded numbers from 000 to 088, as the
    // 009 and 010 checks show, all under the Loading folder.
    QCOMPARE(pictures.size(), 89);
    QCOMPARE(pictures.first(), QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_000.png"));
    QCOMPARE(pictures.at(9), QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_009.png"));
    QCOMPARE(pictures.at(10), QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_010.png"));
    QCOMPARE(pictures.last(), QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_088.png"));
    // Every frame named must exist as a file or resource.
    for (const QString &picture : pictures)
        QVERIFY2(QFile::exists(picture), qPrintable(picture));
    QVERIFY(!indicator.autoScale());

    // A theme name is used as it stands, even when it looks like a placeholder.
    indicator.setTheme(QStringLiteral("x%2y"));
    QCOMPARE(indicator.pictureSequence().first(), QStringLiteral(":/widgets/themes/x%2y/icons/Loading/loading_000.png"));
}

void TestNextPageRows::indicatorBuildsOnce()
{
    LoadingIndicator indicator;
    // The theme can also be set as the "theme" Qt property, which builds the sequence just as
    // setTheme does.
    indicator.setProperty("theme", QStringLiteral("dark"));
    QCOMPARE(indicator.theme(), QStringLiteral("dark"));
    QCOMPARE(indicator.frameCount(), 89);
    // Marked with a sequence of our own: the same theme again must not rebuild.
    indicator.setPictureSequence(QStringList{QStringLiteral("marker")});
    indicator.setTheme(QStringLiteral("dark"));
    QCOMPARE(indicator.pictureSequence(), QStringList{QStringLiteral("marker")});
}

void TestNextPageRows::indicatorThemeFromDarkSheet()
{
    // The dark sheet is set on a parent page. Once polished, the child indicator must take its
    // theme from the sheet.
    QFile sheet(QStringLiteral(":/widgets/themes/dark/dark.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QWidget page;
    page.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The page is the indicator's parent and deletes it.
    auto *indicator = new LoadingIndicator(&page);
    indicator->ensurePolished();
    QCOMPARE(indicator->theme(), QStringLiteral("dark"));
    QCOMPARE(indicator->frameCount(), 89);
}

void TestNextPageRows::editableRowEditsTitle_data()
{
    // The two rows finish the same edit either with the Return key or by taking focus away from
    // the field.
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("finished with Return") << true;
    QTest::newRow("finished by leaving the field") << false;
}

void TestNextPageRows::editableRowEditsTitle()
{
    QFETCH(bool, byReturn);
    EditableNextPageWidget row;
    row.setTitle(QStringLiteral("Home"));
    QCOMPARE(row.editButton()->objectName(), QStringLiteral("EditButton"));
    QCOMPARE(row.nextButton()->objectName(), QStringLiteral("NextButton"));
    QVERIFY(row.lineEdit()->isHidden());
    // Spies on textChanged, which carries the old title and then the new text.
    QSignalSpy changes(&row, &EditableNextPageWidget::textChanged);
    row.resize(320, 40);
    row.show();
    // The window is made active so the line edit can take focus; the field-leaving row depends on
    // losing that focus.
    QApplication::setActiveWindow(&row);
    QVERIFY(QTest::qWaitForWindowActive(&row));

    QTest::mouseClick(row.editButton(), Qt::LeftButton);
    // The switch to editing is queued.
    QTRY_VERIFY(!row.lineEdit()->isHidden());
    QCOMPARE(row.lineEdit()->text(), QStringLiteral("Home"));
    QVERIFY(row.titleLabel()->isHidden());
    QVERIFY(row.editButton()->isHidden());
    QTRY_VERIFY(row.lineEdit()->hasFocus());

    // setText leaves the cursor at the end, so typing " office" after "Home" gives "Home office".
    QTest::keyClicks(row.lineEdit(), QStringLiteral(" office"));
    if (byReturn)
        QTest::keyClick(row.lineEdit(), Qt::Key_Return);
    else
        row.lineEdit()->clearFocus();
    // QTRY_COMPARE waits, because the report may come after the event loop runs.
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("Home"));
    QCOMPARE(changes.at(0).at(1).toString(), QStringLiteral("Home office"));
    // The receiver decides about the title; the row shows the old one.
    QCOMPARE(row.title(), QStringLiteral("Home"));
    QVERIFY(!row.titleLabel()->isHidden());
    QVERIFY(!row.editButton()->isHidden());
    QVERIFY(row.lineEdit()->isHidden());
    // Finishing reports once, however many ways the edit ended.
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 1);
}

void TestNextPageRows::editableRowSelection()
{
    EditableNextPageWidget row;
    row.setTitle(QStringLiteral("Work"));
    QPixmap icon(8, 8);
    icon.fill(Qt::red);
    row.setIcon(icon);
    QSignalSpy selected(&row, &EditableNextPageWidget::selected);
    QSignalSpy accepted(&row, &EditableNextPageWidget::acceptNextPage);
    row.resize(320, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    // A left press at (5, 20) selects the row; the right press that follows must not add another
    // signal.
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(selected.count(), 1);
    QTest::mousePress(&row, Qt::RightButton, {}, QPoint(5, 20));
    QCOMPARE(selected.count(), 1);

    // In edit mode a left press on the row must not select it either.
    row.toEditMode();
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(selected.count(), 1);

    // The next button still reports acceptNextPage while the row is in edit mode.
    QTest::mouseClick(row.nextButton(), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
}

QTEST_MAIN(TestNextPageRows)
#include "tst_nextpagerows.moc"
