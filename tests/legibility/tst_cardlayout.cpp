// SPDX-License-Identifier: MIT
// The cards' layout and pictures at any size: tick texts apart at 150 % and
// with a 16 pt font, a slider row's title apart from its value, microphone
// pictures on the microphone card, icons drawn at the device pixel ratio.
// CTest runs this at device pixel ratios 1, 1.5 and 2 (QT_SCALE_FACTOR).

#include "CardFixture.h"
#include "ControlCenterPluginSetWidget.h"
#include "LUMSlider.h"
#include "NormalLabel.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"
#include "WSliderTickLabels.h"
#include "WStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

using lum::widgets::TitledSliderItem;

namespace {
// A frame in a host container; at its own preferred width unless width is set.
std::unique_ptr<QWidget> hostedCard(const QString &type, int width = 0)
{
    // The container is the top-level window and owns the layout and the frame through Qt
    // parenting, so dropping the returned pointer deletes the whole card.
    auto container = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(container.get());
    auto *frame = new ControlCenterPluginSetWidget;
    // The card gets its type and a settings path built from it; for "volume" the path is
    // "/controlCenter/ModulePageMapping/volume".
    frame->actionInit(type, QStringLiteral("/controlCenter/ModulePageMapping/") + type);
    // A width of 0, the default, leaves the frame at the width its own layout asks for; any
    // positive width pins the frame to exactly that many pixels.
    if (width > 0)
        frame->setFixedWidth(width);
    layout->addWidget(frame);
    container->show();
    container->adjustSize();
    // Sizing once more after the pending events have run lets the container take up size hints
    // those events changed; sizing only before them could leave it at its first guess.
    QCoreApplication::processEvents();
    container->adjustSize();
    return container;
}

// Between a slider row's title and its value at least.
const int minimumGap = 8;

// With this state tickTextsApart expects the speaker's tick row to end at "150", and the value
// label is not empty for sliderTitleApartFromValue.
void useBoostedSpeaker()
{
    CardFixture::useState(QJsonObject{
            {QStringLiteral("speaker"), QJsonObject{{QStringLiteral("max"), 1.5}, {QStringLiteral("volume"), 0.6}}}});
}

// A picture of an icon laid over the background seen in drawn's corner.
QImage over(const QImage &icon, const QImage &drawn)
{
    // The result has the icon's size and is filled with drawn's top-left pixel, so the icon's
    // transparent parts show the background the button painted and the result can be compared
    // pixel for pixel with drawn.
    QImage result(icon.size(), QImage::Format_ARGB32);
    result.fill(drawn.pixel(0, 0));
    QPainter painter(&result);
    painter.drawImage(0, 0, icon);
    return result;
}

// Pixels whose grey level differs clearly between two pictures of one size,
// the second moved by at most a pixel each way to match best.
int differingPixels(const QImage &first, const QImage &second)
{
    // Starts at the whole pixel count, which no count can reach because only inner pixels are
    // counted.
    int best = first.width() * first.height();
    // Nine offsets from -1 to 1 on each axis; the smallest count is kept, so a picture placed one
    // pixel off is not counted as different.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int count = 0;
            // The one-pixel border is skipped so x + dx and y + dy stay inside second; for 48 x 48
            // pictures x runs 1..46 and x + dx runs 0..47.
            for (int y = 1; y < first.height() - 1; ++y) {
                for (int x = 1; x < first.width() - 1; ++x) {
                    // Grey levels run 0..255; a difference of more than 40 counts, so slight
                    // smoothing differences do not.
                    if (qAbs(qGray(first.pixel(x, y)) - qGray(second.pixel(x + dx, y + dy))) > 40)
                        ++count;
                }
            }
            best = qMin(best, count);
        }
    }
    return best;
}
} // namespace

// Each test builds its own hosted cards; init and cleanup keep the application font the same from
// row to row, because some rows set a 16 pt font for the whole application.
class tst_CardLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tickTextsApart_data();
    void tickTextsApart();
    void sliderTitleApartFromValue_data();
    void sliderTitleApartFromValue();
    void microphoneCardShowsMicrophones();
    void iconsAtDevicePixelRatio();
    void errorLineKeepsTicksClear_data();
    void errorLineKeepsTicksClear();

private:
    // The application font as it was when the test row began; cleanup puts it back, and rows
    // without a point size compare against it.
    QFont defaultFont;
};

void tst_CardLayout::init()
{
    defaultFont = QApplication::font();
}

void tst_CardLayout::cleanup()
{
    QApplication::setFont(defaultFont);
}

// Four rows: the default font and a 16 pt font, each at the card's preferred width and at 360 px.
void tst_CardLayout::tickTextsApart_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("width");
    for (int pointSize : {0, 16}) {
        for (int width : {0, 360}) {
            QTest::addRow("%s font, %s", pointSize ? "16 pt" : "default",
                          width ? "360 px wide" : "preferred width")
                    << pointSize << width;
        }
    }
}

void tst_CardLayout::tickTextsApart()
{
    QFETCH(int, pointSize);
    QFETCH(int, width);
    // A point size of 0 keeps the default font.
    if (pointSize) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    useBoostedSpeaker();
    const auto host = hostedCard(QStringLiteral("volume"), width);
    Wtk::WSliderTickLabels *ticks = nullptr;
    // If several tick rows are visible, the last one found is checked; hidden rows are never used.
    for (auto *row : host->findChildren<Wtk::WSliderTickLabels *>()) {
        if (row->isVisible())
            ticks = row;
    }
    QVERIFY(ticks);
    // The " " entry is a blank tick; the loop below skips it.
    QCOMPARE(ticks->labels(), QStringList({"0", " ", "100", "150"}));
    // The tick row must follow the application font, so a 16 pt row really draws 16 pt text.
    QCOMPARE(ticks->font().pointSize(), pointSize ? pointSize : defaultFont.pointSize());

    // Each label's place in the row comes from the style; its ink is the font's bounding box of
    // the text moved to that place's left edge, with the vertical position ignored because only
    // horizontal spacing is checked.
    const QVector<QRect> rects = Wtk::WStyle::tickmarkLabelRects(ticks->rect(), ticks->labels(), ticks->fontMetrics());
    QRect previous;
    for (int i = 0; i < rects.size(); ++i) {
        // A blank label has no ink, so it is neither checked nor taken as the text before the next
        // one.
        if (ticks->labels().at(i).trimmed().isEmpty())
            continue;
        const QRect ink = ticks->fontMetrics().boundingRect(ticks->labels().at(i)).translated(rects.at(i).left(), 0);
        // Only the horizontal extent is checked: a one-pixel-high strip across the label's place
        // must lie inside the row.
        QVERIFY2(ticks->rect().contains(QRect(rects.at(i).left(), 0, rects.at(i).width(), 1)),
                 qPrintable(QStringLiteral("\"%1\" leaves the row").arg(ticks->labels().at(i))));
        if (!previous.isNull()) {
            // The free columns between the two inks; with previous.right() at 20 and ink.left() at
            // 26 the gap is 5, which must be at least the font's average character width.
            const int gap = ink.left() - previous.right() - 1;
            QVERIFY2(gap >= ticks->fontMetrics().averageCharWidth(),
                     qPrintable(QStringLiteral("\"%1\" is %2 px from the text before it (row %3 px wide)")
                                        .arg(ticks->labels().at(i))
                                        .arg(gap)
                                        .arg(ticks->width())));
        }
        // Since blank labels skip this, "100" is measured from "0" across the blank tick.
        previous = ink;
    }
}

// Six rows: the three card types, each with the default and a 16 pt font.
void tst_CardLayout::sliderTitleApartFromValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("pointSize");
    for (const char *type : {"volume", "inputvolume", "brightness"}) {
        for (int pointSize : {0, 16})
            QTest::addRow("%s, %s font", type, pointSize ? "16 pt" : "default") << QString::fromLatin1(type) << pointSize;
    }
}

void tst_CardLayout::sliderTitleApartFromValue()
{
    QFETCH(QString, type);
    QFETCH(int, pointSize);
    if (pointSize) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    useBoostedSpeaker();
    // The card keeps its own preferred width here, so the row has only the room its layout asks
    // for.
    const auto host = hostedCard(type);
    auto *row = host->findChild<TitledSliderItem *>();
    QVERIFY(row);
    const QLabel *title = row->titleLabel();
    const QLabel *value = row->valueLabel();
    QVERIFY(!value->text().isEmpty());
    // The title's ink starts at the label's left edge, mapped into the row, and spans its text
    // advance.
    const QRect titleInk(title->mapTo(row, QPoint(0, 0)), QSize(title->fontMetrics().horizontalAdvance(title->text()), title->height()));
    const QRect valueArea(value->mapTo(row, QPoint(0, 0)), value->size());
    // Where the value's text begins; for a right-aligned value whose area ends at column 299 with
    // a 40 px advance it is 260, otherwise the label's left edge.
    const int valueInkLeft = (value->alignment() & Qt::AlignRight)
            ? valueArea.right() + 1 - value->fontMetrics().horizontalAdvance(value->text())
            : valueArea.left();
    // Both labels must be wide enough for their whole text, or the ink worked out from the advance
    // would reach past what is shown.
    QVERIFY2(value->width() >= value->fontMetrics().horizontalAdvance(value->text()), "the value is cut");
    QVERIFY2(title->width() >= title->fontMetrics().horizontalAdvance(title->text()), "the title is cut");
    // Counted like the tick gap: the free columns between the title's last and the value's first,
    // at least minimumGap.
    const int gap = valueInkLeft - titleInk.right() - 1;
    QVERIFY2(gap >= minimumGap, qPrintable(QStringLiteral("%1 px apart").arg(gap)));
}

// Pictures are compared through CardFixture::picture, so two icons match when they draw the same
// image.
void tst_CardLayout::microphoneCardShowsMicrophones()
{
    const auto speaker = hostedCard(QStringLiteral("volume"));
    const auto microphone = hostedCard(QStringLiteral("inputvolume"));
    auto *speakerSlider = speaker->findChild<lum::widgets::LUMSlider *>();
    auto *microphoneSlider = microphone->findChild<lum::widgets::LUMSlider *>();
    QVERIFY(speakerSlider && microphoneSlider);

    // The microphone slider's side icons must be the microphone's low and high pictures.
    QCOMPARE(CardFixture::picture(microphoneSlider->leftIcon()), CardFixture::picture(VolumeIcons::lowIcon(VolumeIcons::Microphone)));
    QCOMPARE(CardFixture::picture(microphoneSlider->rightIcon()), CardFixture::picture(VolumeIcons::highIcon(VolumeIcons::Microphone)));
    // They must also differ from the speaker slider's icons, so the speaker pictures are not
    // reused.
    QVERIFY(CardFixture::picture(microphoneSlider->leftIcon()) != CardFixture::picture(speakerSlider->leftIcon()));
    QVERIFY(CardFixture::picture(microphoneSlider->rightIcon()) != CardFixture::picture(speakerSlider->rightIcon()));

    // The three microphone pictures differ from each other and from the
    // speaker's, and none is empty.
    const QList<QImage> pictures{
            CardFixture::picture(VolumeIcons::lowIcon(VolumeIcons::Microphone)),
            CardFixture::picture(VolumeIcons::highIcon(VolumeIcons::Microphone)),
            CardFixture::picture(VolumeIcons::mutedIcon(VolumeIcons::Microphone)),
            CardFixture::picture(VolumeIcons::lowIcon()),
            CardFixture::picture(VolumeIcons::highIcon()),
            CardFixture::picture(VolumeIcons::mutedIcon())};
    // Each of the six pictures is compared with a fully transparent image of its size and format
    // and with every later picture, 15 pairs in all.
    for (int i = 0; i < pictures.size(); ++i) {
        QImage blank(pictures.at(i).size(), pictures.at(i).format());
        blank.fill(Qt::transparent);
        QVERIFY2(pictures.at(i) != blank, qPrintable(QString::number(i)));
        for (int j = i + 1; j < pictures.size(); ++j)
            QVERIFY2(pictures.at(i) != pictures.at(j), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    }

    // Muting the microphone card shows the muted microphone.
    CardFixture::useState(QJsonObject{{QStringLiteral("microphone"), QJsonObject{{QStringLiteral("mute"), true}}}});
    // The card is built after the muted state is set; its left icon must be the muted microphone.
    const auto muted = hostedCard(QStringLiteral("inputvolume"));
    QCOMPARE(CardFixture::picture(muted->findChild<lum::widgets::LUMSlider *>()->leftIcon()),
             CardFixture::picture(VolumeIcons::mutedIcon(VolumeIcons::Microphone)));
}

void tst_CardLayout::iconsAtDevicePixelRatio()
{
    useBoostedSpeaker();
    const auto speaker = hostedCard(QStringLiteral("volume"));
    const auto brightness = hostedCard(QStringLiteral("brightness"));
    QWindow *window = speaker->windowHandle();
    QVERIFY(window);
    // The ratio comes from the card's own window and must equal the application's, so both
    // describe the same run.
    const qreal ratio = window->devicePixelRatio();
    QCOMPARE(ratio, qApp->devicePixelRatio());
    const int side = 24;
    // The pixel side expected for a 24 px icon: 24 at ratio 1, 36 at 1.5, 48 at 2.
    const int expected = qRound(side * ratio);

    // The toolkit style's pixmaps come at the device pixel ratio: twice the
    // pixels each way at ratio 2.
    for (quint32 kind : {Wtk::WStyle::SP_VolumeLowElement, Wtk::WStyle::SP_VolumeHighElement,
                         Wtk::WStyle::SP_VolumeMutedElement, Wtk::WStyle::SP_MicrophoneLowElement,
                         Wtk::WStyle::SP_MicrophoneHighElement, Wtk::WStyle::SP_MicrophoneMutedElement}) {
        // Each pixmap is asked for with the speaker card as its widget and must be expected pixels
        // square and carry the ratio.
        const QPixmap pixmap = Wtk::WStyle::toolkitStyle()->standardPixmap(QStyle::StandardPixmap(kind), nullptr,
                                                                           speaker.get());
        QVERIFY2(pixmap.size() == QSize(expected, expected),
                 qPrintable(QStringLiteral("pixmap %1: %2 x %3").arg(kind).arg(pixmap.width()).arg(pixmap.height())));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
    }

    // What the slider's icon buttons draw matches the icon drawn at the full
    // device size, not the 1x picture blown up.
    const struct {
        // Names the button in the failure message.
        const char *name;
        // The card whose slider owns the button.
        QWidget *host;
        // True for the left icon button, false for the right one.
        bool left;
    } buttons[] = {
        {"speaker low", speaker.get(), true},
        {"speaker high", speaker.get(), false},
        {"brightness low (SVG)", brightness.get(), true},
        {"brightness high (SVG)", brightness.get(), false},
    };
    for (const auto &entry : buttons) {
        auto *slider = entry.host->findChild<lum::widgets::LUMSlider *>();
        QVERIFY(slider);
        // The icon buttons are found by object name.
        QWidget *button = entry.host->findChild<QWidget *>(entry.left ? "WSliderLeftIcon" : "WSliderRightIcon");
        QVERIFY(button);
        const QIcon icon = entry.left ? slider->leftIcon() : slider->rightIcon();
        // The grab is in device pixels; converting to ARGB32 lets pixels be compared with the
        // pictures built below.
        const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The size is checked at every ratio; only at ratio 2 does the sharp-or-blown comparison
        // follow.
        QCOMPARE(drawn.size(), QSize(expected, expected));
        // Integer ratios: there a blown-up 1x picture differs clearly.
        if (ratio != 2.0)
            continue;
        // The icon asked directly for a pixmap at the full device size.
        const QImage sharp = icon.pixmap(QSize(expected, expected)).toImage().convertToFormat(QImage::Format_ARGB32);
        // The 24 px pixmap smoothly scaled up to the drawn size, 24 to 48 at ratio 2.
        const QImage blown = icon.pixmap(QSize(side, side)).toImage().scaled(drawn.size(), Qt::IgnoreAspectRatio,
                                                                             Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        // Both pictures are laid over the button's background first; the drawn button must be
        // closer to the sharp picture than to the blown-up one.
        const int offSharp = differingPixels(drawn, over(sharp, drawn));
        const int offBlown = differingPixels(drawn, over(blown, drawn));
        QVERIFY2(offSharp < offBlown,
                 qPrintable(QStringLiteral("%1: %2 pixels off the sharp picture, %3 off the blown-up one")
                                    .arg(entry.name).arg(offSharp).arg(offBlown)));
    }

    // The frame's title icon.
    const QList<QLabel *> labels = speaker->findChildren<QLabel *>();
    // The last label holding a pixmap is taken as the frame's title icon.
    QPixmap titleIcon;
    for (const QLabel *label : labels) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            titleIcon = label->pixmap(Qt::ReturnByValue);
    }
    QVERIFY(!titleIcon.isNull());
    QCOMPARE(titleIcon.devicePixelRatio(), ratio);
    // The title icon is 16 px wide in logical pixels: 32 at ratio 2, 24 at 1.5.
    QCOMPARE(titleIcon.width(), qRound(16 * ratio));
}

void tst_CardLayout::errorLineKeepsTicksClear_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("fixedWindow");
    QTest::addColumn<bool>("fixedWindow");
    // Four rows: the default and a 16 pt font, each in a window that grows and in one whose size
    // is fixed.
    for (int pointSize : {0, 16}) {
        for (bool fixedWindow : {false, true}) {
            QTest::addRow("%s font, %s", pointSize ? "16 pt" : "default",
                          fixedWindow ? "window of fixed size" : "window that grows")
                << pointSize << fixedWindow;
        }
    }
}

// A refusal shows the error line under the slider: in a window whose size
// was fixed before, as in one that grows, the focused slider's ring and the
// error line keep clear of the tick texts.
void tst_CardLayout::errorLineKeepsTicksClear()
{
    QFETCH(int, pointSize);
    QFETCH(bool, fixedWindow);
    if (pointSize) {
        // Built from defaultFont, the font saved in init.
        QFont font = defaultFont;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    // Besides the boosted speaker, the state asks for setSpkVolume to fail, so changing the volume
    // brings up the error line.
    CardFixture::useState(QJsonObject{
            {QStringLiteral("speaker"), QJsonObject{{QStringLiteral("max"), 1.5}, {QStringLiteral("volume"), 0.6}}},
            {QStringLiteral("fail"), QJsonObject{{QStringLiteral("setSpkVolume"), -1}}}});
    // The card is pinned to 360 px, so the error line has to fit in that width.
    const auto container = hostedCard(QStringLiteral("volume"), 360);
    if (fixedWindow) {
        // A host window that keeps its size whatever its contents ask for.
        container->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        // With no size constraint the layout no longer resizes the container to its hint; the
        // container then keeps its current size, so the error line must fit into the height the
        // card already had.
        container->setFixedSize(container->size());
    }
    // The first titled row's slider; its inner QSlider is the one that takes focus and keys.
    auto *slider = container->findChild<TitledSliderItem *>()->slider();
    QSlider *inner = slider->qtSlider();
    inner->setFocus();
    // One step right changes the volume, which the state makes fail, so the error line appears.
    QTest::keyClick(inner, Qt::Key_Right);
    QLabel *line = container->findChild<QLabel *>(QStringLiteral("CardErrorLine"));
    QVERIFY(line && line->isVisible());
    // Lets the layout react to the newly shown line before any geometry is measured.
    QCoreApplication::processEvents();

    // The ring is drawn on the slider's own rectangle.
    const QRect ring(inner->mapTo(container.get(), QPoint(0, 0)), inner->size());
    const QRect lineArea(line->mapTo(container.get(), QPoint(0, 0)), line->size());
    // Only visible tick rows are checked; ticksSeen makes sure at least one was.
    const auto rows = slider->findChildren<Wtk::WSliderTickLabels *>();
    bool ticksSeen = false;
    for (Wtk::WSliderTickLabels *row : rows) {
        if (!row->isVisible())
            continue;
        ticksSeen = true;
        const QRect ticks(row->mapTo(container.get(), QPoint(0, 0)), row->size());
        QVERIFY2(!ring.intersects(ticks), qPrintable(QStringLiteral("ring %1,%2 %3x%4 over ticks %5,%6 %7x%8")
                                                        .arg(ring.x()).arg(ring.y()).arg(ring.width())
                                                        .arg(ring.height()).arg(ticks.x()).arg(ticks.y())
                                                        .arg(ticks.width()).arg(ticks.height())));
        QVERIFY(!lineArea.intersects(ticks));
        // The tick row must not be squeezed below the height it asks for.
        QVERIFY(ticks.height() >= row->sizeHint().height());
    }
    QVERIFY(ticksSeen);
    // When CARD_LAYOUT_PICTURES names a folder, a picture of the card is saved there under the
    // row's data tag, such as "16 pt font, window of fixed size.png".
    if (qEnvironmentVariableIsSet("CARD_LAYOUT_PICTURES"))
        container->grab().save(QString::fromLocal8Bit(qgetenv("CARD_LAYOUT_PICTURES")) + QStringLiteral("/")
                               + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
}

QTEST_MAIN(tst_CardLayout)
#include "tst_cardlayout.moc"
