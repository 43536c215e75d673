// SPDX-License-Identifier: MIT
// Edit rows with their floating error tip, the password row and the
// file-chooser row.
#include "ErrorTip.h"
#include "FileChooseWidget.h"
#include "LineEditWidget.h"
#include "PasswdEditWidget.h"
#include "WFileChooserEdit.h"
#include "WImageButton.h"
#include "WLineEdit.h"
#include "WPasswordEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace lum::widgets;

// Tests LineEditWidget and its floating ErrorTip, the edit kinds it can be built as, the password
// row with its own show/hide button, and the file-chooser row.
class TestEditRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alertMessageFloatsBelowField();
    void typingHidesAlert();
    void emptyAlertMessageChangesNothing();
    void errorTipAppearsOnlyWithText_data();
    void errorTipAppearsOnlyWithText();
    void editKinds_data();
    void editKinds();
    void titleAndInnerEditSettings();
    void pressFocusesTheField();
    void passwordRowToggles_data();
    void passwordRowToggles();
    void passwordSwitchVisibility();
    void fileChooserRow();

private:
    // Sizes the window to 400×40, shows it and makes it active. A failing QVERIFY here returns
    // only from this helper, but the failure is still recorded for the running test.
    static void showActive(QWidget *window);
};

void TestEditRows::showActive(QWidget *window)
{
    window->resize(400, 40);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestEditRows::alertMessageFloatsBelowField()
{
    LineEditWidget row;
    row.setTitle(QStringLiteral("Name"));
    showActive(&row);
    // The tip exists before any message is shown, but it stays hidden until then.
    ErrorTip *tip = row.errorTip();
    QVERIFY(!tip->isVisible());
    row.showAlertMessage(QStringLiteral("The name is taken"));
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("The name is taken"));
    // The message also becomes the accessible description of the tip's inner label.
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("New_Account_errorTip"))->accessibleDescription(),
             QStringLiteral("The name is taken"));
    // The arrow's tip touches the field's bottom-left corner.
    Wtk::WLineEdit *edit = row.textEdit();
    // The anchor is the field's bottom-left pixel in global coordinates (height - 1 is the last
    // row). The tip's top must equal that y, and its left plus arrowPosition must equal that x.
    const QPoint anchor = edit->mapToGlobal(QPoint(0, edit->height() - 1));
    QCOMPARE(tip->geometry().top(), anchor.y());
    QCOMPARE(tip->geometry().left() + tip->arrowPosition(), anchor.x());
    // With ArrowTop, the arrow points up at the field and the tip hangs below it.
    QCOMPARE(tip->arrowDirection(), Wtk::WArrowRectangle::ArrowTop);
    // The field keeps the focus while the tip shows.
    QVERIFY(!tip->isActiveWindow());
}

void TestEditRows::typingHidesAlert()
{
    LineEditWidget row;
    showActive(&row);
    // setIsErr(true) also puts the inner edit into its alert state.
    row.setIsErr(true);
    QVERIFY(row.isErr());
    QVERIFY(row.textEdit()->isAlert());
    row.showAlertMessage(QStringLiteral("x"));
    QVERIFY(row.errorTip()->isVisible());

    row.textEdit()->setFocus();
    // A single typed key clears all three at once: the tip is hidden, isErr becomes false and the
    // alert state goes off, while the text becomes "a".
    QTest::keyClick(row.textEdit()->lineEdit(), Qt::Key_A);
    QCOMPARE(row.text(), QStringLiteral("a"));
    QVERIFY(!row.errorTip()->isVisible());
    QVERIFY(!row.isErr());
    QVERIFY(!row.textEdit()->isAlert());
}

void TestEditRows::emptyAlertMessageChangesNothing()
{
    LineEditWidget row;
    showActive(&row);
    row.showAlertMessage(QStringLiteral("first"));
    // After the tip is hidden by hand, an empty message must neither show it again nor replace the
    // earlier text "first".
    row.errorTip()->hide();
    row.showAlertMessage(QString());
    QVERIFY(!row.errorTip()->isVisible());
    QCOMPARE(row.errorTip()->text(), QStringLiteral("first"));
}

void TestEditRows::errorTipAppearsOnlyWithText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty tip stays hidden") << QString();
    QTest::newRow("a tip with text appears") << QStringLiteral("Too short");
}

void TestEditRows::errorTipAppearsOnlyWithText()
{
    QFETCH(QString, text);
    QWidget owner;
    // The tip's label has a fixed object name, the same accessible name, a fixed style sheet and
    // word wrap, and getContent returns that label.
    ErrorTip tip(&owner);
    auto *label = tip.findChild<QLabel *>(QStringLiteral("New_Account_errorTip"));
    QVERIFY(label);
    QCOMPARE(label->accessibleName(), QStringLiteral("New_Account_errorTip"));
    QCOMPARE(label->styleSheet(), QStringLiteral("padding: 5px 10px; color: #f9704f"));
    QVERIFY(label->wordWrap());
    QCOMPARE(tip.getContent(), label);
    tip.setText(text);
    QCOMPARE(tip.isEmpty(), text.isEmpty());
    // appearIfNotEmpty shows the tip only when it has text; when empty, the tip stays hidden.
    tip.appearIfNotEmpty();
    QCOMPARE(tip.isVisible(), !text.isEmpty());
    if (!text.isEmpty()) {
        // When shown, the tip is wider than its label; clear then empties the tip and hides it.
        QVERIFY(tip.width() > label->width());
        tip.clear();
        QVERIFY(tip.isEmpty());
        QVERIFY(!tip.isVisible());
    }
}

void TestEditRows::editKinds_data()
{
    // Kind 0 uses the constructor taking a QFrame pointer, while kinds 1 and 2 use the bool
    // constructor with false and true; only true makes the inner edit a WPasswordEdit with
    // Password echo.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("password");
    QTest::newRow("plain row") << 0 << false;
    QTest::newRow("row made without password mode") << 1 << false;
    QTest::newRow("row in password mode") << 2 << true;
}

void TestEditRows::editKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, password);
    std::unique_ptr<LineEditWidget> row;
    // The cast picks the constructor overload that takes a QFrame pointer.
    if (kind == 0)
        row.reset(new LineEditWidget(static_cast<QFrame *>(nullptr)));
    else
        row.reset(new LineEditWidget(kind == 2, nullptr));
    QCOMPARE(row->objectName(), QStringLiteral("LineEditWidget"));
    QCOMPARE(qobject_cast<Wtk::WPasswordEdit *>(row->textEdit()) != nullptr, password);
    QCOMPARE(row->textEdit()->lineEdit()->echoMode(), password ? QLineEdit::Password : QLineEdit::Normal);
    QCOMPARE(row->textEdit()->lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
    // Every edit kind gives the title label a fixed width of 110 and parents the error tip to the
    // row.
    QCOMPARE(row->titleLabel()->minimumWidth(), 110);
    QCOMPARE(row->titleLabel()->maximumWidth(), 110);
    QCOMPARE(row->errorTip()->parent(), row.get());
}

void TestEditRows::titleAndInnerEditSettings()
{
    LineEditWidget row;
    row.setTitle(QStringLiteral("Host name"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("Host name"));
    QVERIFY(row.titleLabel()->wordWrap());
    // setTitle sets the label text and also the accessible names of both the row and its inner
    // edit.
    QCOMPARE(row.accessibleName(), QStringLiteral("Host name"));
    QCOMPARE(row.textEdit()->accessibleName(), QStringLiteral("Host name"));
    row.setText(QStringLiteral("desk"));
    QCOMPARE(row.textEdit()->text(), QStringLiteral("desk"));
    row.setPlaceholderText(QStringLiteral("required"));
    QCOMPARE(row.textEdit()->lineEdit()->placeholderText(), QStringLiteral("required"));
    row.setReadOnly(true);
    QVERIFY(row.textEdit()->lineEdit()->isReadOnly());
    auto *extra = new QLabel(QStringLiteral("!"));
    // addRightWidget reparents the widget to the row, so the row deletes it.
    row.addRightWidget(extra);
    QCOMPARE(extra->parentWidget(), &row);
}

void TestEditRows::pressFocusesTheField()
{
    LineEditWidget row;
    row.setTitle(QStringLiteral("Name"));
    showActive(&row);
    // Focus starts on the row itself, not on the line edit.
    row.setFocus();
    QVERIFY(!row.textEdit()->lineEdit()->hasFocus());
    // A right-button press on the title does not move focus into the field; only the left-button
    // press that follows does.
    QTest::mousePress(&row, Qt::RightButton, {}, row.titleLabel()->geometry().center());
    QVERIFY(!row.textEdit()->lineEdit()->hasFocus());
    QTest::mousePress(&row, Qt::LeftButton, {}, row.titleLabel()->geometry().center());
    QVERIFY(row.textEdit()->lineEdit()->hasFocus());
}

void TestEditRows::passwordRowToggles_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("echo");
    QTest::addColumn<QString>("picture");
    // Each click flips the echo mode: an even number of clicks ends hidden with the "show"
    // pictures, and an odd number ends visible with the "hide" pictures, so the picture names what
    // the next click will do.
    QTest::newRow("new row: hidden, offers show") << 0 << int(QLineEdit::Password) << "show";
    QTest::newRow("one click: shown, offers hide") << 1 << int(QLineEdit::Normal) << "hide";
    QTest::newRow("two clicks: back to the start") << 2 << int(QLineEdit::Password) << "show";
    QTest::newRow("three clicks") << 3 << int(QLineEdit::Normal) << "hide";
}

void TestEditRows::passwordRowToggles()
{
    QFETCH(int, clicks);
    QFETCH(int, echo);
    QFETCH(QString, picture);
    PasswdEditWidget row;
    // The row's own button does the switching, not the field's eye.
    QVERIFY(!qobject_cast<Wtk::WPasswordEdit *>(row.textEdit()));
    showActive(&row);
    Wtk::WImageButton *button = row.switchButton();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(row.textEdit()->lineEdit()->echoMode()), echo);
    // The expected paths are built from the picture name with normal, hover and press endings; a
    // non-null currentPixmap means the current picture loaded.
    const QString base = QStringLiteral(":/widgets/themes/dark/icons/password_%1_").arg(picture);
    QCOMPARE(button->normalPic(), base + QStringLiteral("normal.svg"));
    QCOMPARE(button->hoverPic(), base + QStringLiteral("hover.svg"));
    QCOMPARE(button->pressPic(), base + QStringLiteral("press.svg"));
    QVERIFY(!button->currentPixmap().isNull());
}

void TestEditRows::passwordSwitchVisibility()
{
    PasswdEditWidget row;
    // isHidden is checked because the row is never shown, so isVisible would be false in both
    // states.
    row.setSwitchBtnVisible(false);
    QVERIFY(row.switchButton()->isHidden());
    row.setSwitchBtnVisible(true);
    QVERIFY(!row.switchButton()->isHidden());
    QCOMPARE(row.switchButton()->parentWidget(), &row);
}

void TestEditRows::fileChooserRow()
{
    FileChooseWidget row;
    QCOMPARE(row.objectName(), QStringLiteral("FileChooseWidget"));
    QCOMPARE(row.titleLabel()->minimumWidth(), 110);
    QCOMPARE(row.edit()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    row.setTitle(QStringLiteral("Certificate"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("Certificate"));
    QVERIFY(row.titleLabel()->wordWrap());
    QCOMPARE(row.accessibleName(), QStringLiteral("Certificate"));
    // setIsErr sets and clears the edit's alert state, following both the true and the false
    // value.
    row.setIsErr(true);
    QVERIFY(row.isErr());
    QVERIFY(row.edit()->isAlert());
    row.setIsErr(false);
    QVERIFY(!row.edit()->isAlert());
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEditRows)
#include "tst_editrows.moc"
