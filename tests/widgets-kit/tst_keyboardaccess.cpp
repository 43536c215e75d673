// SPDX-License-Identifier: MIT
// The toolkit controls and kit rows as the keyboard and assistive tools meet
// them: focus rings, Tab stops, keys and accessible names.

#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFocusRing.h"
#include "WSlider.h"
#include "WSliderIconButton.h"
#include "WSwitchButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using lum::widgets::SwitchWidget;
using Wtk::WSlider;

namespace {
// The four points one pixel inside the middle of each edge.
QVector<QColor> edgeMiddles(QWidget *widget)
{
    // Samples the widget as drawn by grab(). For a 24 by 24 widget the points are (1,12), (22,12),
    // (12,1) and (12,22), in the order left, right, top, bottom.
    const QImage image = widget->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    return {image.pixelColor(1, h / 2), image.pixelColor(w - 2, h / 2), image.pixelColor(w / 2, 1),
            image.pixelColor(w / 2, h - 2)};
}

// A grey square: an icon whose edges are not the ring's colour.
QIcon greyIcon()
{
    // Filling the whole 24 by 24 picture keeps any icon pixel at the edge sample points grey.
    QPixmap picture(24, 24);
    picture.fill(Qt::gray);
    return QIcon(picture);
}

bool close(const QColor &a, const QColor &b)
{
    // Each of red, green and blue may differ by at most 24; alpha is ignored. For example
    // (200,100,50) and (220,120,30) are close, but (200,100,50) and (225,100,50) are not.
    return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
}
} // namespace

// Checks that a focus ring is drawn only while the control has focus, how the slider's end icons
// behave for keyboard and accessibility, and that a switch row's accessible name comes from its
// title.
class TestKeyboardAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ringWhileFocused_data();
    void ringWhileFocused();
    void sliderIcons_data();
    void sliderIcons();
    void switchNamedByTitle_data();
    void switchNamedByTitle();
};

void TestKeyboardAccess::ringWhileFocused_data()
{
    // Control names beginning with "switch" build a WSwitchButton, checked only for "switchOn".
    // Any other name builds a WSlider and targets either its inner slider or its left icon button.
    QTest::addColumn<QString>("control");

    QTest::newRow("switch off") << "switchOff";
    QTest::newRow("switch on") << "switchOn";
    QTest::newRow("slider") << "slider";
    QTest::newRow("mute icon") << "icon";
}

void TestKeyboardAccess::ringWhileFocused()
{
    QFETCH(QString, control);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // A QLabel takes no focus by default; with StrongFocus it gives focus somewhere other than the
    // target, so the target can be seen unfocused first.
    auto *other = new QLabel(QStringLiteral("other"));
    other->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(other);
    QWidget *target = nullptr;
    if (control.startsWith(QLatin1String("switch"))) {
        auto *button = new Wtk::WSwitchButton;
        button->setChecked(control == QLatin1String("switchOn"));
        target = button;
    } else {
        auto *slider = new WSlider;
        slider->setLeftIcon(greyIcon());
        // The left icon must be made focusable, or the icon row's target could never take focus.
        slider->setIconFocusable(WSlider::LeftIcons, true);
        target = control == QLatin1String("slider") ? static_cast<QWidget *>(slider->slider())
                                                    : slider->iconButton(WSlider::LeftIcons);
        layout->addWidget(slider);
    }
    // The switch button has no parent yet and is added directly. The slider's parts are already
    // children of the slider, which the layout holds.
    if (!target->parentWidget())
        layout->addWidget(target);
    window.show();
    // Focus only moves within an active window, so the setFocus calls below would not take effect
    // before activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The ring colour is taken from the target's own palette through WFocusRing::color, so the
    // test follows whatever colour the ring uses.
    const QColor ring = Wtk::WFocusRing::color(target->palette());
    other->setFocus();
    // Unfocused, none of the four edge points may be near the ring colour.
    for (const QColor &pixel : edgeMiddles(target))
        QVERIFY2(!close(pixel, ring), qPrintable(pixel.name()));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // Focused, all four edge points must be near the ring colour, so the ring is drawn on every
    // side.
    for (const QColor &pixel : edgeMiddles(target))
        QVERIFY2(close(pixel, ring), qPrintable(pixel.name() + QStringLiteral(" is not ") + ring.name()));
}

void TestKeyboardAccess::sliderIcons_data()
{
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");

    // In the picture row the key is never sent, because keys are only pressed when the icon is
    // focusable. Return and the keypad's Enter are both expected to click.
    QTest::newRow("picture: no Tab stop, no press") << false << int(Qt::Key_Space) << 0;
    QTest::newRow("focusable: Space clicks") << true << int(Qt::Key_Space) << 1;
    QTest::newRow("focusable: Return clicks") << true << int(Qt::Key_Return) << 1;
    QTest::newRow("focusable: Enter clicks") << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("focusable: other keys do not") << true << int(Qt::Key_A) << 0;
}

void TestKeyboardAccess::sliderIcons()
{
    QFETCH(bool, focusable);
    QFETCH(int, key);
    QFETCH(int, clicks);

    WSlider slider;
    slider.setLeftIcon(greyIcon());
    slider.setRightIcon(greyIcon());
    // Only the right icon is set up; the left icon stays a plain picture.
    slider.setIconFocusable(WSlider::RightIcons, focusable);
    slider.setIconAccessibleName(WSlider::RightIcons, QStringLiteral("Louder"));
    slider.setIconToolTip(WSlider::RightIcons, QStringLiteral("Makes it louder"));
    slider.show();
    QVERIFY(QTest::qWaitForWindowActive(&slider));
    Wtk::WSliderIconButton *icon = slider.iconButton(WSlider::RightIcons);
    QCOMPARE(icon->toolTip(), QStringLiteral("Makes it louder"));

    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(icon);
    QVERIFY(access);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Louder"));
    // A focusable icon presents itself as a button, and a non-focusable one as a graphic.
    QCOMPARE(access->role(), focusable ? QAccessible::Button : QAccessible::Graphic);
    QCOMPARE(bool(access->state().focusable), focusable);
    // An interface without an action interface counts as offering no actions.
    const QStringList actions = access->actionInterface() ? access->actionInterface()->actionNames() : QStringList();
    QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), focusable);

    // Tab order follows the layout: the slider, then a focusable right icon;
    // the left icon, a picture, is skipped.
    slider.slider()->setFocus();
    // The Tab press is sent from the inner slider, which was just given focus.
    QTest::keyClick(slider.slider(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget() == icon, focusable);

    QSignalSpy clicked(&slider, &WSlider::iconClicked);
    if (focusable) {
        QTest::keyClick(icon, Qt::Key(key));
        QCOMPARE(clicked.count(), clicks);
        // The signal's first argument must name the right icon. Reading it with
        // value<WSlider::SliderIcons>() relies on that enum being known to the meta-type system.
        if (clicks)
            QCOMPARE(clicked.first().first().value<WSlider::SliderIcons>(), WSlider::RightIcons);
    }
    // The press action clicks exactly when the icon is focusable.
    clicked.clear();
    // For the picture the press action must be absent or do nothing, so the count stays at zero.
    if (access->actionInterface())
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), focusable ? 1 : 0);
}

void TestKeyboardAccess::switchNamedByTitle_data()
{
    // "how" picks how the row gets its left widget, and "name" is both the text given and the
    // accessible name expected. The last row gives a plain QWidget and expects an empty name.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");

    QTest::newRow("title constructor") << "title" << "Wi-Fi";
    QTest::newRow("title label given") << "titleLabel" << "蓝牙";
    QTest::newRow("plain label given") << "label" << "节能模式";
    QTest::newRow("renamed by setTitle") << "setTitle" << "Bluetooth";
    QTest::newRow("no label: no name") << "widget" << "";
}

void TestKeyboardAccess::switchNamedByTitle()
{
    QFETCH(QString, how);
    QFETCH(QString, name);

    std::unique_ptr<SwitchWidget> row;
    QLabel *label = nullptr;
    if (how == QLatin1String("title")) {
        row = std::make_unique<SwitchWidget>(name);
        // qobject_cast returns null if the left widget is not a QLabel, and the buddy check at the
        // end is then skipped.
        label = qobject_cast<QLabel *>(row->leftWidget());
    } else if (how == QLatin1String("titleLabel")) {
        label = new lum::widgets::TitleLabel(name);
        row = std::make_unique<SwitchWidget>(nullptr, label);
    } else if (how == QLatin1String("label")) {
        label = new QLabel(name);
        row = std::make_unique<SwitchWidget>(nullptr, label);
    } else if (how == QLatin1String("setTitle")) {
        label = new lum::widgets::TitleLabel(QStringLiteral("Wi-Fi"));
        row = std::make_unique<SwitchWidget>(nullptr, label);
        // The label was built with "Wi-Fi"; setTitle must carry the new text through to the
        // switch's accessible name.
        row->setTitle(name);
    } else {
        // No label here, so the label pointer stays null and the switch is expected to have no
        // name.
        row = std::make_unique<SwitchWidget>(nullptr, new QWidget);
    }

    // The name is read from the switch button, not from the label, so the row must tie the
    // button's accessible name to the label's text.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(row->switchButton());
    QVERIFY(access);
    QCOMPARE(access->text(QAccessible::Name), name);
    QVERIFY(access->state().checkable);
    QVERIFY(access->state().focusable);
    // The checked state is set on the row and read from the button's interface, so the row must
    // pass the state through to its button.
    row->setChecked(true);
    QVERIFY(access->state().checked);
    // The label's buddy must be the switch button.
    if (label)
        QCOMPARE(label->buddy(), static_cast<QWidget *>(row->switchButton()));
}

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
