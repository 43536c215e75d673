// SPDX-License-Identifier: MIT
// The kit's labels, tips row, theme items, value row and search field.
#include "LargeLabel.h"
#include "NormalLabel.h"
#include "PowerDisplayWidget.h"
#include "SearchInput.h"
#include "SmallLabel.h"
#include "ThemeItem.h"
#include "ThemeItemPic.h"
#include "TipsItem.h"
#include "TipsLabel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lum::widgets;

// Tests for the kit's labels, tips row, theme items and picture, the two-label value row and the
// search field, including the search hint's geometry and drawing.
class TestSmallRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelsAreAddressedByClass_data();
    void labelsAreAddressedByClass();
    void tipsItem();
    void themeItemAnnouncesLeftRelease_data();
    void themeItemAnnouncesLeftRelease();
    void themeItemParts();
    void themeItemPicPaintsRounded();
    void powerDisplayRow_data();
    void powerDisplayRow();
    void searchHintGeometry_data();
    void searchHintGeometry();
    void searchHintShownOnlyWhenEmptyAndUnfocused();
    void searchHintWithoutIcon();
    void searchIconFromStyleSheets_data();
    void searchIconFromStyleSheets();

private:
    // Writes a solid red side by side PNG named red<side>.png into the temporary directory.
    // Returns its path, or an empty string if the save fails.
    static QString redSquare(const QTemporaryDir &dir, int side);
    // Columns of the image that hold reddish pixels.
    static QList<int> redColumns(const QImage &image);
};

QString TestSmallRows::redSquare(const QTemporaryDir &dir, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("red%1.png").arg(side));
    return image.save(path) ? path : QString();
}

// Each column is scanned from the top and listed at its first reddish pixel, so the list is in
// ascending x. Reddish means red exceeds both green and blue by more than 60. For example, (200,
// 100, 100) counts and (150, 100, 100) does not.
QList<int> TestSmallRows::redColumns(const QImage &image)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

void TestSmallRows::labelsAreAddressedByClass_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("tinted");
    // Each kind builds its own label class. Only the tips label gets the tinted text colour from
    // the dark sheet.
    QTest::newRow("large") << "large" << "lum::widgets::LargeLabel" << false;
    QTest::newRow("normal") << "normal" << "lum::widgets::NormalLabel" << false;
    QTest::newRow("small") << "small" << "lum::widgets::SmallLabel" << false;
    QTest::newRow("tips") << "tips" << "lum::widgets::TipsLabel" << true;
}

void TestSmallRows::labelsAreAddressedByClass()
{
    QFETCH(QString, kind);
    QFETCH(QString, className);
    QFETCH(bool, tinted);
    QFile sheet(QStringLiteral(":/widgets/themes/dark/dark.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QWidget page;
    // The sheet is set on the parent page, so the labels inherit it.
    page.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QLabel *label = nullptr;
    if (kind == "large")
        label = new LargeLabel(QStringLiteral("text"), &page);
    else if (kind == "normal")
        label = new NormalLabel(QStringLiteral("text"), &page);
    else if (kind == "small")
        label = new SmallLabel(QStringLiteral("text"), &page);
    else
        label = new TipsLabel(QStringLiteral("text"), &page);
    // The metaObject class name includes the namespace and must match the name listed in the row.
    QCOMPARE(QString::fromLatin1(label->metaObject()->className()), className);
    QCOMPARE(label->text(), QStringLiteral("text"));
    // ensurePolished applies the inherited sheet now, so the palette shows its colours without the
    // page being shown.
    label->ensurePolished();
    const QColor text = label->palette().color(QPalette::WindowText);
    // The tinted colour is white at alpha 204. Any other text colour counts as not tinted.
    QCOMPARE(text == QColor(255, 255, 255, 204), tinted);
}

void TestSmallRows::tipsItem()
{
    TipsItem item;
    item.setText(QStringLiteral("Restart to apply"));
    QCOMPARE(item.label()->text(), QStringLiteral("Restart to apply"));
    QCOMPARE(item.label()->alignment(), Qt::AlignCenter);
    QVERIFY(item.label()->wordWrap());
    // The tips row centres and wraps its label and has 15 pixel side margins.
    QCOMPARE(item.layout()->contentsMargins(), QMargins(15, 0, 15, 0));
}

void TestSmallRows::themeItemAnnouncesLeftRelease_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("announcements");
    // Like OptionItem, a left release announces and a right release does not. The item's own
    // selected state never changes.
    QTest::newRow("left, not selected") << int(Qt::LeftButton) << false << 1;
    QTest::newRow("left, already selected") << int(Qt::LeftButton) << true << 1;
    QTest::newRow("right") << int(Qt::RightButton) << false << 0;
}

void TestSmallRows::themeItemAnnouncesLeftRelease()
{
    QFETCH(int, button);
    QFETCH(bool, selected);
    QFETCH(int, announcements);
    ThemeItem item;
    item.setSelected(selected);
    QSignalSpy changes(&item, &ThemeItem::selectedChanged);
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    QTest::mouseClick(&item, Qt::MouseButton(button), {}, QPoint(20, 10));
    QCOMPARE(changes.count(), announcements);
    if (announcements)
        QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(item.selected(), selected);
}

void TestSmallRows::themeItemParts()
{
    ThemeItem item;
    // The tick starts hidden but already has its picture.
    QVERIFY(item.selectedIcon()->isHidden());
    QVERIFY(!item.selectedIcon()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(item.titleLabel()->height(), 20);
    QCOMPARE(item.layout()->contentsMargins(), QMargins(10, 10, 10, 10));
    // The id is an invalid QVariant until setId is called.
    QVERIFY(!item.id().isValid());
    item.setId(QStringLiteral("deepblue"));
    QCOMPARE(item.id(), QVariant(QStringLiteral("deepblue")));
    item.setTitle(QStringLiteral("Blue"));
    QCOMPARE(item.titleLabel()->text(), QStringLiteral("Blue"));
    item.setPic(QStringLiteral(":/somewhere/blue.png"));
    // setPic only passes the path on to the picture widget. The path need not exist.
    QCOMPARE(item.itemPic()->picPath(), QStringLiteral(":/somewhere/blue.png"));
    item.setSelected(true);
    QVERIFY(!item.selectedIcon()->isHidden());
    QVERIFY(item.selected());
}

void TestSmallRows::themeItemPicPaintsRounded()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ThemeItemPic pic;
    // The picture widget is 320 by 70.
    QCOMPARE(pic.size(), QSize(320, 70));
    pic.setPicPath(redSquare(dir, 10));
    // The 10 pixel image is scaled over the whole widget. The middle (160, 35) and the right edge
    // (319, 35) are red. The corners (0, 0) and (319, 69) are not, because drawing is clipped to
    // rounded corners.
    const QImage image = pic.grab().toImage();
    // Scaled over the whole widget, clipped at the rounded corners.
    QCOMPARE(image.pixelColor(160, 35), QColor(Qt::red));
    QCOMPARE(image.pixelColor(319, 35), QColor(Qt::red));
    QVERIFY(image.pixelColor(0, 0) != QColor(Qt::red));
    QVERIFY(image.pixelColor(319, 69) != QColor(Qt::red));
}

void TestSmallRows::powerDisplayRow_data()
{
    QTest::addColumn<bool>("giveLabels");
    // With null labels the row makes its own empty ones. Given labels are used as they are.
    QTest::newRow("labels of its own") << false;
    QTest::newRow("labels given") << true;
}

void TestSmallRows::powerDisplayRow()
{
    QFETCH(bool, giveLabels);
    QLabel *left = giveLabels ? new QLabel(QStringLiteral("L")) : nullptr;
    QLabel *right = giveLabels ? new QLabel(QStringLiteral("R")) : nullptr;
    PowerDisplayWidget row(nullptr, left, right);
    QVERIFY(row.leftLabel());
    QVERIFY(row.rightLabel());
    QVERIFY(row.leftLabel() != row.rightLabel());
    if (giveLabels) {
        QCOMPARE(row.leftLabel(), left);
        QCOMPARE(row.rightLabel(), right);
    } else {
        QVERIFY(row.leftLabel()->text().isEmpty());
        QVERIFY(row.rightLabel()->text().isEmpty());
    }
    // Either way the labels end up as children of the row, and the left one expands horizontally.
    QCOMPARE(row.leftLabel()->parentWidget(), &row);
    QCOMPARE(row.leftLabel()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    row.setTitle(QStringLiteral("Battery"));
    row.setText(QStringLiteral("80 %"));
    QCOMPARE(row.leftLabel()->text(), QStringLiteral("Battery"));
    // setTitle fills the left label and the accessible name; setText fills the right label. Both
    // labels wrap words.
    QVERIFY(row.leftLabel()->wordWrap());
    QCOMPARE(row.accessibleName(), QStringLiteral("Battery"));
    QCOMPARE(row.rightLabel()->text(), QStringLiteral("80 %"));
    QVERIFY(row.rightLabel()->wordWrap());

    // Built from a title alone, the row puts the title on the left and leaves the right label
    // empty.
    PowerDisplayWidget titled(QStringLiteral("Screen"));
    QCOMPARE(titled.leftLabel()->text(), QStringLiteral("Screen"));
    QVERIFY(titled.rightLabel()->text().isEmpty());
}

void TestSmallRows::searchHintGeometry_data()
{
    QTest::addColumn<QSize>("field");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QSize>("iconPixels");
    // ratio is the device pixel ratio. iconPixels is the image size in device pixels, drawn at
    // iconPixels divided by ratio logical pixels.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("text");
    // m = (200 - 1 - 40 - 16 - 7) / 2 = 68; e = 84; x = 151 / 2 - 15 / 2 = 68.
    QTest::newRow("200 wide, 16 pixel icon, 40 pixel text")
        << QSize(200, 36) << 40 << QSize(16, 16) << 1.0 << QRect(68, 10, 16, 16) << QRect(85, 0, 40, 36);
    // Pixel width 32 counts for the margin: m = 60, e = 92, x = 151 / 2 - 7;
    // drawn at 16 logical pixels.
    QTest::newRow("double density icon")
        << QSize(200, 36) << 40 << QSize(32, 32) << 2.0 << QRect(68, 10, 16, 16) << QRect(93, 0, 40, 36);
    // m = (101 - 1 - 30 - 16 - 7) / 2 = 23; e = 39; x = 61 / 2 - 7 = 23.
    QTest::newRow("odd width") << QSize(101, 31) << 30 << QSize(16, 16) << 1.0 << QRect(23, 8, 16, 16)
                               << QRect(40, 0, 30, 31);
    // An empty icon size gives a null icon rect and a text rect covering the whole field.
    QTest::newRow("no icon: text over the whole field")
        << QSize(200, 36) << 40 << QSize() << 1.0 << QRect() << QRect(0, 0, 200, 36);
}

void TestSmallRows::searchHintGeometry()
{
    QFETCH(QSize, field);
    QFETCH(int, textWidth);
    QFETCH(QSize, iconPixels);
    QFETCH(qreal, ratio);
    QFETCH(QRect, icon);
    QFETCH(QRect, text);
    // hintGeometry is static, so the layout of the hint is checked as pure numbers without any
    // widget. In the rows with an icon, the text rect starts one pixel after e (85, 93 and 40) and
    // spans the full height.
    const SearchInput::HintGeometry geometry = SearchInput::hintGeometry(field, textWidth, iconPixels, ratio);
    QCOMPARE(geometry.iconRect, icon);
    QCOMPARE(geometry.textRect, text);
}

void TestSmallRows::searchHintShownOnlyWhenEmptyAndUnfocused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In a window with another field that holds the focus at first.
    QWidget window;
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 40, 200, 30);
    // The other QLineEdit is added first and is focused below, so the search field stays unfocused
    // and draws its hint.
    auto *field = new SearchInput(&window);
    SearchInput &input = *field;
    QCOMPARE(input.searchText(), QStringLiteral("Search"));
    QCOMPARE(input.contextMenuPolicy(), Qt::NoContextMenu);
    // The field takes focus only by click, which is how it gets focus further down.
    QCOMPARE(input.focusPolicy(), Qt::ClickFocus);
    QVERIFY(input.iconVisible());
    input.setIcon(redSquare(dir, 16));
    QCOMPARE(input.iconPath(), dir.filePath(QStringLiteral("red16.png")));
    input.setGeometry(0, 0, 200, 36);
    window.resize(200, 80);
    window.show();
    // The window must be active before focus changes take effect.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(!input.hasFocus());

    // The icon is drawn where the hint geometry puts it.
    const int textWidth = QFontMetrics(QApplication::font()).horizontalAdvance(input.searchText());
    const QRect expected = SearchInput::hintGeometry(input.size(), textWidth, QSize(16, 16),
                                                     input.devicePixelRatioF()).iconRect;
    QList<int> columns = redColumns(input.grab().toImage());
    QVERIFY(!columns.isEmpty());
    // The first and last red columns match the icon rect's left and right edges, so the icon is
    // drawn exactly where the geometry places it.
    QCOMPARE(columns.first(), expected.left());
    QCOMPARE(columns.last(), expected.right());

    // Typing hides the hint.
    QTest::mouseClick(&input, Qt::LeftButton);
    QVERIFY(input.hasFocus());
    // Once focused, the hint disappears even though the field is still empty.
    QVERIFY(redColumns(input.grab().toImage()).isEmpty());
    QTest::keyClicks(&input, QStringLiteral("wifi"));
    other->setFocus();
    QVERIFY(!input.hasFocus());
    // With text in it, the hint stays hidden after focus leaves.
    QVERIFY(redColumns(input.grab().toImage()).isEmpty());

    // Emptied and left, the hint is back.
    input.clear();
    // Emptied while unfocused, the field draws the hint again at the same place.
    QCOMPARE(redColumns(input.grab().toImage()).first(), expected.left());
}

void TestSmallRows::searchHintWithoutIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SearchInput input;
    input.setIcon(redSquare(dir, 16));
    // With the icon hidden, nothing red is drawn even though an icon path is set.
    input.setIconVisible(false);
    QVERIFY(!input.iconVisible());
    input.setSearchText(QStringLiteral("WWWW"));
    input.resize(200, 36);
    const QImage image = input.grab().toImage();
    QVERIFY(redColumns(image).isEmpty());
    // The text alone is centred: the drawn part sits around the middle.
    const QColor base = image.pixelColor(2, 18);
    int first = -1;
    int last = -1;
    // The scan skips a 3 pixel border. For each column, it stops at the first pixel that differs
    // from the background and records first and last such columns.
    for (int x = 3; x < 197; ++x) {
        for (int y = 3; y < 33; ++y) {
            if (image.pixelColor(x, y) != base) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    QVERIFY(first > 0);
    // For example, first 80 and last 121 give a midpoint of 100, the centre of the 200 pixel
    // field. Up to 3 pixels either side is accepted.
    QVERIFY(qAbs((first + last) / 2 - 100) <= 3);
}

void TestSmallRows::searchIconFromStyleSheets_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("icon");
    QTest::newRow("dark") << ":/widgets/themes/dark/dark.qss" << ":/widgets/themes/dark/icons/search_dark.png";
    // Each theme's sheet sets its own search icon path.
    QTest::newRow("light") << ":/widgets/themes/light/light.qss" << ":/widgets/themes/light/icons/search_light.png";
}

void TestSmallRows::searchIconFromStyleSheets()
{
    QFETCH(QString, sheet);
    QFETCH(QString, icon);
    QFile file(sheet);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QWidget page;
    page.setStyleSheet(QString::fromUtf8(file.readAll()));
    auto *input = new SearchInput(&page);
    // ensurePolished applies the page's sheet, so iconPath already reports the icon the sheet
    // chose.
    input->ensurePolished();
    QCOMPARE(input->iconPath(), icon);
}

QTEST_MAIN(TestSmallRows)
#include "tst_smallrows.moc"
