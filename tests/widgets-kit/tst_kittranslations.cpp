// SPDX-License-Identifier: MIT
// The kit's zh_CN catalogue, built from the .ts file and loaded the way a
// host loads it.
#include "SearchInput.h"
#include "SettingsHead.h"
#include "TimeoutDialog.h"
#include "WCommandLinkButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QTranslator>

// Loads the zh_CN catalogue once for all tests, checks single strings through
// QCoreApplication::translate, then checks that the widgets show translated texts.
class TestKitTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void catalogueTranslates_data();
    void catalogueTranslates();
    void widgetsShowTranslatedTexts();

private:
    // A member rather than a local, so the translator lives for the whole run while it is
    // installed; cleanupTestCase removes it.
    QTranslator translator;
};

void TestKitTranslations::initTestCase()
{
    // The directory comes from the KIT_TRANSLATIONS_DIR macro, which must be defined when this
    // test is built.
    const QString directory = QStringLiteral(KIT_TRANSLATIONS_DIR);
    // QTranslator::load builds the file name from the prefix, the "_" separator and the locale,
    // for example "lum-widgets_zh_CN.qm", and also tries shorter locale forms. The failure message
    // prints the directory that was searched.
    QVERIFY2(translator.load(QLocale(QStringLiteral("zh_CN")), QStringLiteral("lum-widgets"),
                             QStringLiteral("_"), directory),
             qPrintable(directory));
    QVERIFY(QCoreApplication::installTranslator(&translator));
}

void TestKitTranslations::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&translator);
}

void TestKitTranslations::catalogueTranslates_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("dialog title") << "TimeoutDialog" << "Do you want to save the display settings?"
                                  << QStringLiteral("是否要保存显示设置？");
    // The translation must keep "%1", because the dialog fills it with the number of seconds.
    QTest::newRow("count-down message keeps its placeholder")
        << "TimeoutDialog" << "If no operation, the display will be restored after %1s."
        << QStringLiteral("若无任何操作，显示设置将在%1秒后恢复。");
    QTest::newRow("restore") << "TimeoutDialog" << "Restore" << QStringLiteral("恢复");
    QTest::newRow("save") << "TimeoutDialog" << "Save" << QStringLiteral("保存");
    QTest::newRow("edit") << "SettingsHead" << "Edit" << QStringLiteral("编辑");
    QTest::newRow("done") << "SettingsHead" << "Done" << QStringLiteral("完成");
    QTest::newRow("search") << "SearchInput" << "Search" << QStringLiteral("搜索");
}

void TestKitTranslations::catalogueTranslates()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    // translate takes char pointers. The QByteArray temporaries from toLatin1 live until the end
    // of the full expression, so the pointers stay valid for the call; Latin-1 is enough because
    // the contexts and sources are ASCII.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()),
             translation);
}

void TestKitTranslations::widgetsShowTranslatedTexts()
{
    // With 9 the message's "%1" becomes "9", as the expected "9秒" shows.
    TimeoutDialog dialog(9);
    QCOMPARE(dialog.title(), QStringLiteral("是否要保存显示设置？"));
    QCOMPARE(dialog.message(), QStringLiteral("若无任何操作，显示设置将在9秒后恢复。"));
    QCOMPARE(dialog.button(0)->text(), QStringLiteral("恢复"));
    QCOMPARE(dialog.button(1)->text(), QStringLiteral("保存"));

    lum::widgets::SettingsHead head;
    QCOMPARE(head.editButton()->text(), QStringLiteral("编辑"));
    // Entering edit mode must switch the button to the translated "Done".
    head.toEdit();
    QCOMPARE(head.editButton()->text(), QStringLiteral("完成"));

    lum::widgets::SearchInput search;
    QCOMPARE(search.searchText(), QStringLiteral("搜索"));
}

QTEST_MAIN(TestKitTranslations)
#include "tst_kittranslations.moc"
