// SPDX-License-Identifier: MIT
#include "WApplicationHelper.h"
#include "WFontSizeManager.h"
#include "WFontWeight.h"
#include "WFrame.h"
#include "WGuiApplicationHelper.h"
#include "WSlider.h"
#include "WStyle.h"
#include "WSwitchButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include "../RenderedWeight.h"

using namespace Wtk;

// Qt Test case for the Wtk toolkit: theme detection, font-size bindings, WStyle icons and tick
// labels, WSlider, WFrame, per-widget palettes and WSwitchButton. WGuiApplicationHelper and
// WFontSizeManager are process-wide instances, so init and cleanup reset the shared theme state
// around every slot.
class TestToolkit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void themeFollowsPalette_data();
    void themeFollowsPalette();
    void chosenThemeOverridesPalette();

    void boundWidgetsFollowFontSize_data();
    void boundWidgetsFollowFontSize();

    void volumeIconsFromAnyStyle_data();
    void volumeIconsFromAnyStyle();
    void tickLabelsDrawnByStyle();

    void sliderIconClicks_data();
    void sliderIconClicks();
    void sliderLeftIconSitsAgainstSlider();

    void framePaintsItemBackground_data();
    void framePaintsItemBackground();
    void ownPaletteWins();

    void switchButtonToggles();
};

// Makes the helper follow the palette again (UnknownType) and installs the light standard palette,
// so every slot starts in the light theme; themeFollowsPalette checks this starting point.
void TestToolkit::init()
{
    WGuiApplicationHelper::instance()->setPaletteType(WGuiApplicationHelper::UnknownType);
    QApplication::setPalette(WGuiApplicationHelper::standardPalette(WGuiApplicationHelper::LightType));
}

void TestToolkit::cleanup()
{
    // Cleanup repeats init, so a slot that switched to dark, or set a foreign palette, does not
    // leak into the next one.
    init();
}

void TestToolkit::themeFollowsPalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<int>("emissions");

    // expectedType holds the ColorType as an int. Since init guarantees LightType and the light
    // row expects 1, 1 is LightType and 2 the dark type. A signal is counted only when the type
    // actually changes, so staying light gives zero emissions.
    QTest::newRow("dark window colour gives the dark theme") << QColor(0x25, 0x25, 0x25) << 2 << 1;
    QTest::newRow("light window colour keeps the light theme") << QColor(0xee, 0xee, 0xee) << 1 << 0;
    // Grey 127 of 255 lies just under half lightness and must already count as dark.
    QTest::newRow("mid grey just below half lightness is dark") << QColor(127, 127, 127) << 2 << 1;
}

void TestToolkit::themeFollowsPalette()
{
    QFETCH(QColor, window);
    QFETCH(int, expectedType);
    QFETCH(int, emissions);

    auto *helper = WGuiApplicationHelper::instance();
    QCOMPARE(helper->themeType(), WGuiApplicationHelper::LightType);
    QSignalSpy spy(helper, &WGuiApplicationHelper::themeTypeChanged);

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);

    QCOMPARE(int(helper->themeType()), expectedType);
    QCOMPARE(spy.count(), emissions);
    if (emissions)
        QCOMPARE(spy.first().first().value<WGuiApplicationHelper::ColorType>(), helper->themeType());
}

void TestToolkit::chosenThemeOverridesPalette()
{
    auto *helper = WGuiApplicationHelper::instance();
    QSignalSpy spy(helper, &WGuiApplicationHelper::themeTypeChanged);

    // Choosing a type explicitly switches the theme at once and emits exactly one change.
    helper->setPaletteType(WGuiApplicationHelper::DarkType);
    QCOMPARE(helper->themeType(), WGuiApplicationHelper::DarkType);
    QCOMPARE(spy.count(), 1);
    // The application now has the dark palette: bright text is white.
    QCOMPARE(QApplication::palette().color(QPalette::BrightText), QColor(Qt::white));

    // A light palette set by someone else does not override the choice.
    QApplication::setPalette(WGuiApplicationHelper::standardPalette(WGuiApplicationHelper::LightType));
    QCOMPARE(helper->themeType(), WGuiApplicationHelper::DarkType);
    QCOMPARE(spy.count(), 1);

    // Back to following the palette, which is light now.
    helper->setPaletteType(WGuiApplicationHelper::UnknownType);
    QCOMPARE(helper->themeType(), WGuiApplicationHelper::LightType);
    // Going back to UnknownType re-reads the light palette and emits the second change.
    QCOMPARE(spy.count(), 2);
}

void TestToolkit::boundWidgetsFollowFontSize_data()
{
    QTest::addColumn<int>("sizeType");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("rendered");
    QTest::addColumn<int>("offset");

    // Bound weights are in the toolkit's scale (Qt 5's numbers, or QFont's
    // constants); each must be drawn as its namesake under either Qt.
    QTest::newRow("row title class keeps its own weight") << int(WFontSizeManager::T5) << -1 << int(QFont::Medium) << 3;
    QTest::newRow("row title class with demi-bold weight")
            << int(WFontSizeManager::T5) << int(QFont::DemiBold) << int(QFont::DemiBold) << 3;
    QTest::newRow("demi-bold as the toolkit writes it")
            << int(WFontSizeManager::T5) << Wtk::Weight::DemiBold << int(QFont::DemiBold) << 3;
    QTest::newRow("medium as the toolkit writes it")
            << int(WFontSizeManager::T4) << Wtk::Weight::Medium << int(QFont::Medium) << 6;
    // The bare 75 and 25 are Qt 5's numbers for bold and light. Qt 6 uses 700 and 300 for these,
    // so a bound weight on the toolkit's scale cannot be passed to QFont unchanged there.
    QTest::newRow("bold as the toolkit writes it") << int(WFontSizeManager::T6) << 75 << int(QFont::Bold) << 0;
    QTest::newRow("light as the toolkit writes it") << int(WFontSizeManager::T6) << 25 << int(QFont::Light) << 0;
    QTest::newRow("small title class") << int(WFontSizeManager::T8) << -1 << int(QFont::Medium) << -2;
}

void TestToolkit::boundWidgetsFollowFontSize()
{
    QFETCH(int, sizeType);
    QFETCH(int, weight);
    QFETCH(int, rendered);
    QFETCH(int, offset);

    auto *manager = WFontSizeManager::instance();
    // Read before the application font is changed, so every expected size is relative to the
    // current desktop size.
    const int generic = manager->fontGenericPixelSize();
    QLabel label;
    QFont font = label.font();
    // Medium is preset so the -1 rows can show that binding keeps a weight it was not given.
    font.setWeight(QFont::Medium);
    label.setFont(font);

    manager->bind(&label, sizeType, weight);
    QCOMPARE(manager->boundType(&label), sizeType);
    QCOMPARE(label.font().pixelSize(), generic + offset);
    COMPARE_RENDERED_WEIGHT(label.font(), QFont::Weight(rendered));
    // get gives the size for a class without binding anything, and it must match the bound label.
    QCOMPARE(manager->get(sizeType, QFont()).pixelSize(), generic + offset);

    // The desktop font grows: the bound label grows with it.
    QFont appFont = QApplication::font();
    // Raising the application font by 4 px moves the generic size and every bound label by 4.
    // Example: with generic 14, a T5 label goes from 17 to 21 (14 + 4 + 3).
    appFont.setPixelSize(generic + 4);
    QApplication::setFont(appFont);
    QCOMPARE(manager->fontGenericPixelSize(), generic + 4);
    QCOMPARE(label.font().pixelSize(), generic + 4 + offset);
    COMPARE_RENDERED_WEIGHT(label.font(), QFont::Weight(rendered));

    // Restores the original size so the next data row starts from the same generic size.
    appFont.setPixelSize(generic);
    QApplication::setFont(appFont);
    QCOMPARE(label.font().pixelSize(), generic + offset);
    manager->unbind(&label);
    // -1 means the label is no longer bound.
    QCOMPARE(manager->boundType(&label), -1);
}

void TestToolkit::volumeIconsFromAnyStyle_data()
{
    QTest::addColumn<bool>("toolkitStyle");
    QTest::newRow("application style is the toolkit style") << true;
    QTest::newRow("application style is a foreign style") << false;
}

void TestToolkit::volumeIconsFromAnyStyle()
{
    QFETCH(bool, toolkitStyle);
    // One row installs WStyle over Fusion, the other plain Fusion, so toolkitIcon must work
    // whatever style the application uses. QApplication::setStyle takes ownership of the style it
    // is given.
    QApplication::setStyle(toolkitStyle ? static_cast<QStyle *>(new WStyle(QStringLiteral("Fusion")))
                                        : QStyleFactory::create(QStringLiteral("Fusion")));

    // These are custom standard-pixmap numbers beyond QStyle::SP_CustomBase, hence quint32 and the
    // subtraction in the failure message.
    for (quint32 number : {quint32(WStyle::SP_VolumeLowElement), quint32(WStyle::SP_VolumeHighElement),
                           quint32(WStyle::SP_VolumeMutedElement)}) {
        const QIcon icon = WStyle::toolkitIcon(number);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(painted > 20, qPrintable(QStringLiteral("icon %1 is empty").arg(number - QStyle::SP_CustomBase)));
    }
    // The three pictures differ from each other.
    const QImage low = WStyle::toolkitIcon(WStyle::SP_VolumeLowElement).pixmap(24, 24).toImage();
    const QImage high = WStyle::toolkitIcon(WStyle::SP_VolumeHighElement).pixmap(24, 24).toImage();
    const QImage muted = WStyle::toolkitIcon(WStyle::SP_VolumeMutedElement).pixmap(24, 24).toImage();
    QVERIFY(low != high);
    QVERIFY(low != muted);
    QVERIFY(high != muted);
}

void TestToolkit::tickLabelsDrawnByStyle()
{
    // A WStyle on top of Fusion, used directly and never installed, so the application style stays
    // untouched.
    WStyle style(QStringLiteral("Fusion"));
    QWidget row;
    row.resize(200, 20);
    QImage blank(200, 20, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);

    // Paints on a copy of the blank image, so comparing with blank shows whether anything was
    // drawn.
    QImage image = blank;
    {
        QPainter painter(&image);
        QStyleOption option;
        option.initFrom(&row);
        style.drawControl(QStyle::ControlElement(WStyle::CE_SliderTickmarkLabels), &option, &painter, &row);
    }
    // Without a tickmarkLabels property on the widget, the element must draw nothing.
    QCOMPARE(image, blank);

    // The labels are read from the tickmarkLabels dynamic property of the widget handed to
    // drawControl.
    row.setProperty("tickmarkLabels", QStringList{QStringLiteral("0"), QStringLiteral("100")});
    {
        QPainter painter(&image);
        QStyleOption option;
        option.initFrom(&row);
        // Black text gives painted pixels a non-zero alpha against the transparent background.
        option.palette.setColor(QPalette::WindowText, Qt::black);
        style.drawControl(QStyle::ControlElement(WStyle::CE_SliderTickmarkLabels), &option, &painter, &row);
    }
    // "0" at the left edge, "100" at the right edge, nothing in the middle.
    auto paintedIn = [&image](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    // With two labels the first sits at the left edge and the last at the right edge, so the
    // 60..140 band must stay empty.
    QVERIFY(paintedIn(0, 20));
    QVERIFY(paintedIn(170, 200));
    QVERIFY(!paintedIn(60, 140));
}

void TestToolkit::sliderIconClicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("icon");
    QTest::newRow("left icon reports 0") << QStringLiteral("WSliderLeftIcon") << int(WSlider::LeftIcons);
    QTest::newRow("right icon reports 1") << QStringLiteral("WSliderRightIcon") << int(WSlider::RightIcons);
}

void TestToolkit::sliderIconClicks()
{
    QFETCH(QString, button);
    QFETCH(int, icon);

    WSlider slider(Qt::Horizontal);
    slider.setLeftIcon(WStyle::toolkitIcon(WStyle::SP_VolumeLowElement));
    slider.setRightIcon(WStyle::toolkitIcon(WStyle::SP_VolumeHighElement));
    slider.setMinimum(0);
    slider.setMaximum(100);
    slider.setValue(40);
    slider.resize(300, 40);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));

    QSignalSpy clicks(&slider, &WSlider::iconClicked);
    // The icon buttons are found by object name, and the name decides which enum value the click
    // reports.
    auto *iconButton = slider.findChild<QAbstractButton *>(button);
    QVERIFY(iconButton);
    QVERIFY(iconButton->isVisible());
    QTest::mouseClick(iconButton, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(int(clicks.first().at(0).value<WSlider::SliderIcons>()), icon);
    // Clicking an icon only reports it; the slider's value stays at 40.
    QCOMPARE(slider.value(), 40);
}

void TestToolkit::sliderLeftIconSitsAgainstSlider()
{
    WSlider slider(Qt::Horizontal);
    slider.setLeftIcon(WStyle::toolkitIcon(WStyle::SP_VolumeLowElement));
    // The icon size of 24 is what makes the expected square 24 px wide.
    slider.setIconSize(QSize(24, 24));
    slider.setRightTicks({QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")});
    slider.resize(300, 60);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));

    const QRect inner = slider.slider()->geometry();
    // The left icon is expected to sit just left of the inner slider, touching it and aligned to
    // its top. Example: inner slider at x 40 puts the icon on x 16..39.
    const QRect square(inner.x() - 24, inner.y(), 24, 24);
    auto *left = slider.findChild<QAbstractButton *>(QStringLiteral("WSliderLeftIcon"));
    QCOMPARE(left->geometry(), square);
    QCOMPARE(slider.rightTicks(), (QStringList{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")}));
    QVERIFY(slider.slider()->parentWidget() == &slider);

    // An empty icon must hide its button.
    slider.setLeftIcon(QIcon());
    QVERIFY(!left->isVisible());
}

void TestToolkit::framePaintsItemBackground_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light theme") << int(WGuiApplicationHelper::LightType);
    QTest::newRow("dark theme") << int(WGuiApplicationHelper::DarkType);
}

void TestToolkit::framePaintsItemBackground()
{
    QFETCH(int, theme);
    // Choosing the theme switches the palette the frame reads; cleanup puts the light theme back.
    WGuiApplicationHelper::instance()->setPaletteType(WGuiApplicationHelper::ColorType(theme));

    WFrame frame;
    frame.setBackgroundRole(WPalette::ItemBackground);
    QCOMPARE(WStyle::frameRadius(&frame), 8);
    frame.resize(60, 40);
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendered into an offscreen image, so the frame never needs to be shown.
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const QColor expected = WGuiApplicationHelper::standardPalette(WGuiApplicationHelper::ColorType(theme))
                                .color(WPalette::ItemBackground);
    const QColor centre = image.pixelColor(30, 20);
    // Only alpha is compared: the centre must be exactly as opaque as the theme's item background.
    QCOMPARE(centre.alpha(), expected.alpha());
    // Rounded corners: the very corner stays clear.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestToolkit::ownPaletteWins()
{
    QWidget widget;
    // A widget with no palette of its own gets the light standard palette that init installed.
    WPalette palette = WApplicationHelper::instance()->palette(&widget);
    QCOMPARE(palette.color(WPalette::ItemBackground),
             WGuiApplicationHelper::standardPalette(WGuiApplicationHelper::LightType).color(WPalette::ItemBackground));
    palette.setColor(WPalette::ItemBackground, QColor(10, 20, 30));
    WApplicationHelper::instance()->setPalette(&widget, palette);
    QCOMPARE(WApplicationHelper::instance()->palette(&widget).color(WPalette::ItemBackground), QColor(10, 20, 30));
    // Resetting drops the widget's own palette, so the custom colour must be gone.
    WApplicationHelper::instance()->resetPalette(&widget);
    QVERIFY(WApplicationHelper::instance()->palette(&widget).color(WPalette::ItemBackground) != QColor(10, 20, 30));
}

void TestToolkit::switchButtonToggles()
{
    WSwitchButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy toggled(&button, &QAbstractButton::toggled);
    // One click checks the button and emits toggled(true) exactly once.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().toBool(), true);
    QVERIFY(button.isChecked());
    // The knob moves over time, so QTRY polls until it reaches the checked end, 1.0.
    QTRY_COMPARE(button.knobPosition(), 1.0);
    // Space toggles only with focus, and brings the count to 2 and the state back to unchecked.
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(toggled.count(), 2);
    QVERIFY(!button.isChecked());
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
