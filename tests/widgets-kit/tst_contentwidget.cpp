// SPDX-License-Identifier: MIT
// The settings page with its back button, separators and scrolling content.
#include "BackButton.h"
#include "ContentWidget.h"
#include "HSeparator.h"
#include "OptionListPage.h"
#include "VSeparator.h"
#include "WIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using lum::ContentWidget;

// Tests the ContentWidget page (title row, back signal, swapping content, scrolling and width
// tracking), the two separator classes, and OptionListPage as a ContentWidget subclass.
class TestContentWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleIsCentredOverTheRow();
    void backButtonEmitsBackOnce();
    void setContentHandsBackThePrevious();
    void scrollToClampsToRange_data();
    void scrollToClampsToRange();
    void contentFollowsPageWidth();
    void scrollAreaSetUp();
    void separators_data();
    void separators();
    void optionListPageKeepsOptions();

private:
    // Returns a new unparented widget whose minimum height forces the page's scroll area to
    // scroll; the page takes it through setContent.
    static QWidget *tallContent(int height);
};

QWidget *TestContentWidget::tallContent(int height)
{
    auto *content = new QWidget;
    content->setMinimumHeight(height);
    return content;
}

void TestContentWidget::titleIsCentredOverTheRow()
{
    ContentWidget page;
    page.setTitle(QStringLiteral("Display"));
    auto *title = page.findChild<QLabel *>(QStringLiteral("ContentTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Display"));
    QCOMPARE(page.title(), QStringLiteral("Display"));
    // setTitle also sets the page's accessible name, and the title label found by the object name
    // ContentTitle is centre-aligned.
    QCOMPARE(page.accessibleName(), QStringLiteral("Display"));
    QCOMPARE(title->alignment(), Qt::AlignCenter);
    QCOMPARE(page.objectName(), QStringLiteral("ContentWidget"));
    QCOMPARE(page.backgroundRole(), QPalette::Base);

    QCOMPARE(page.backButton()->size(), QSize(24, 24));
    QCOMPARE(page.backButton()->accessibleName(), QStringLiteral("Back"));
    // The first item of the back button's parent layout is the title row. Its right margin of 24
    // matches the 24 px back button, and the check at the end of this test expects the title's
    // centre to match the page's centre.
    auto *row = qobject_cast<QHBoxLayout *>(page.backButton()->parentWidget()->layout()->itemAt(0)->layout());
    QVERIFY(row);
    QCOMPARE(row->contentsMargins(), QMargins(0, 0, 24, 0));

    // Shown, the title's centre is the page's centre.
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // For the 400 px page, rect().center().x() is (0 + 399) / 2 = 199, so the title's geometry
    // must also centre on x = 199.
    QCOMPARE(title->geometry().center().x(), page.rect().center().x());
}

void TestContentWidget::backButtonEmitsBackOnce()
{
    ContentWidget page;
    QSignalSpy back(&page, &ContentWidget::back);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The click goes to the inner icon button, not to BackButton itself; sendBackSignal then emits
    // back directly, so the count goes from 1 to 2.
    QTest::mouseClick(page.backButton()->iconButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    page.sendBackSignal();
    QCOMPARE(back.count(), 2);
}

void TestContentWidget::setContentHandsBackThePrevious()
{
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    {
        ContentWidget page;
        // setContent returns the previous content, which is null on the first call.
        QCOMPARE(page.setContent(first), nullptr);
        QCOMPARE(page.content(), first.data());
        QCOMPARE(page.scrollArea()->widget(), first.data());

        // Swapping returns the old widget and hides it without deleting it.
        QWidget *previous = page.setContent(second);
        QCOMPARE(previous, first.data());
        // The previous content survives the swap and is no longer shown.
        QVERIFY(first);
        QVERIFY(first->isHidden());
        QVERIFY(page.scrollArea()->widget() == second.data());
        QCOMPARE(page.content(), second.data());

        // Setting the same content again changes nothing.
        QCOMPARE(page.setContent(second), second.data());
        QCOMPARE(page.scrollArea()->widget(), second.data());
    }
    // Both go with the page unless the caller took the first one.
    QVERIFY(!first);
    QVERIFY(!second);
}

void TestContentWidget::scrollToClampsToRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("expected"); // -1: the maximum
    QTest::newRow("up at the top stays at the top") << 0 << -50 << 0;
    QTest::newRow("down by 50") << 0 << 50 << 50;
    QTest::newRow("up by 30 from 100") << 100 << -30 << 70;
    // 0 + 100000 goes past the end and must stop at bar->maximum(); in the first row, 0 - 50 must
    // stop at 0.
    QTest::newRow("far down stops at the end") << 0 << 100000 << -1;
}

void TestContentWidget::scrollToClampsToRange()
{
    QFETCH(int, start);
    QFETCH(int, dy);
    QFETCH(int, expected);
    ContentWidget page;
    // 2000 px of content in a 400 px page ensures a positive scroll maximum, which is checked
    // before scrolling.
    page.setContent(tallContent(2000));
    page.resize(300, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QScrollBar *bar = page.scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(start);
    // scrollTo takes a relative delta, for example 100 - 30 = 70.
    page.scrollTo(dy);
    QCOMPARE(bar->value(), expected < 0 ? bar->maximum() : expected);
}

void TestContentWidget::contentFollowsPageWidth()
{
    ContentWidget page;
    QWidget *content = tallContent(100);
    page.setContent(content);
    page.resize(500, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The content width is pinned to the page width, as both minimum and maximum: 500, and then
    // 320 after the resize.
    QCOMPARE(content->minimumWidth(), 500);
    QCOMPARE(content->maximumWidth(), 500);
    page.resize(320, 300);
    // QTRY_COMPARE is used because the pinning follows the resize event, which arrives later.
    QTRY_COMPARE(content->maximumWidth(), 320);
}

void TestContentWidget::scrollAreaSetUp()
{
    ContentWidget page;
    QScrollArea *area = page.scrollArea();
    QVERIFY(area->widgetResizable());
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(area->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Kinetic scrolling is installed on the viewport, and vertical overshoot is turned off.
    QVERIFY(QScroller::hasScroller(area->viewport()));
    const QVariant overshoot = QScroller::scroller(area->viewport())
                                   ->scrollerProperties()
                                   .scrollMetric(QScrollerProperties::VerticalOvershootPolicy);
    QCOMPARE(overshoot.value<QScrollerProperties::OvershootPolicy>(), QScrollerProperties::OvershootAlwaysOff);

    // Title row, spacing, separator, the fixed slot and the scrolling area.
    auto *main = qobject_cast<QVBoxLayout *>(page.layout());
    QVERIFY(main);
    QCOMPARE(main->count(), 5);
    // Item 1 is a spacer 15 px high, item 2 is an HSeparator, item 3 is the layout returned by
    // contentTopLayout, and item 4 is the scroll area.
    QCOMPARE(main->itemAt(1)->spacerItem()->sizeHint().height(), 15);
    QVERIFY(qobject_cast<lum::widgets::HSeparator *>(main->itemAt(2)->widget()));
    QCOMPARE(main->itemAt(3)->layout(), page.contentTopLayout());
    QCOMPARE(main->itemAt(4)->widget(), area);
}

void TestContentWidget::separators_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestContentWidget::separators()
{
    QFETCH(bool, horizontal);
    QWidget holder;
    // Each separator is placed in a box layout that runs along its length, so it must stretch to
    // the full 200 px while its thickness stays at 1 px.
    QFrame *line = horizontal ? static_cast<QFrame *>(new lum::widgets::HSeparator(&holder))
                              : static_cast<QFrame *>(new lum::widgets::VSeparator(&holder));
    auto *layout = horizontal ? static_cast<QBoxLayout *>(new QVBoxLayout(&holder))
                              : static_cast<QBoxLayout *>(new QHBoxLayout(&holder));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    holder.resize(200, 200);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    const QSize size = line->size();
    QCOMPARE(horizontal ? size.height() : size.width(), 1);
    QCOMPARE(horizontal ? size.width() : size.height(), 200);
}

void TestContentWidget::optionListPageKeepsOptions()
{
    const QStringList options{QStringLiteral("a"), QStringLiteral("b")};
    // OptionListPage keeps the list it was given and starts without content; because it is a
    // ContentWidget, the spy on ContentWidget::back receives its signal.
    lum::widgets::OptionListPage page(options);
    QCOMPARE(page.options(), options);
    QVERIFY(!page.content());
    QSignalSpy back(&page, &ContentWidget::back);
    page.sendBackSignal();
    QCOMPARE(back.count(), 1);
}

QTEST_MAIN(TestContentWidget)
#include "tst_contentwidget.moc"
