// SPDX-License-Identifier: MIT
// The toolkit classes the settings kit builds its rows on: dialog, picture
// sequence, edit fields, arrow box, buttons, background group, list view.
#include "WArrowRectangle.h"
#include "WBackgroundGroup.h"
#include "WCommandLinkButton.h"
#include "WDialog.h"
#include "WFileChooserEdit.h"
#include "WIconButton.h"
#include "WImageButton.h"
#include "WLineEdit.h"
#include "WListView.h"
#include "WPasswordEdit.h"
#include "WPictureSequenceView.h"
#include "WSuggestButton.h"
#include "WWarningButton.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Wtk;

// Each slot is a Qt Test case for one Wtk widget. Data functions named with _data supply one row
// per run of the matching case.
class TestWtkExtensions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogButtonTypes_data();
    void dialogButtonTypes();
    void dialogClickClosesWithIndex_data();
    void dialogClickClosesWithIndex();
    void dialogExecReturnsClickedIndex();
    void dialogReturnActivatesDefault();
    void dialogRejectLeavesNoClickedButton();
    void dialogTextsAndIcon();

    void sequenceFromPattern_data();
    void sequenceFromPattern();
    void sequencePlaysAndStops();
    void sequenceSingleShotEnds();
    void sequenceEmptyDoesNotPlay();

    void lineEditAlert();
    void lineEditForwardsText();
    void passwordEditTogglesEcho();
    void fileChooserTakesChosenFile();

    void arrowRectanglePlacesTip_data();
    void arrowRectanglePlacesTip();
    void arrowRectangleContent();

    void imageButtonPictures();
    void imageButtonStripsUrl();
    void iconButtonPicturesFromStyleSheet();
    void buttonsEmitClicked_data();
    void buttonsEmitClicked();

    void backgroundGroupPanels();
    void listViewHomeEndSkipHiddenRows_data();
    void listViewHomeEndSkipHiddenRows();
    void listViewAnnouncesCurrentRow();

private:
    // writePicture fills an ARGB32 image of the given size with one colour and saves it in dir
    // under name. It returns the saved path, or an empty string when saving fails. QImage picks
    // the file format from the name's suffix.
    static QString writePicture(const QDir &dir, const QString &name, const QSize &size, const QColor &color);
};

QString TestWtkExtensions::writePicture(const QDir &dir, const QString &name, const QSize &size,
                                        const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    if (!image.save(path))
        return QString();
    return path;
}

// The type column is what addButton receives, and storedType is what buttonType reports back.
// Values 0 to 2 each get their own class. Out-of-range values such as 7 or -1 are stored as 0 and
// built as a plain QPushButton.
void TestWtkExtensions::dialogButtonTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<QString>("className");
    QTest::newRow("normal") << 0 << 0 << "QPushButton";
    QTest::newRow("warning") << 1 << 1 << "Wtk::WWarningButton";
    QTest::newRow("recommended") << 2 << 2 << "Wtk::WSuggestButton";
    QTest::newRow("unknown type falls back to normal") << 7 << 0 << "QPushButton";
    QTest::newRow("negative type falls back to normal") << -1 << 0 << "QPushButton";
}

void TestWtkExtensions::dialogButtonTypes()
{
    QFETCH(int, type);
    QFETCH(int, storedType);
    QFETCH(QString, className);
    WDialog dialog;
    // addButton returns the new button's index, counting from 0 in the order buttons are added. A
    // call with only a text uses the defaults: not default, normal type.
    const int first = dialog.addButton(QStringLiteral("first"));
    const int index = dialog.addButton(QStringLiteral("tested"), false, type);
    QCOMPARE(first, 0);
    QCOMPARE(index, 1);
    QCOMPARE(dialog.buttonCount(), 2);
    QCOMPARE(dialog.buttonType(index), storedType);
    QVERIFY(dialog.button(index));
    QCOMPARE(QString::fromLatin1(dialog.button(index)->metaObject()->className()), className);
    QCOMPARE(dialog.button(index)->text(), QStringLiteral("tested"));
    // Out-of-range indexes give a null button and a buttonType of -1.
    QVERIFY(!dialog.button(2));
    QVERIFY(!dialog.button(-1));
    QCOMPARE(dialog.buttonType(2), -1);
}

void TestWtkExtensions::dialogClickClosesWithIndex_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("first button") << 0;
    QTest::newRow("second button") << 1;
    QTest::newRow("third button") << 2;
}

void TestWtkExtensions::dialogClickClosesWithIndex()
{
    QFETCH(int, clicked);
    WDialog dialog;
    dialog.addButton(QStringLiteral("a"), true, WDialog::ButtonRecommend);
    dialog.addButton(QStringLiteral("b"));
    dialog.addButton(QStringLiteral("c"), false, WDialog::ButtonWarning);
    QSignalSpy clicks(&dialog, &WDialog::buttonClicked);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Waiting for the window to be exposed makes sure the real mouse events below reach a mapped
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(dialog.button(clicked), Qt::LeftButton);

    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), clicked);
    // buttonClicked carries the index and the button's text. finished carries the same index as
    // the dialog result, so the index doubles as the return code.
    QCOMPARE(clicks.at(0).at(1).toString(), dialog.button(clicked)->text());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), clicked);
    QCOMPARE(dialog.clickedButtonIndex(), clicked);
    QVERIFY(!dialog.isVisible());
}

void TestWtkExtensions::dialogExecReturnsClickedIndex()
{
    WDialog dialog;
    dialog.addButton(QStringLiteral("Restore"), true, WDialog::ButtonRecommend);
    dialog.addButton(QStringLiteral("Save"));
    // The lambda runs inside exec()'s event loop, while the dialog is modal and shown. click()
    // emits without any mouse event, and exec() returns the clicked index, 1.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.isVisible());
        dialog.button(1)->click();
    });
    QCOMPARE(dialog.exec(), 1);
}

void TestWtkExtensions::dialogReturnActivatesDefault()
{
    WDialog dialog;
    dialog.addButton(QStringLiteral("a"));
    dialog.addButton(QStringLiteral("b"), true);
    dialog.addButton(QStringLiteral("c"));
    QSignalSpy clicks(&dialog, &WDialog::buttonClicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Return activates the button added as default, which is index 1. It does not activate the
    // first button added.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    QCOMPARE(dialog.result(), 1);
}

void TestWtkExtensions::dialogRejectLeavesNoClickedButton()
{
    WDialog dialog;
    dialog.addButton(QStringLiteral("a"));
    dialog.show();
    dialog.button(0)->click();
    QCOMPARE(dialog.clickedButtonIndex(), 0);
    // Shown again and closed without a button: the earlier click is forgotten.
    dialog.show();
    QSignalSpy clicks(&dialog, &WDialog::buttonClicked);
    // Escape rejects the dialog. The spy was attached after the earlier click, so it counts only
    // this showing. Rejecting emits no buttonClicked, and it clears the index recorded by the
    // earlier click back to -1.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.clickedButtonIndex(), -1);
    QCOMPARE(clicks.count(), 0);
}

void TestWtkExtensions::dialogTextsAndIcon()
{
    WDialog dialog(QStringLiteral("Title"), QStringLiteral("Message"));
    QCOMPARE(dialog.title(), QStringLiteral("Title"));
    QCOMPARE(dialog.message(), QStringLiteral("Message"));
    // The icon and message labels are found by their object names. The icon label stays hidden
    // until an icon is set, and the message label hides when the message is empty.
    auto *iconLabel = dialog.findChild<QLabel *>(QStringLiteral("WDialogIcon"));
    QVERIFY(iconLabel);
    QVERIFY(iconLabel->isHidden());
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    dialog.setIcon(QIcon(pixmap));
    QVERIFY(!dialog.icon().isNull());
    QVERIFY(!iconLabel->isHidden());
    dialog.setMessage(QString());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("WDialogMessage"))->isHidden());
}

void TestWtkExtensions::sequenceFromPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<QStringList>("expected");
    // Each number from first up to, but not including, end is padded with zeros to fieldWidth and
    // put into %1. For example, 8 to 11 with width 2 gives 08, 09, 10. Width 0 adds no padding, so
    // 9 and 10 give p9 and p10. When first is not below end, the list is empty.
    QTest::newRow("three digits") << "f_%1.png" << 0 << 3 << 3
                                  << QStringList{"f_000.png", "f_001.png", "f_002.png"};
    QTest::newRow("crossing a power of ten") << "%1" << 8 << 11 << 2 << QStringList{"08", "09", "10"};
    QTest::newRow("no field width") << "p%1" << 9 << 11 << 0 << QStringList{"p9", "p10"};
    QTest::newRow("empty range") << "p%1" << 5 << 5 << 3 << QStringList();
    QTest::newRow("reversed range") << "p%1" << 5 << 2 << 3 << QStringList();
}

void TestWtkExtensions::sequenceFromPattern()
{
    QFETCH(QString, pattern);
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(int, fieldWidth);
    QFETCH(QStringList, expected);
    WPictureSequenceView view;
    // Besides filling the sequence, the last argument turns autoScale on, which is checked after
    // the sequence.
    view.setPictureSequence(pattern, qMakePair(first, end), fieldWidth, true);
    QCOMPARE(view.pictureSequence(), expected);
    QCOMPARE(view.frameCount(), expected.size());
    QCOMPARE(view.currentFrame(), 0);
    QVERIFY(view.autoScale());
}

void TestWtkExtensions::sequencePlaysAndStops()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << writePicture(QDir(dir.path()), QStringLiteral("%1.png").arg(i), QSize(10, 10), Qt::blue);
    WPictureSequenceView view;
    view.setPictureSequence(paths);
    // The size hint follows the pictures' own size, here 10 x 10.
    QCOMPARE(view.sizeHint(), QSize(10, 10));
    // The QTRY checks below poll only until their default timeout. The speed set here must
    // therefore let frames advance well within that time.
    view.setSpeed(1);
    view.play();
    QVERIFY(view.isPlaying());
    QTRY_VERIFY(view.currentFrame() != 0);
    // A looping view keeps going past its last picture.
    int highest = 0;
    // Each poll records the highest frame seen so far. The check passes only after frame 2 has
    // been seen and the view has come back to frame 0, which shows that playback wraps around.
    QTRY_VERIFY((highest = qMax(highest, view.currentFrame())) == 2 && view.currentFrame() == 0);
    view.pause();
    QVERIFY(!view.isPlaying());
    view.play();
    QTRY_VERIFY(view.currentFrame() != 0);
    // Unlike pause, which is followed by a resume here, stop ends playback and rewinds to frame 0.
    view.stop();
    QVERIFY(!view.isPlaying());
    QCOMPARE(view.currentFrame(), 0);
}

void TestWtkExtensions::sequenceSingleShotEnds()
{
    WPictureSequenceView view;
    // The names are not files on disk; playback steps through list entries whether or not they can
    // be read. In single-shot mode the view halts on the last index, 2, and emits playEnd once.
    view.setPictureSequence(QStringList{"a", "b", "c"});
    view.setSingleShot(true);
    view.setSpeed(1);
    QSignalSpy ended(&view, &WPictureSequenceView::playEnd);
    view.play();
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(view.currentFrame(), 2);
    QVERIFY(!view.isPlaying());
}

void TestWtkExtensions::sequenceEmptyDoesNotPlay()
{
    WPictureSequenceView view;
    // With no pictures at all, play() does not start playback.
    view.play();
    QVERIFY(!view.isPlaying());
    view.setPictureSequence(QStringList{"missing-file.png"});
    view.play();
    QVERIFY(view.isPlaying());
    // A picture that cannot be read paints nothing and does not stop the view.
    view.resize(20, 20);
    QVERIFY(!view.grab().isNull());
    view.stop();
}

void TestWtkExtensions::lineEditAlert()
{
    WLineEdit edit;
    QSignalSpy alerts(&edit, &WLineEdit::alertChanged);
    QVERIFY(!edit.isAlert());
    // alertChanged fires only on a real change of the alert state. Setting false while already
    // false emits nothing, and setting true twice emits once.
    edit.setAlert(false);
    QCOMPARE(alerts.count(), 0);
    edit.setAlert(true);
    edit.setAlert(true);
    QCOMPARE(alerts.count(), 1);
    QVERIFY(edit.isAlert());
    // The alert look differs from the normal look.
    edit.resize(120, 36);
    const QImage alerted = edit.grab().toImage();
    edit.setAlert(false);
    QCOMPARE(alerts.count(), 2);
    QCOMPARE(alerts.at(1).at(0).toBool(), false);
    // The two grabs compare painted pixels, so the alert state must change how the edit is drawn.
    QVERIFY(edit.grab().toImage() != alerted);
}

void TestWtkExtensions::lineEditForwardsText()
{
    WLineEdit edit;
    QSignalSpy changes(&edit, &WLineEdit::textChanged);
    QSignalSpy edits(&edit, &WLineEdit::textEdited);
    // A text set from code emits textChanged but not textEdited. A typed key, as below, emits
    // both.
    edit.setText(QStringLiteral("abc"));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("abc"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edits.count(), 0);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Focus given to the wrapper passes on to the inner QLineEdit, so the key click lands in the
    // field.
    edit.setFocus();
    QVERIFY(edit.lineEdit()->hasFocus());
    QTest::keyClick(edit.lineEdit(), Qt::Key_D);
    QCOMPARE(edit.text(), QStringLiteral("abcd"));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(changes.last().at(0).toString(), QStringLiteral("abcd"));
}

void TestWtkExtensions::passwordEditTogglesEcho()
{
    WPasswordEdit edit;
    QSignalSpy toggles(&edit, &WPasswordEdit::textVisibleChanged);
    QCOMPARE(edit.lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(!edit.isTextVisible());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The echo button's icon is captured while the text is hidden. After the toggle the icon must
    // look different.
    const QImage hiddenIcon = edit.echoButton()->icon().pixmap(16).toImage();
    QTest::mouseClick(edit.echoButton(), Qt::LeftButton);
    QVERIFY(edit.isTextVisible());
    QCOMPARE(edit.lineEdit()->echoMode(), QLineEdit::Normal);
    QVERIFY(edit.echoButton()->icon().pixmap(16).toImage() != hiddenIcon);
    QTest::mouseClick(edit.echoButton(), Qt::LeftButton);
    QVERIFY(!edit.isTextVisible());
    // Two clicks on the echo button give two textVisibleChanged signals, one per toggle.
    QCOMPARE(toggles.count(), 2);
    edit.setEchoButtonVisible(false);
    QVERIFY(!edit.isEchoButtonVisible());
}

void TestWtkExtensions::fileChooserTakesChosenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writePicture(QDir(dir.path()), QStringLiteral("chosen.png"), QSize(2, 2), Qt::red);
    WFileChooserEdit edit;
    // The file dialog opens in the temporary folder that holds the picture.
    edit.setDirectory(dir.path());
    QSignalSpy opened(&edit, &WFileChooserEdit::dialogOpened);
    QSignalSpy chosen(&edit, &WFileChooserEdit::fileChoosed);
    QSignalSpy closed(&edit, &WFileChooserEdit::dialogClosed);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::mouseClick(edit.chooseButton(), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    // A QPointer turns null once the dialog object is deleted. It is checked at the end to see the
    // dialog freed after it closes.
    QPointer<QFileDialog> dialog = edit.dialog();
    QVERIFY(dialog);
    // A second request while the dialog is open raises the same dialog.
    edit.showFileDialog();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(edit.dialog(), dialog.data());

    dialog->selectFile(path);
    // accept is called through QDialog, where it is public. Because it is virtual, the file
    // dialog's own accept still runs. That makes the edit take the selected file and emit
    // fileChoosed and dialogClosed.
    static_cast<QDialog *>(dialog.data())->accept();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), path);
    QCOMPARE(edit.text(), path);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), int(QDialog::Accepted));
    // Deletion is waited for with QTRY, since it may happen on a later pass of the event loop
    // rather than inside accept.
    QTRY_VERIFY(!dialog);
    QVERIFY(!edit.dialog());
}

void TestWtkExtensions::arrowRectanglePlacesTip_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPoint>("expectedTopLeft");
    // Content 100 x 40, margin 2, arrow height 8: the box is 104 x 52 with
    // the arrow on a long side and 112 x 44 with it on a short side.
    QTest::newRow("arrow on top: box below the point") << int(WArrowRectangle::ArrowTop) << QPoint(300 - 52, 200);
    QTest::newRow("arrow at the bottom: box above") << int(WArrowRectangle::ArrowBottom) << QPoint(300 - 52, 200 - 52);
    QTest::newRow("arrow on the left: box to the right") << int(WArrowRectangle::ArrowLeft) << QPoint(300, 200 - 22);
    QTest::newRow("arrow on the right: box to the left") << int(WArrowRectangle::ArrowRight) << QPoint(300 - 112, 200 - 22);
}

void TestWtkExtensions::arrowRectanglePlacesTip()
{
    QFETCH(int, direction);
    QFETCH(QPoint, expectedTopLeft);
    WArrowRectangle box{WArrowRectangle::ArrowDirection(direction)};
    auto *content = new QWidget;
    content->resize(100, 40);
    box.setContent(content);
    box.show(300, 200);
    QVERIFY(box.isVisible());
    QVERIFY(box.isWindow());
    QCOMPARE(box.pos(), expectedTopLeft);
    const bool vertical = direction == WArrowRectangle::ArrowTop || direction == WArrowRectangle::ArrowBottom;
    // The box is the content plus a margin of 2 on each side, plus the arrow height on the arrow's
    // side. With the arrow on top: 100 + 4 = 104 wide and 40 + 4 + 8 = 52 high.
    QCOMPARE(box.size(), vertical ? QSize(104, 52) : QSize(112, 44));
    const QPoint contentAt = content->pos();
    // The content sits 2 in from each edge, and 2 + 8 = 10 on the side where the arrow is.
    QCOMPARE(contentAt, QPoint(direction == WArrowRectangle::ArrowLeft ? 10 : 2,
                               direction == WArrowRectangle::ArrowTop ? 10 : 2));
}

void TestWtkExtensions::arrowRectangleContent()
{
    WArrowRectangle box(WArrowRectangle::ArrowTop);
    QVERIFY(!box.getContent());
    // A QPointer tracks the first content, so its deletion after being replaced can be observed.
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    box.setContent(first);
    QCOMPARE(first->parentWidget(), &box);
    auto *second = new QLabel(QStringLiteral("second"));
    second->resize(50, 20);
    box.setContent(second);
    QCOMPARE(box.getContent(), second);
    // The replaced content is deleted, possibly through the event loop, which is why the check
    // waits with QTRY.
    QTRY_VERIFY(!first);
    box.resizeWithContent();
    // resizeWithContent applies the same rule to a 50 x 20 label: 50 + 4 = 54 wide and 20 + 4 + 8
    // = 32 high.
    QCOMPARE(box.size(), QSize(54, 32));
    // The box never takes the focus from the widget it points at.
    QVERIFY(box.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(box.focusPolicy(), Qt::NoFocus);
}

void TestWtkExtensions::imageButtonPictures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const QString normal = writePicture(folder, "n.png", QSize(12, 12), Qt::red);
    const QString press = writePicture(folder, "p.png", QSize(12, 12), Qt::green);
    WImageButton button;
    button.setNormalPic(normal);
    button.setPressPic(press);
    QCOMPARE(button.sizeHint(), QSize(12, 12));
    button.resize(12, 12);
    // Shown away from the pointer, which Qt 6 also hovers a new window with.
    QCursor::setPos(0, 0);
    button.move(100, 100);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QSignalSpy states(&button, &WImageButton::stateChanged);

    QCOMPARE(button.state(), WImageButton::Normal);
    QCOMPARE(button.currentPixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // A press switches the button to the Press state and paints the green press picture. The
    // release then gives exactly one click.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.state(), WImageButton::Press);
    QCOMPARE(button.currentPixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // After the release the button may be in the hover or the normal state, so the check only
    // requires that it has left Press.
    QVERIFY(button.state() != WImageButton::Press);
    // A state without a picture shows the normal one.
    button.setCheckable(true);
    button.setChecked(true);
    QCOMPARE(button.state(), WImageButton::Checked);
    QCOMPARE(button.currentPixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // The count is checked only as a lower bound, because a hover change may add signals on top of
    // press, release and checked.
    QVERIFY(states.count() >= 3);
}

void TestWtkExtensions::imageButtonStripsUrl()
{
    WImageButton button;
    // The url( ) wrapper and the surrounding spaces are stripped, while a plain name set through
    // the property system is kept as it is. Neither file exists, so the current pixmap is null.
    button.setHoverPic(QStringLiteral(" url(:/some/picture.svg) "));
    QCOMPARE(button.hoverPic(), QStringLiteral(":/some/picture.svg"));
    button.setProperty("normalPic", QStringLiteral("plain.png"));
    QCOMPARE(button.normalPic(), QStringLiteral("plain.png"));
    QVERIFY(button.currentPixmap().isNull());
}

void TestWtkExtensions::iconButtonPicturesFromStyleSheet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const QString normal = writePicture(folder, "n.png", QSize(16, 16), Qt::red);
    const QString hover = writePicture(folder, "h.png", QSize(16, 16), Qt::green);
    QWidget parent;
    auto *button = new WIconButton(&parent);
    button->setObjectName(QStringLiteral("Arrow"));
    // In Qt style sheets the namespace separator :: is written --. The pictures can be given with
    // url() or as a quoted string. The pressed picture points at a file that does not exist.
    parent.setStyleSheet(QStringLiteral("Wtk--WIconButton#Arrow { qproperty-normalPic: url(%1); "
                                        "qproperty-hoverPic: \"%2\"; qproperty-pressPic: url(%3/missing.png); }")
                             .arg(normal, hover, dir.path()));
    parent.ensurePolished();
    button->ensurePolished();
    QCOMPARE(button->normalPic(), normal);
    QCOMPARE(button->hoverPic(), hover);
    QVERIFY(!button->icon().isNull());
    // The normal picture fills QIcon::Normal and the hover picture fills QIcon::Active. The pixel
    // at (8, 8) is sampled from the middle of the 16 x 16 image.
    QCOMPARE(button->icon().pixmap(16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(button->icon().pixmap(16, QIcon::Active).toImage().pixelColor(8, 8), QColor(Qt::green));
    // The unreadable pressed picture leaves the pressed state to the normal one.
    QVERIFY(!button->icon().pixmap(16, QIcon::Selected).isNull());
}

void TestWtkExtensions::buttonsEmitClicked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("icon button") << "icon";
    QTest::newRow("command link") << "link";
    QTest::newRow("suggest button") << "suggest";
    QTest::newRow("warning button") << "warning";
}

void TestWtkExtensions::buttonsEmitClicked()
{
    QFETCH(QString, kind);
    // The unique_ptr owns the top-level button, so the button is deleted at the end of each data
    // row.
    std::unique_ptr<QAbstractButton> button;
    if (kind == "icon")
        button.reset(new WIconButton);
    else if (kind == "link")
        button.reset(new WCommandLinkButton(QStringLiteral("Edit")));
    else if (kind == "suggest")
        button.reset(new WSuggestButton(QStringLiteral("OK")));
    else
        button.reset(new WWarningButton(QStringLiteral("Delete")));
    button->resize(button->sizeHint());
    QVERIFY(!button->sizeHint().isEmpty());
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    QSignalSpy clicks(button.get(), &QAbstractButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // A press that ends outside the button is no click.
    QTest::mousePress(button.get(), Qt::LeftButton);
    // A release at (-5, -5) lies outside the button, and QAbstractButton emits no click when a
    // press ends there.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(clicks.count(), 1);
}

void TestWtkExtensions::backgroundGroupPanels()
{
    // Zero margins mean the row positions depend only on the row heights and the spacing.
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    WBackgroundGroup group(layout);
    QCOMPARE(group.layout(), layout);
    group.setItemSpacing(1);
    QCOMPARE(layout->spacing(), 1);
    QCOMPARE(group.itemSpacing(), 1);
    QList<QWidget *> rows;
    for (int i = 0; i < 3; ++i) {
        auto *row = new QWidget;
        row->setFixedHeight(30);
        layout->addWidget(row);
        rows << row;
    }
    // A height of 92 is three 30-pixel rows plus two 1-pixel gaps, so the rows fill the group
    // exactly.
    group.resize(200, 92);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QCOMPARE(group.itemRects().size(), 3);
    QCOMPARE(group.itemRects().at(1), rows.at(1)->geometry());
    // Panels are painted behind the rows; the one-pixel gap between two
    // rows keeps the window colour.
    QImage image = group.grab().toImage();
    // Row 0 covers y 0 to 29, so the gap is at y 30 and row 1 starts at y 31.
    const int gapY = rows.at(0)->geometry().bottom() + 1;
    QCOMPARE(rows.at(1)->geometry().top(), gapY + 1);
    // y = 15 falls inside row 0's panel, which must differ from the gap at y 30. The centre of row
    // 1 must match row 0, since both panels share one colour.
    QVERIFY(image.pixelColor(100, 15) != image.pixelColor(100, gapY));
    QCOMPARE(image.pixelColor(100, 15), image.pixelColor(100, rows.at(1)->geometry().center().y()));
    // With the widget background the panels take the group's own colour.
    QPalette palette = group.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    group.setPalette(palette);
    group.setBackgroundRole(QPalette::Base);
    // Window is set to white so the panel colour cannot come from it. With the widget background
    // on, the panels take the Base colour (10, 20, 30) through the background role.
    group.setUseWidgetBackground(true);
    image = group.grab().toImage();
    QCOMPARE(image.pixelColor(100, 15), QColor(10, 20, 30));
    // A hidden row gets no panel.
    rows.at(1)->hide();
    // Hiding a row drops its rectangle, leaving two of three.
    QCOMPARE(group.itemRects().size(), 2);
}

void TestWtkExtensions::listViewHomeEndSkipHiddenRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedRow");
    // Row 0 is hidden and row 3 is disabled. Starting from row 2, Home goes to row 1, the first
    // visible row. End stays on row 2, the last enabled row.
    QTest::newRow("Home skips hidden first row") << int(Qt::Key_Home) << 1;
    QTest::newRow("End skips disabled last row") << int(Qt::Key_End) << 2;
}

void TestWtkExtensions::listViewHomeEndSkipHiddenRows()
{
    QFETCH(int, key);
    QFETCH(int, expectedRow);
    QStandardItemModel model;
    for (int i = 0; i < 4; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
    model.item(3)->setEnabled(false);
    WListView view;
    view.setModel(&model);
    view.setRowHidden(0, true);
    // count reports every model row, including hidden ones.
    QCOMPARE(view.count(), 4);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(2, 0));
    QTest::keyClick(&view, Qt::Key(key));
    QCOMPARE(view.currentIndex().row(), expectedRow);
}

void TestWtkExtensions::listViewAnnouncesCurrentRow()
{
    QStandardItemModel model;
    for (int i = 0; i < 3; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
    WListView view;
    // Without a model, count is 0.
    QCOMPARE(view.count(), 0);
    view.setModel(&model);
    QSignalSpy changes(&view, &WListView::currentIndexChanged);
    view.setCurrentIndex(model.index(1, 0));
    // Setting the same current index a second time emits nothing, so the spy sees one change, to
    // row 1.
    view.setCurrentIndex(model.index(1, 0));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
}

QTEST_MAIN(TestWtkExtensions)
#include "tst_wtkextensions.moc"
