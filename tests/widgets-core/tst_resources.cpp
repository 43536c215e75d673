// SPDX-License-Identifier: MIT
#include "SettingsItem.h"

#include <QApplication>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QVBoxLayout>

class TestResources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathWithoutSlashOpensBundledFile();
    void brightnessIcons_data();
    void brightnessIcons();
    void themeTree_data();
    void themeTree();
    void loadingFrames();
    void everyPictureHasDoubleSizeTwin();
    void darkSheetDrawsErrorBorder_data();
    void darkSheetDrawsErrorBorder();
};

// Opens one bundled SVG as ":widgets/..." and as ":/widgets/..."; both must open, the first must
// be SVG text, and both must read back the same bytes.
void TestResources::pathWithoutSlashOpensBundledFile()
{
    // Nothing in this program registers the bundle: the library does at load.
    QFile withoutSlash(QStringLiteral(":widgets/themes/dark/icons/brightness_s_light.svg"));
    QFile withSlash(QStringLiteral(":/widgets/themes/dark/icons/brightness_s_light.svg"));
    QVERIFY(withoutSlash.open(QIODevice::ReadOnly));
    QVERIFY(withSlash.open(QIODevice::ReadOnly));
    const QByteArray content = withoutSlash.readAll();
    QVERIFY(content.contains("<svg"));
    QCOMPARE(content, withSlash.readAll());
}

void TestResources::brightnessIcons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("longRays");

    // Each row gives one icon, the fill colour it must use and whether its rays are long; the
    // small and large suns of a theme differ only in ray length.
    QTest::newRow("small sun, light theme") << QStringLiteral("brightness_s_light.svg") << QStringLiteral("#536076") << false;
    QTest::newRow("large sun, light theme") << QStringLiteral("brightness_l_light.svg") << QStringLiteral("#536076") << true;
    QTest::newRow("small sun, dark theme") << QStringLiteral("brightness_s_dark.svg") << QStringLiteral("#C5CFE0") << false;
    QTest::newRow("large sun, dark theme") << QStringLiteral("brightness_l_dark.svg") << QStringLiteral("#C5CFE0") << true;
}

void TestResources::brightnessIcons()
{
    QFETCH(QString, file);
    QFETCH(QString, colour);
    QFETCH(bool, longRays);

    // Built without the slash after the colon, the spelling the first test shows resolves.
    QFile svg(QStringLiteral(":widgets/themes/dark/icons/") + file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&svg));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("width")), QStringLiteral("22"));
    QCOMPARE(root.attribute(QStringLiteral("height")), QStringLiteral("22"));
    QCOMPARE(root.attribute(QStringLiteral("viewBox")), QStringLiteral("0 0 22 22"));

    // Every painted shape takes the one fill colour.
    const QDomNodeList groups = root.elementsByTagName(QStringLiteral("g"));
    // Exactly one group element is allowed, so its fill is the colour of every shape inside it;
    // both sides are upper-cased, so "#c5cfe0" matches "#C5CFE0".
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0).toElement().attribute(QStringLiteral("fill")).toUpper(), colour.toUpper());
    const QDomNodeList rays = root.elementsByTagName(QStringLiteral("rect"));
    // The eight rect elements are the rays; only the first one's width is read, and a width above
    // 3.0 counts as long.
    QCOMPARE(rays.size(), 8);
    const double rayLength = rays.at(0).toElement().attribute(QStringLiteral("width")).toDouble();
    QCOMPARE(rayLength > 3.0, longRays);

    // Rendering through QImageReader gives the image at the SVG's 22×22 size; errorString explains
    // a failed read in the test log.
    QImageReader reader(svg.fileName());
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(22, 22));
    // The pixel at (11, 11) must be the fill colour and the corner at (0, 0) fully transparent, so
    // the sun is painted on a clear background.
    QCOMPARE(image.pixelColor(11, 11).name().toUpper(), colour.toUpper());
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestResources::themeTree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("mustContain");

    // Each row pairs a file under ":/widgets/" with bytes it must hold: a selector for a style
    // sheet, a picture path for the light sheet, "PNG" from a PNG's signature, "<svg" for an SVG.
    QTest::newRow("common sheet") << QStringLiteral("themes/common/common.qss")
                                  << QByteArray("lum--widgets--SettingsItem[isHead=true]");
    QTest::newRow("dark sheet") << QStringLiteral("themes/dark/dark.qss")
                                << QByteArray("lum--widgets--SettingsItem[isErr=true]");
    QTest::newRow("light sheet") << QStringLiteral("themes/light/light.qss")
                                 << QByteArray("themes/light/icons/search_light.png");
    QTest::newRow("light search picture") << QStringLiteral("themes/light/icons/search_light.png") << QByteArray("PNG");
    QTest::newRow("list selection mark") << QStringLiteral("themes/dark/icons/list_select.png") << QByteArray("PNG");
    QTest::newRow("selection mark") << QStringLiteral("themes/dark/icons/select.svg") << QByteArray("<svg");
    QTest::newRow("password shown, pressed") << QStringLiteral("themes/dark/icons/password_show_press.svg") << QByteArray("<svg");
    QTest::newRow("password hidden, hovered") << QStringLiteral("themes/dark/icons/password_hide_hover.svg") << QByteArray("<svg");
    QTest::newRow("32-pixel high brightness") << QStringLiteral("themes/dark/icons/brightness_high_32px.png") << QByteArray("PNG");
}

void TestResources::themeTree()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, mustContain);
    QFile file(QStringLiteral(":/widgets/") + path);
    // The path is printed on failure, naming the file that is missing.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QVERIFY(file.readAll().contains(mustContain));
}

void TestResources::loadingFrames()
{
    QStringList found;
    // Lists the Loading folder without descending into subfolders; each entry is cut down to its
    // file name.
    QDirIterator it(QStringLiteral(":/widgets/themes/dark/icons/Loading"));
    while (it.hasNext())
        found << it.next().section(QLatin1Char('/'), -1);
    // 180 files are 90 frames, each a plain file and an @2x file.
    QCOMPARE(found.size(), 180);
    for (int frame = 0; frame < 90; ++frame) {
        // The frame number is padded to three digits: frame 7 gives "loading_007", so names run
        // from loading_000 to loading_089.
        const QString name = QStringLiteral("loading_%1").arg(frame, 3, 10, QLatin1Char('0'));
        const QImage plain(QStringLiteral(":/widgets/themes/dark/icons/Loading/") + name + QStringLiteral(".png"));
        const QImage doubled(QStringLiteral(":/widgets/themes/dark/icons/Loading/") + name + QStringLiteral("@2x.png"));
        QVERIFY2(!plain.isNull() && !doubled.isNull(), qPrintable(name));
        // The twin must be twice as wide and twice as high: a 40×40 frame would need an 80×80
        // twin.
        QCOMPARE(doubled.size(), plain.size() * 2);
    }
    // The animation moves: neighbouring frames differ.
    QVERIFY(QImage(QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_000.png"))
            != QImage(QStringLiteral(":/widgets/themes/dark/icons/Loading/loading_001.png")));
}

void TestResources::everyPictureHasDoubleSizeTwin()
{
    int pictures = 0;
    // Walks the whole themes tree, subfolders included.
    QDirIterator it(QStringLiteral(":/widgets/themes"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only plain PNGs are counted; @2x files are skipped here and checked as the twins of
        // their plain files.
        if (!path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String("@2x.png")))
            continue;
        ++pictures;
        const QImage plain(path);
        QString twinPath = path;
        twinPath.replace(twinPath.size() - 4, 4, QStringLiteral("@2x.png"));
        const QImage twin(twinPath);
        QVERIFY2(!plain.isNull(), qPrintable(path));
        QVERIFY2(!twin.isNull(), qPrintable(twinPath));
        QCOMPARE(twin.size(), plain.size() * 2);
    }
    // Requiring more than 100 pictures keeps a walk that found nothing, such as one from a wrong
    // root, from passing.
    QVERIFY(pictures > 100);
}

void TestResources::darkSheetDrawsErrorBorder_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("error state draws a red border") << true;
    QTest::newRow("normal state draws no border") << false;
}

void TestResources::darkSheetDrawsErrorBorder()
{
    QFETCH(bool, error);
    QFile sheet(QStringLiteral(":/widgets/themes/dark/dark.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));

    QWidget window;
    // The dark sheet goes on the window, so its rules, the [isErr=true] selector among them, style
    // the item inside.
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    auto *layout = new QVBoxLayout(&window);
    auto *item = new lum::widgets::SettingsItem;
    item->setMinimumSize(80, 40);
    layout->addWidget(item);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The error state is set to true first, so the false row checks that a drawn border is taken
    // away again, not only that it never appeared.
    item->setIsErr(true);
    item->setIsErr(error);
    const QImage image = item->grab().toImage();
    // One pixel in from the left edge at half height lies on the border; the centre pixel must
    // never be red, so a fully red item cannot pass as a border.
    const QColor edge = image.pixelColor(1, image.height() / 2);
    const QColor inside = image.pixelColor(image.width() / 2, image.height() / 2);
    QCOMPARE(edge == QColor(Qt::red), error);
    QVERIFY(inside != QColor(Qt::red));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
