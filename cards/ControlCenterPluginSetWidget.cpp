// SPDX-License-Identifier: MIT
#include "ControlCenterPluginSetWidget.h"

#include "CardFrameAccessible.h"
#include "ccMicrophoneWidget.h"
#include "ControlCenterBluetoothWidget.h"
#include "ControlCenterDsBrightnessWidget.h"
#include "ControlCenterLog.h"
#include "ControlCenterPowerSaverWidget.h"
#include "ControlCenterSpeakerWidget.h"
#include "ControlCenterWifiWidget.h"
#include "WFontSizeManager.h"
#include "WLabel.h"
#include "WStyle.h"

#include <QDebug>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>

namespace {
const int frameMargin = 10;
const int frameSpacing = 10;
const int titleGap = 10;
const int titleAlpha = 102;
const int outlineAlpha = 12;
const int fillAlpha = 204;
const qreal cornerRadius = 8.0;
const QSize titleIconSize(16, 16);
const QString titleIconName = QStringLiteral("preferences-system");
// Bundled with the kit for desktops whose icon theme has no settings icon.
const QString fallbackTitleIcon = QStringLiteral(":/widgets/themes/common/icons/preferences-system.svg");
const QString frameTitle = QStringLiteral("控制中心");
// What activating a frame does, for assistive tools: "open the control
// center's <area> settings", or only "open the control center".
const QString openPageName = QStringLiteral("打开控制中心的%1设置");
const QString openCenterName = QStringLiteral("打开控制中心");
} // namespace

ControlCenterPluginSetWidget::ControlCenterPluginSetWidget(QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout)
{
    // Before anything that may make Qt create the frame's accessible
    // interface, which it then keeps.
    CardFrameAccessible::installFactory();
    mainLayout->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);
    mainLayout->setSpacing(frameSpacing);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setLayout(mainLayout);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(openCenterName);
}

void ControlCenterPluginSetWidget::actionInit(QString actionType, QString actionPageMapId)
{
    mainLayout->setSpacing(0);
    mainLayout->addWidget(getTitleWidget());
    mainLayout->addSpacing(titleGap);

    QWidget *card = nullptr;
    QString area;
    if (actionType == QLatin1String("microphone") || actionType == QLatin1String("inputvolume")) {
        card = new ccMicrophoneWidget(nullptr);
        area = QStringLiteral("声音");
    } else if (actionType == QLatin1String("speaker") || actionType == QLatin1String("volume")) {
        card = new ControlCenterSpeakerWidget(nullptr);
        area = QStringLiteral("声音");
    } else if (actionType == QLatin1String("display") || actionType == QLatin1String("brightness")) {
        card = new ControlCenterDsBrightnessWidget(nullptr);
        area = QStringLiteral("显示");
    } else if (actionType == QLatin1String("WIFI")) {
        card = new ControlCenterWifiWidget(nullptr);
        area = QStringLiteral("网络");
    } else if (actionType == QLatin1String("bluetooth")) {
        card = new ControlCenterBluetoothWidget(nullptr);
        area = QStringLiteral("蓝牙");
    } else if (actionType == QLatin1String("ECO PRO")) {
        card = new ControlCenterPowerSaverWidget(nullptr);
        area = QStringLiteral("电源");
    }
    if (card)
        mainLayout->addWidget(card);
    setAccessibleName(area.isEmpty() ? openCenterName : openPageName.arg(area));

    pageMapId = actionPageMapId;
}

namespace {
// Every QIcon made from a file renders and caches its own pixmaps, so a new
// icon for every card would fill Qt's pixmap cache card after card. The
// frames share one rendering instead, one per device pixel ratio: drawn at
// the ratio of the window (of the application before the frame has one), so
// that the icon is sharp at 1.5 and 2 too.
QPixmap titlePixmap(const QWidget *frame)
{
    QWindow *window = frame->window() ? frame->window()->windowHandle() : nullptr;
    const qreal ratio = window ? window->devicePixelRatio() : qApp->devicePixelRatio();
    const QString key = QStringLiteral("ControlCenterPluginSetWidget/title/") + QIcon::themeName()
            + QLatin1Char('@') + QString::number(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QIcon icon = QIcon::fromTheme(titleIconName);
    if (icon.isNull())
        icon = QIcon(fallbackTitleIcon);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    pixmap = icon.pixmap(titleIconSize, ratio, QIcon::Normal, QIcon::Off);
#else
    // Asked for in device pixels: QIcon alone hands out 1x pixmaps unless
    // the host set Qt::AA_UseHighDpiPixmaps.
    pixmap = icon.pixmap(icon.actualSize(titleIconSize * ratio), QIcon::Normal, QIcon::Off);
#endif
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(qreal(pixmap.width()) / titleIconSize.width());
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The title in the frame's window text colour, muted by titleAlpha as far as
// it stays readable: with more alpha (or a stronger colour) where the
// muted one would fall below 4.5:1 on the frame.
void showTitleMuted(QLabel *label, const QPalette &framePalette)
{
    if (!label)
        return;
    const QColor color = Wtk::WStyle::mutedTextColor(framePalette, titleAlpha / 255.0);
    QPalette palette = label->palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) == color
        && palette.color(QPalette::Inactive, QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    label->setPalette(palette);
}
}

QWidget *ControlCenterPluginSetWidget::getTitleWidget()
{
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout;
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(titleGap);

    iconLabel = new Wtk::WLabel(row);
    iconLabel->setPixmap(titlePixmap(this));
    rowLayout->addWidget(iconLabel, 1);

    titleLabel = new Wtk::WLabel(frameTitle, row);
    showTitleMuted(titleLabel, palette());
    titleLabel->setFont(Wtk::WFontSizeManager::instance()->get(Wtk::WFontSizeManager::T8, titleLabel->font()));
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rowLayout->addWidget(titleLabel, 129);

    row->setLayout(rowLayout);
    return row;
}

void ControlCenterPluginSetWidget::setLabelTextAlpha(QLabel *label, int alpha)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    QColor color = palette.brush(QPalette::BrightText).color();
    color.setAlpha(qBound(0, alpha, 255));
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(color));
    label->setPalette(palette);
}

void ControlCenterPluginSetWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The host puts the frame into a container of its own; a frame shown on
    // its own takes its own window colour.
    const QWidget *container = parentWidget() ? parentWidget() : this;
    QColor fill = container->palette().brush(QPalette::Window).color();
    fill.setAlpha(fillAlpha);
    painter.setBrush(QBrush(fill));

    // The ring shows whenever the frame has focus: it takes focus only from
    // the keyboard, the window's activation or the program, never from a
    // click, so whoever presses Enter then sees what it acts on.
    if (hasFocus()) {
        QPen pen = painter.pen();
        pen.setColor(QColor(0, 129, 255, 255));
        pen.setWidth(4);
        painter.setPen(pen);
    } else {
        // A hint of an edge in the text colour (bright text is white on
        // light palettes too, where it vanished).
        QColor outline = palette().color(QPalette::WindowText);
        outline.setAlpha(outlineAlpha);
        painter.setPen(outline);
    }
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), cornerRadius, cornerRadius, Qt::AbsoluteSize);

    // The palette may have changed since the last paint (theme switch).
    showTitleMuted(titleLabel, palette());
    QWidget::paintEvent(event);
}

void ControlCenterPluginSetWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!titleLabel)
        return;
    const QRect titleArea(0, 0, width(), titleLabel->height() + titleGap);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPoint at = event->position().toPoint();
#else
    const QPoint at = event->localPos().toPoint();
#endif
    if (titleArea.contains(at))
        openPage();
}

void ControlCenterPluginSetWidget::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (hasFocus() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && isEnabled())
        openPage();
}

bool ControlCenterPluginSetWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        // Never lower than its contents need, whatever the window around
        // it allows: a card squeezed below that draws the slider's focus
        // ring over its tick texts once the error line takes its room. In a
        // window too small the card is cut off at the bottom instead. The
        // width stays the host's to choose (a fixed width is kept).
        const int needed = mainLayout->totalMinimumSize().height();
        if (minimumHeight() != needed)
            setMinimumHeight(needed);
    }
    return handled;
}

void ControlCenterPluginSetWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ControlCenterPluginSetWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

namespace {
std::atomic<CardPageOpener> pageOpener{nullptr};
}

void ControlCenterPluginSetWidget::setPageOpener(CardPageOpener opener)
{
    pageOpener = opener;
}

void ControlCenterPluginSetWidget::openPage()
{
    if (const CardPageOpener opener = pageOpener)
        opener(QString(pageMapId));
    else
        qCWarning(lcCards).noquote() << "No page opener for the card frames, the page is not opened: " + pageMapId;
}
