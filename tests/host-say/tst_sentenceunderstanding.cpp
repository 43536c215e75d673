// SPDX-License-Identifier: MIT
#include "SentenceUnderstanding.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

// Sentences as a newcomer types them, and the semantic requests the host
// builds from them for the control-center plug-in.
namespace {

using Slot = SentenceUnderstanding::Slot;

// "name value>norm" per slot, so that a failure shows both sides plainly.
QString describe(const QVector<Slot> &slotList)
{
    // Each slot is written as "name value>norm", and slots are joined by " | ". An empty value
    // leaves a bare space, so an implied action shows as "insType >switch".
    QStringList parts;
    for (const Slot &slot : slotList)
        parts.append(slot.name + QLatin1Char(' ') + slot.value + QLatin1Char('>') + slot.normValue);
    return parts.join(QStringLiteral(" | "));
}

// This builds one expected slot in the same form as describe, so rows compare as plain strings;
// S("ratio", "五十", "50") gives "ratio 五十>50".
QString S(const QString &name, const QString &value, const QString &norm)
{
    return name + QLatin1Char(' ') + value + QLatin1Char('>') + norm;
}

// Expected slots are joined the way describe joins real ones. An empty expectation is an empty
// string, which equals describe of an empty slot list.
QString slotsOf(const QStringList &parts)
{
    return parts.join(QStringLiteral(" | "));
}

// The page mapping of the configuration the plug-in ships.
QMap<QString, QString> shippedPages()
{
    // The path comes from the SHIPPED_CONFIG macro. If the file cannot be opened, the empty map
    // makes everyShippedPageCanBeOpenedByName fail rather than pass with nothing checked.
    QFile file(QStringLiteral(SHIPPED_CONFIG));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Any missing or non-object level becomes an empty object under toObject, so a malformed file
    // also yields an empty map.
    const QJsonObject mapping = QJsonDocument::fromJson(file.readAll())
                                        .object()
                                        .value(QStringLiteral("controlCenter"))
                                        .toObject()
                                        .value(QStringLiteral("ModulePageMapping"))
                                        .toObject();
    QMap<QString, QString> pages;
    // Keys are an object normValue or "device|object", and values are pages; a non-string value
    // becomes an empty string.
    for (auto it = mapping.begin(); it != mapping.end(); ++it)
        pages.insert(it.key(), it.value().toString());
    return pages;
}

} // namespace

// Each *_data slot fills named rows that the slot of the same name fetches, so a failure is
// reported with its row's name.
class SentenceUnderstandingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void understood_data();
    void understood();
    void refused_data();
    void refused();
    // These check the byte limit on input; chineseNumbers tests the numeral reader on its own.
    void longSentences_data();
    void longSentences();
    void chineseNumbers_data();
    void chineseNumbers();
    // These two check the exact request JSON and that the page names cover the shipped page
    // mapping.
    void requestIsTheAssistantsJson();
    void everyShippedPageCanBeOpenedByName();
};

void SentenceUnderstandingTest::understood_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("intent");
    QTest::addColumn<QString>("slotList");

    // Commands and a bare setting or page name are expected as SET; opening a page or asking about
    // something is expected as QUERY.
    const QString set = QStringLiteral("SET");
    const QString query = QStringLiteral("QUERY");
    // The object slot for 音量 recurs in many rows, including those where a device such as 扬声器 or
    // 麦克风 precedes it.
    const QString volume = S("object", "音量", "volume");

    // Amounts, in every way of writing them.
    QTest::newRow("百分之 and Chinese tens") << "把音量调到百分之三十" << set
                                           << slotsOf({volume, S("insType", "调到", "switch"), S("ratio", "百分之三十", "30")});
    // Chinese numerals become the digit string in normValue, while value keeps the text as heard:
    // 三十五 gives tens 3 and units 5, so 35.
    QTest::newRow("tens and units") << "把音量调到三十五" << set
                                    << slotsOf({volume, S("insType", "调到", "switch"), S("ratio", "三十五", "35")});
    QTest::newRow("一百") << "音量设置为一百" << set
                          << slotsOf({volume, S("insType", "设置为", "switch"), S("ratio", "一百", "100")});
    // With a decreasing action the amount stays unsigned, 5 here; the insType normValue decrease
    // carries the direction.
    QTest::newRow("百分之 and a single numeral, as a step") << "亮度调低百分之五" << set
            << slotsOf({S("object", "亮度", "brightness"), S("insType", "调低", "decrease"), S("ratio", "百分之五", "5")});
    QTest::newRow("两") << "把音量调高百分之两" << set
                        << slotsOf({volume, S("insType", "调高", "increase"), S("ratio", "百分之两", "2")});
    // 一百五 reads as 150, not 105: a numeral right after 百 counts tens, as chineseNumbers also
    // checks.
    QTest::newRow("spoken 一百五") << "扬声器音量调到一百五" << set
            << slotsOf({S("device", "扬声器", "speaker"), volume, S("insType", "调到", "switch"), S("ratio", "一百五", "150")});
    QTest::newRow("Arabic with %") << "把扬声器音量调到30%" << set
            << slotsOf({S("device", "扬声器", "speaker"), volume, S("insType", "调到", "switch"), S("ratio", "30%", "30")});
    // An Arabic amount keeps its decimals in normValue and drops the percent sign there, so 12.5%
    // gives 12.5.
    QTest::newRow("Arabic decimal") << "音量调高12.5%" << set
                                    << slotsOf({volume, S("insType", "调高", "increase"), S("ratio", "12.5%", "12.5")});
    // Full-width digits and percent sign come back half-width in value as well as normValue, ３０％
    // becoming 30%.
    QTest::newRow("full-width digits and sign") << "把音量调到３０％" << set
                                               << slotsOf({volume, S("insType", "调到", "switch"), S("ratio", "30%", "30")});
    // Without an action word, an insType slot is still expected, with an empty value and normValue
    // switch.
    QTest::newRow("an amount alone sets the value") << "音量五十" << set
                                                    << slotsOf({volume, S("insType", "", "switch"), S("ratio", "五十", "50")});
    // Zero is a valid amount, with normValue 0.
    QTest::newRow("零") << "麦克风音量调到零" << set
            << slotsOf({S("device", "麦克风", "microphone"), volume, S("insType", "调到", "switch"), S("ratio", "零", "0")});

    // Limits.
    QTest::newRow("最大, with a device") << "把屏幕亮度调到最大" << set
            << slotsOf({S("device", "屏幕", "display"), S("object", "亮度", "brightness"), S("insType", "调到", "switch"),
                        S("limit", "最大", "max")});
    // Limits fill a limit slot instead of ratio: 一半 and 中等 both give middle, while 最大 and 最低 give
    // max and min.
    QTest::newRow("一半") << "亮度调到一半" << set
            << slotsOf({S("object", "亮度", "brightness"), S("insType", "调到", "switch"), S("limit", "一半", "middle")});
    QTest::newRow("a limit alone sets the value") << "亮度最低" << set
            << slotsOf({S("object", "亮度", "brightness"), S("insType", "", "switch"), S("limit", "最低", "min")});
    QTest::newRow("中等") << "音量调成中等" << set
                          << slotsOf({volume, S("insType", "调成", "switch"), S("limit", "中等", "middle")});

    // The range actions and the volume devices.
    QTest::newRow("声音 up") << "把声音调大" << set
                             << slotsOf({S("object", "声音", "volume"), S("insType", "调大", "increase")});
    // 扬声器 with no 音量 after it is itself the object, with normValue volume; in 扬声器音量 it is a device
    // slot instead.
    QTest::newRow("扬声器 alone, 大一点") << "扬声器大一点" << set
                                          << slotsOf({S("object", "扬声器", "volume"), S("insType", "大一点", "increase")});
    QTest::newRow("提高") << "提高音量" << set << slotsOf({volume, S("insType", "提高", "increase")});
    // 输入音量 is one object, inputvolume, not a device followed by 音量.
    QTest::newRow("降低, 输入音量") << "输入音量降低百分之十" << set
            << slotsOf({S("object", "输入音量", "inputvolume"), S("insType", "降低", "decrease"), S("ratio", "百分之十", "10")});
    // The expected slots hold 调小 alone as the action; the trailing 一点 adds no slot of its own.
    QTest::newRow("小一点 after 调小") << "麦克风的音量调小一点" << set
            << slotsOf({S("device", "麦克风", "microphone"), volume, S("insType", "调小", "decrease")});
    QTest::newRow("小一点") << "声音小一点" << set
                            << slotsOf({S("object", "声音", "volume"), S("insType", "小一点", "decrease")});
    // 屏幕 alone with 调亮 becomes the brightness object, whereas 屏幕 before 亮度 is a display device.
    QTest::newRow("调亮 for the brightness") << "把屏幕调亮一点" << set
            << slotsOf({S("object", "屏幕", "brightness"), S("insType", "调亮", "increase")});
    // Muting maps to insType off and 取消静音 to on, and 麦克风 alone names the inputvolume object.
    QTest::newRow("静音") << "麦克风静音" << set
                          << slotsOf({S("object", "麦克风", "inputvolume"), S("insType", "静音", "off")});
    QTest::newRow("取消静音") << "扬声器取消静音" << set
                              << slotsOf({S("object", "扬声器", "volume"), S("insType", "取消静音", "on")});
    // With 关掉 a volume is expected to be muted, normValue off, keeping 麦克风 as a device slot.
    QTest::newRow("关掉 a volume mutes it") << "关掉麦克风音量" << set
            << slotsOf({S("device", "麦克风", "microphone"), volume, S("insType", "关掉", "off")});
    // A setting with neither action nor amount has only its object slot, with no insType at all.
    QTest::newRow("a volume alone shows its card") << "音量" << set << slotsOf({volume});

    // Switches.
    QTest::newRow("关闭 Wi-Fi") << "关闭无线网络" << set
                                << slotsOf({S("object", "无线网络", "WIFI"), S("insType", "关闭", "off")});
    // Latin names are accepted as typed, WiFi here and wlan below, and value keeps that spelling
    // while normValue is the fixed WIFI.
    QTest::newRow("WiFi as typed") << "打开WiFi" << set << slotsOf({S("object", "WiFi", "WIFI"), S("insType", "打开", "on")});
    // An action after the object is accepted too, and the slots still come as object then insType.
    QTest::newRow("wlan in lower case, action after") << "wlan关掉" << set
                                                      << slotsOf({S("object", "wlan", "WIFI"), S("insType", "关掉", "off")});
    QTest::newRow("开启蓝牙") << "开启蓝牙" << set << slotsOf({S("object", "蓝牙", "bluetooth"), S("insType", "开启", "on")});
    QTest::newRow("节能模式") << "打开节能模式" << set
                              << slotsOf({S("object", "节能模式", "ECO PRO"), S("insType", "打开", "on")});
    QTest::newRow("大写锁定") << "关闭大写锁定" << set
                              << slotsOf({S("object", "大写锁定", "capsLocker"), S("insType", "关闭", "off")});
    QTest::newRow("自然滚动") << "打开自然滚动" << set
                              << slotsOf({S("object", "自然滚动", "naturalRolling"), S("insType", "打开", "on")});
    QTest::newRow("a switch alone shows its card") << "蓝牙" << set << slotsOf({S("object", "蓝牙", "bluetooth")});
    QTest::newRow("热点 is switched by hand") << "打开热点" << set
                                              << slotsOf({S("object", "热点", "hotspot"), S("insType", "打开", "on")});

    // Pages.
    QTest::newRow("打开…设置") << "打开壁纸设置" << query << slotsOf({S("object", "壁纸", "wallpaper")});
    // 声音 alone is the volume, as in 把声音调大, but followed by 设置 it names the sound page.
    QTest::newRow("声音设置 is the sound module") << "打开声音设置" << query << slotsOf({S("object", "声音", "sound")});
    QTest::newRow("a switch's page") << "打开蓝牙设置" << query << slotsOf({S("object", "蓝牙", "bluetooth")});
    // A device page keeps both the device and the object slot, which
    // everyShippedPageCanBeOpenedByName joins into a "device|object" key.
    QTest::newRow("a device's page") << "打开扬声器音量设置" << query
                                     << slotsOf({S("device", "扬声器", "speaker"), volume});
    QTest::newRow("设置 without 打开") << "日期和时间设置" << query << slotsOf({S("object", "日期和时间", "datetime")});
    QTest::newRow("打开 a page") << "打开鼠标" << query << slotsOf({S("object", "鼠标", "mouse")});
    // A page name alone is expected as SET, not QUERY, with the object slot only.
    QTest::newRow("a page alone") << "壁纸" << set << slotsOf({S("object", "壁纸", "wallpaper")});
    // The control center and the system settings open with QUERY and no slot at all, so the
    // expected slot string is empty.
    QTest::newRow("the control center") << "打开控制中心" << query << QString();
    QTest::newRow("the settings") << "打开系统设置" << query << QString();

    // Questions and information.
    QTest::newRow("CPU是什么") << "CPU是什么" << query << slotsOf({S("object", "CPU", "CPU")});
    QTest::newRow("cpu as typed") << "cpu" << query << slotsOf({S("object", "cpu", "CPU")});
    QTest::newRow("处理器") << "查看处理器" << query << slotsOf({S("object", "处理器", "CPU")});
    QTest::newRow("内存") << "我的电脑内存是多少" << query << slotsOf({S("object", "内存", "RAM")});
    QTest::newRow("硬盘") << "硬盘多大" << query << slotsOf({S("object", "硬盘", "disk")});
    QTest::newRow("系统版本") << "查询系统版本" << query << slotsOf({S("object", "系统版本", "systemVersion")});
    QTest::newRow("系统类型") << "系统类型是什么" << query << slotsOf({S("object", "系统类型", "systemType")});
    QTest::newRow("内核版本") << "请告诉我内核版本" << query << slotsOf({S("object", "内核版本", "kernelVersion")});
    // A setting asked about with 是多少 yields QUERY with just its object slot.
    QTest::newRow("a question about a setting") << "音量是多少" << query << slotsOf({volume});

    // Polite words and punctuation change nothing.
    QTest::newRow("fillers") << "请帮我把音量调高一点，谢谢！" << set << slotsOf({volume, S("insType", "调高", "increase")});
    // Leading, trailing and inner spaces leave the same slots as 打开蓝牙.
    QTest::newRow("spaces") << " 打开 蓝牙 " << set << slotsOf({S("object", "蓝牙", "bluetooth"), S("insType", "打开", "on")});
}

void SentenceUnderstandingTest::understood()
{
    QFETCH(QString, sentence);
    QFETCH(QString, intent);
    QFETCH(QString, slotList);

    const SentenceUnderstanding::Result result = SentenceUnderstanding::understand(sentence);
    // The error text is the failure message, so a refused sentence shows why; on success the error
    // must also be empty.
    QVERIFY2(result.understood, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.intent, intent);
    // Slots are compared in order, so device before object, then insType, then ratio or limit, is
    // part of what is checked.
    QCOMPARE(describe(result.slotList), slotList);
}

void SentenceUnderstandingTest::refused_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("reason");

    // Each reason is what follows the "cannot understand" prefix, which refused() adds before
    // comparing.
    QTest::newRow("nothing it knows") << "今天天气怎么样" << "unknown words \"今天天气怎么样\"";
    // A negation is reported as unknown words rather than dropped, so 不要打开蓝牙 is refused instead of
    // opening anything.
    QTest::newRow("a negation is no filler") << "不要打开蓝牙" << "unknown words \"不要\"";
    // Only the leftover text is quoted, here 和, not the whole sentence.
    QTest::newRow("unknown words between known ones") << "打开蓝牙和无线网络" << "unknown words \"和\"";
    // A sentence of spaces only counts as empty.
    QTest::newRow("empty") << "  " << "it is empty";
    QTest::newRow("no setting") << "调高一点" << "it names no setting";
    // 静音 alone names nothing to mute and so is refused.
    QTest::newRow("静音 names no device") << "静音" << "it names no setting";
    // Conflicts quote both parts in sentence order, separated by a comma.
    QTest::newRow("two settings") << "打开蓝牙无线网络" << "it names more than one setting (\"蓝牙\", \"无线网络\")";
    QTest::newRow("two actions") << "打开关闭蓝牙" << "it asks for more than one action (\"打开\", \"关闭\")";
    QTest::newRow("two amounts") << "音量调到最大百分之五十" << "it gives more than one amount (\"最大\", \"百分之五十\")";
    // An action that sets a level needs an amount or limit, so 调到 alone is refused.
    QTest::newRow("调到 without an amount") << "把音量调到" << "\"调到\" needs an amount";
    QTest::newRow("百分之 without a number") << "音量调到百分之" << "cannot read the amount \"百分之\"";
    // Numerals that chineseNumber rejects, such as 三五, give "cannot read the amount".
    QTest::newRow("numerals in no order") << "音量调到三五" << "cannot read the amount \"三五\"";
    // Amounts must lie from 0 to 150: 两百 reads as 200 and is refused, and 151 likewise, each
    // quoted as written.
    QTest::newRow("beyond 150") << "把音量调到两百" << "the amount \"两百\" is not between 0 and 150";
    QTest::newRow("Arabic beyond 150") << "把音量调到151" << "the amount \"151\" is not between 0 and 150";
    // Below zero, however the minus is written: never the amount without it.
    QTest::newRow("负 is no word") << "音量调到负五" << "unknown words \"负\"";
    // Any minus sign is kept in the quoted amount, and even -0 is refused, so a minus fails even
    // where the value would be zero.
    QTest::newRow("minus Arabic") << "音量调到-5" << "the amount \"-5\" is not between 0 and 150";
    QTest::newRow("minus percent") << "亮度调到-10%" << "the amount \"-10%\" is not between 0 and 150";
    QTest::newRow("minus as a step") << "音量调低-5" << "the amount \"-5\" is not between 0 and 150";
    QTest::newRow("minus zero") << "音量调到-0" << "the amount \"-0\" is not between 0 and 150";
    // Spaces inside the amount stay in the quote, "- 5".
    QTest::newRow("minus with a space") << "音量调到 - 5" << "the amount \"- 5\" is not between 0 and 150";
    // A full-width minus and digits are quoted half-width as -5, while the mathematical minus in
    // the next row is kept as typed.
    QTest::newRow("full-width minus") << "音量调到－５" << "the amount \"-5\" is not between 0 and 150";
    QTest::newRow("mathematical minus before 百分之") << "亮度调低−百分之十"
                                                   << "the amount \"−百分之十\" is not between 0 and 150";
    QTest::newRow("minus Chinese numerals") << "麦克风音量调高-三十" << "the amount \"-三十\" is not between 0 and 150";
    QTest::newRow("minus decimal") << "音量调到-12.5%" << "the amount \"-12.5%\" is not between 0 and 150";
    // Switches take only on and off: levels, steps and muting are all refused with the same
    // reason.
    QTest::newRow("a switch has no level") << "把蓝牙调到百分之五十" << "\"蓝牙\" can only be switched on or off";
    QTest::newRow("a switch is not raised") << "调高无线网络" << "\"无线网络\" can only be switched on or off";
    QTest::newRow("a switch is not muted") << "蓝牙静音" << "\"蓝牙\" can only be switched on or off";
    // Levels cannot be switched, and the quote covers the setting as heard, so 屏幕亮度 includes its
    // device.
    QTest::newRow("the brightness has no off") << "关闭亮度" << "\"亮度\" cannot be switched on or off";
    QTest::newRow("nor mute") << "屏幕亮度静音" << "\"屏幕亮度\" cannot be switched on or off";
    // An on or off action together with an amount is refused.
    QTest::newRow("on with an amount") << "打开音量三十" << "\"打开\" takes no amount";
    // A step action such as 调高 takes a ratio, never a limit.
    QTest::newRow("a step to a limit") << "音量调高最大" << "\"调高\" goes by an amount, not to \"最大\"";
    // An action bound to one setting, such as 调亮 to brightness, is refused with any other setting.
    QTest::newRow("调亮 is for the brightness") << "调亮音量" << "\"调亮\" does not apply to \"音量\"";
    // Information can only be queried and pages only opened, so an off action on either is
    // refused.
    QTest::newRow("information is only asked about") << "关闭内存" << "\"内存\" can only be asked about";
    QTest::newRow("a page is only opened") << "关闭壁纸" << "\"壁纸\" can only be opened";
    // With 设置 the reason names a settings page, not the setting named.
    QTest::newRow("a settings page is only opened") << "关闭蓝牙设置" << "a settings page can only be opened";
    // A query word and a command in one sentence are refused together.
    QTest::newRow("asking and commanding") << "查看音量调高" << "it asks and commands at once";
    // The control center takes no setting along with it.
    QTest::newRow("the control center with a setting") << "打开控制中心蓝牙" << "the control center can only be opened";
}

void SentenceUnderstandingTest::refused()
{
    QFETCH(QString, sentence);
    QFETCH(QString, reason);

    const SentenceUnderstanding::Result result = SentenceUnderstanding::understand(sentence);
    QVERIFY(!result.understood);
    // A refused sentence is expected to carry no partial intent or slots.
    QVERIFY(result.slotList.isEmpty());
    QVERIFY(result.intent.isEmpty());
    // The sentence is quoted as given, spaces included, as the empty row "  " shows.
    QCOMPARE(result.error, QStringLiteral("cannot understand \"") + sentence + QStringLiteral("\": ") + reason);
}

void SentenceUnderstandingTest::longSentences_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("understood");

    // The limit counts UTF-8 bytes. 打开蓝牙 is 4 characters of 3 bytes, 12 in all, so the first row
    // adds limit minus 12 spaces to reach the limit exactly.
    const int limit = SentenceUnderstanding::maxSentenceBytes;
    const QString sentence = QStringLiteral("打开蓝牙");
    const int sentenceBytes = sentence.toUtf8().size();
    QTest::newRow("padded to the limit") << sentence + QString(limit - sentenceBytes, QLatin1Char(' ')) << true;
    // One more space makes the sentence one byte too long.
    QTest::newRow("one byte beyond it") << sentence + QString(limit - sentenceBytes + 1, QLatin1Char(' ')) << false;
    // Three bytes of UTF-8 each: fewer characters than the limit, more bytes.
    QTest::newRow("beyond it in bytes, not in characters")
        << sentence + QString(limit / 3, QChar(0x5427)) /* 吧 */ << false;
    // Ten million characters check that a very long sentence is still refused and not quoted
    // whole.
    QTest::newRow("10 MB") << sentence + QString(10 * 1000 * 1000, QLatin1Char('x')) << false;
}

void SentenceUnderstandingTest::longSentences()
{
    QFETCH(QString, sentence);
    QFETCH(bool, understood);

    const SentenceUnderstanding::Result result = SentenceUnderstanding::understand(sentence);
    QCOMPARE(result.understood, understood);
    // For an accepted sentence only the intent is checked, since the padding adds no slot.
    if (understood) {
        QCOMPARE(result.intent, QStringLiteral("SET"));
        return;
    }
    QVERIFY(result.slotList.isEmpty());
    // The expected reason names 1048576 literally, so this row passes only if maxSentenceBytes has
    // that value.
    QVERIFY2(result.error.endsWith(QStringLiteral(": it is longer than 1048576 bytes")), qPrintable(result.error.right(100)));
    // The reason quotes the beginning, not the whole sentence.
    QVERIFY2(result.error.size() < 400, qPrintable(result.error.left(400)));
    // The error gives the length in characters, not bytes, so the 10 MB row expects "(10000004
    // characters)", 4 plus 10,000,000.
    QVERIFY(result.error.contains(QStringLiteral("(%1 characters)").arg(sentence.size())));
}

void SentenceUnderstandingTest::chineseNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("零") << "零" << 0;
    QTest::newRow("五") << "五" << 5;
    QTest::newRow("两") << "两" << 2;
    QTest::newRow("十") << "十" << 10;
    QTest::newRow("十五") << "十五" << 15;
    QTest::newRow("二十") << "二十" << 20;
    QTest::newRow("三十五") << "三十五" << 35;
    QTest::newRow("九十九") << "九十九" << 99;
    QTest::newRow("一百") << "一百" << 100;
    // 零 between 百 and a unit marks an empty tens place, so 一百零五 is 105, while 一百五 without it is
    // 150.
    QTest::newRow("一百零五") << "一百零五" << 105;
    QTest::newRow("一百一十") << "一百一十" << 110;
    QTest::newRow("一百五 is 150") << "一百五" << 150;
    QTest::newRow("一百五十") << "一百五十" << 150;
    // chineseNumber itself returns 200 here; the 0 to 150 range is applied by understand, as the
    // row for 两百 in refused_data shows.
    QTest::newRow("两百") << "两百" << 200;
    // Malformed text gives -1. This covers empty text, 百 with nothing before it, numerals side by
    // side, and repeated 十. It also covers a leading 零, and 零 not followed by a single unit
    // numeral.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("百 alone") << "百" << -1;
    QTest::newRow("digits in a row") << "一二" << -1;
    QTest::newRow("leading 零") << "零五" << -1;
    QTest::newRow("十 twice") << "十十" << -1;
    QTest::newRow("二十零") << "二十零" << -1;
    QTest::newRow("一百零") << "一百零" << -1;
    QTest::newRow("一百零十") << "一百零十" << -1;
}

void SentenceUnderstandingTest::chineseNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(SentenceUnderstanding::chineseNumber(text), number);
}

void SentenceUnderstandingTest::requestIsTheAssistantsJson()
{
    // The built request is compared with a literal one as parsed documents, so key order and
    // spacing do not matter.
    const SentenceUnderstanding::Result result = SentenceUnderstanding::understand(QStringLiteral("把音量调到百分之三十"));
    QVERIFY(result.understood);
    const QJsonDocument expected = QJsonDocument::fromJson(QStringLiteral(
            R"({"intent":{"semantic":[{"intent":"SET","slots":[)"
            R"({"name":"object","value":"音量","normValue":"volume"},)"
            R"({"name":"insType","value":"调到","normValue":"switch"},)"
            R"({"name":"ratio","value":"百分之三十","normValue":"30"}]}]}})").toUtf8());
    QVERIFY(expected.isObject());
    QCOMPARE(QJsonDocument::fromJson(result.requestJson().toUtf8()), expected);
    // requestJson is expected to be compact, with no newline in it.
    QVERIFY2(!result.requestJson().contains(QLatin1Char('\n')), "one line");

    // An implied action has a normalised value and nothing heard.
    const QJsonDocument implied =
            QJsonDocument::fromJson(SentenceUnderstanding::understand(QStringLiteral("亮度最低")).requestJson().toUtf8());
    // Index 1 is the insType slot, which follows the object slot, as in the 亮度最低 row of
    // understood_data.
    const QJsonObject insType = implied.object()["intent"].toObject()["semantic"].toArray().at(0).toObject()["slots"]
                                        .toArray()
                                        .at(1)
                                        .toObject();
    // The implied action has no value key at all, not an empty one, although describe shows it
    // with an empty value.
    QCOMPARE(insType, (QJsonObject{{"name", "insType"}, {"normValue", "switch"}}));
}

void SentenceUnderstandingTest::everyShippedPageCanBeOpenedByName()
{
    const QMap<QString, QString> pages = shippedPages();
    QVERIFY(!pages.isEmpty());

    // "打开<name>设置" for every name opens a page the configuration maps,
    // and together the names reach every module and page it lists.
    QSet<QString> reached;
    const QStringList names = SentenceUnderstanding::pageNames();
    for (const QString &name : names) {
        const QString sentence = QStringLiteral("打开") + name + QStringLiteral("设置");
        const SentenceUnderstanding::Result result = SentenceUnderstanding::understand(sentence);
        QVERIFY2(result.understood, qPrintable(result.error));
        QCOMPARE(result.intent, QStringLiteral("QUERY"));
        // Only the device and object normValues are collected, and other slots such as insType are
        // ignored.
        QString device, object;
        for (const Slot &slot : result.slotList) {
            if (slot.name == QLatin1String("device"))
                device = slot.normValue;
            else if (slot.name == QLatin1String("object"))
                object = slot.normValue;
        }
        // The key is the object normValue, or "device|object" when a device slot exists, so 扬声器音量
        // gives "speaker|volume".
        const QString key = device.isEmpty() ? object : device + QLatin1Char('|') + object;
        QVERIFY2(pages.contains(key), qPrintable(sentence + QStringLiteral(" gives the key ") + key));
        // Several names may reach the same page; the set keeps each page once.
        reached.insert(pages.value(key));
    }
    // Every page value in the mapping must then have been reached by at least one name.
    const QList<QString> values = pages.values();
    for (const QString &page : values)
        QVERIFY2(reached.contains(page), qPrintable(page + QStringLiteral(" is reached by no name")));
}

QTEST_GUILESS_MAIN(SentenceUnderstandingTest)
#include "tst_sentenceunderstanding.moc"
