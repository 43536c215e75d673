// SPDX-License-Identifier: MIT
#include "SentenceUnderstanding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace {

// What a token of the sentence stands for; Filler tokens, like skipped spaces and punctuation, are
// dropped as soon as they are cut.
enum class Kind { Setting, Action, Amount, Limit, Question, SettingsPage, ControlCenter, Filler };

// What a setting is, which decides the actions it takes.
enum class Family {
    None,
    Speaker,     // a volume device: up, down, set, mute
    Microphone,  // the same for the input
    Brightness,  // up, down, set
    Switch,      // on and off
    Manual,      // on and off, finished by hand on its page
    Information, // only asked about
    Page,        // only opened
};

// One entry of the word table. Its text is matched case-insensitively at any place in the
// normalised sentence, so "wifi" matches "WiFi".
struct Word {
    QString text;
    Kind kind;
    // The normalised value: the setting, the action or the limit.
    QString norm;
    // Settings: what the word names. Actions: the only family they apply to
    // (None: any).
    Family family = Family::None;
    // Settings: the page opened by "<word>设置" when it is not `norm`.
    QString pageNorm = QString();
    // Settings: the "device" slot when the word stands before 音量, 声音 or 亮度.
    QString device = QString();
    // Settings: a device word may stand before it.
    bool takesDevice = false;
    // Actions: 静音 and 取消静音, which only a volume device takes.
    bool mute = false;
};

// A null pageNorm leaves the page name empty, so opening the page falls back to norm.
Word setting(const char *text, const char *norm, Family family, const char *pageNorm = nullptr)
{
    return Word{QString::fromUtf8(text), Kind::Setting, QString::fromUtf8(norm), family,
                pageNorm ? QString::fromUtf8(pageNorm) : QString()};
}

// A setting that is also a device word, e.g. 麦克风: alone it is the setting inputvolume, before 音量
// it becomes the device slot microphone.
Word device(const char *text, const char *norm, Family family, const char *deviceNorm, const char *pageNorm = nullptr)
{
    Word word = setting(text, norm, family, pageNorm);
    word.device = QString::fromUtf8(deviceNorm);
    return word;
}

// A setting that a device word may precede, so 扬声器音量 merges into one token.
Word generic(const char *text, const char *norm, Family family, const char *pageNorm = nullptr)
{
    Word word = setting(text, norm, family, pageNorm);
    word.takesDevice = true;
    return word;
}

// `only` restricts the action to settings of one family; None lets it go with any setting.
Word action(const char *text, const char *norm, Family only = Family::None)
{
    return Word{QString::fromUtf8(text), Kind::Action, QString::fromUtf8(norm), only};
}

// Switches refuse these words even though their norm is on or off; only a volume device accepts
// them.
Word muteAction(const char *text, const char *norm)
{
    Word word = action(text, norm);
    word.mute = true;
    return word;
}

Word plain(const char *text, Kind kind, const char *norm = "")
{
    return Word{QString::fromUtf8(text), kind, QString::fromUtf8(norm)};
}

// Built once on first use and never changed afterwards, which keeps the Word pointers held by
// tokens valid. The order matters for pageNames and for ties: at equal length the earlier entry
// wins, because a later one must be strictly longer to replace it.
const std::vector<Word> &words()
{
    static const std::vector<Word> table{
        // Range settings. 扬声器, 麦克风 and 屏幕 name the device when 音量, 声音
        // or 亮度 follows, and the setting itself when they stand alone.
        generic("音量", "volume", Family::Speaker),
        generic("声音", "volume", Family::Speaker, "sound"),
        device("扬声器", "volume", Family::Speaker, "speaker"),
        device("喇叭", "volume", Family::Speaker, "speaker"),
        device("麦克风", "inputvolume", Family::Microphone, "microphone"),
        device("话筒", "inputvolume", Family::Microphone, "microphone"),
        setting("输入音量", "inputvolume", Family::Microphone),
        generic("亮度", "brightness", Family::Brightness),
        device("屏幕", "brightness", Family::Brightness, "display", "display"),
        device("显示器", "brightness", Family::Brightness, "display", "display"),
        // Switches.
        setting("无线网络", "WIFI", Family::Switch),
        setting("无线网", "WIFI", Family::Switch),
        setting("无线", "WIFI", Family::Switch),
        setting("WiFi", "WIFI", Family::Switch),
        setting("Wi-Fi", "WIFI", Family::Switch),
        setting("WLAN", "WIFI", Family::Switch),
        setting("蓝牙", "bluetooth", Family::Switch),
        setting("节能模式", "ECO PRO", Family::Switch),
        setting("省电模式", "ECO PRO", Family::Switch),
        setting("节能", "ECO PRO", Family::Switch),
        setting("大写锁定", "capsLocker", Family::Switch),
        setting("自然滚动", "naturalRolling", Family::Switch),
        setting("热点", "hotspot", Family::Manual),
        setting("移动热点", "hotspot", Family::Manual),
        setting("个人热点", "hotspot", Family::Manual),
        // Information.
        setting("CPU", "CPU", Family::Information),
        setting("处理器", "CPU", Family::Information),
        setting("内存", "RAM", Family::Information),
        setting("硬盘", "disk", Family::Information),
        setting("磁盘", "disk", Family::Information),
        setting("系统版本", "systemVersion", Family::Information),
        setting("系统类型", "systemType", Family::Information),
        setting("内核版本", "kernelVersion", Family::Information),
        // Pages of the control center.
        setting("壁纸", "wallpaper", Family::Page),
        setting("主题", "theme", Family::Page),
        setting("个性化", "personalization", Family::Page),
        setting("显示", "display", Family::Page),
        setting("分辨率", "resolution", Family::Page),
        setting("网络", "network", Family::Page),
        setting("电源", "power", Family::Page),
        setting("键盘", "keyboard", Family::Page),
        setting("鼠标", "mouse", Family::Page),
        setting("触控板", "touchpad", Family::Page),
        setting("触摸板", "touchpad", Family::Page),
        setting("日期和时间", "datetime", Family::Page),
        setting("时间和日期", "datetime", Family::Page),
        setting("日期时间", "datetime", Family::Page),
        setting("日期", "datetime", Family::Page),
        setting("时间", "datetime", Family::Page),
        setting("系统信息", "systemInfo", Family::Page),
        setting("关于本机", "about", Family::Page),
        setting("关于", "about", Family::Page),
        setting("通知", "notification", Family::Page),
        setting("隐私", "privacy", Family::Page),
        setting("用户", "users", Family::Page),
        setting("账户", "users", Family::Page),
        setting("帐户", "users", Family::Page),
        setting("默认应用", "defaultApps", Family::Page),
        setting("默认程序", "defaultApps", Family::Page),
        // Actions.
        action("调高", "increase"),
        action("调大", "increase"),
        action("提高", "increase"),
        action("升高", "increase"),
        action("增大", "increase"),
        action("加大", "increase"),
        action("大一点", "increase"),
        action("大一些", "increase"),
        action("调亮", "increase", Family::Brightness),
        action("亮一点", "increase", Family::Brightness),
        action("调低", "decrease"),
        action("调小", "decrease"),
        action("降低", "decrease"),
        action("减小", "decrease"),
        action("小一点", "decrease"),
        action("小一些", "decrease"),
        action("调暗", "decrease", Family::Brightness),
        action("暗一点", "decrease", Family::Brightness),
        action("调到", "switch"),
        action("调至", "switch"),
        action("调成", "switch"),
        action("调为", "switch"),
        action("调整到", "switch"),
        action("调整为", "switch"),
        action("设为", "switch"),
        action("设成", "switch"),
        action("设置为", "switch"),
        action("设置成", "switch"),
        action("设置到", "switch"),
        action("改为", "switch"),
        action("改成", "switch"),
        action("打开", "on"),
        action("开启", "on"),
        action("启用", "on"),
        action("开", "on"),
        action("关闭", "off"),
        action("关掉", "off"),
        action("关上", "off"),
        action("禁用", "off"),
        action("停用", "off"),
        action("关", "off"),
        muteAction("静音", "off"),
        muteAction("取消静音", "on"),
        muteAction("关闭静音", "on"),
        muteAction("解除静音", "on"),
        // Limits.
        plain("最大", Kind::Limit, "max"),
        plain("最高", Kind::Limit, "max"),
        plain("最小", Kind::Limit, "min"),
        plain("最低", Kind::Limit, "min"),
        plain("中等", Kind::Limit, "middle"),
        plain("中间", Kind::Limit, "middle"),
        plain("一半", Kind::Limit, "middle"),
        // Questions.
        plain("查询", Kind::Question),
        plain("查看", Kind::Question),
        plain("查一下", Kind::Question),
        plain("看看", Kind::Question),
        plain("看一下", Kind::Question),
        plain("告诉我", Kind::Question),
        plain("是多少", Kind::Question),
        plain("是什么", Kind::Question),
        plain("有多大", Kind::Question),
        plain("有多少", Kind::Question),
        plain("多大", Kind::Question),
        plain("多少", Kind::Question),
        plain("什么", Kind::Question),
        // The settings page of what was named, or the control center itself.
        plain("设置", Kind::SettingsPage),
        plain("设置页", Kind::SettingsPage),
        plain("设置页面", Kind::SettingsPage),
        plain("设置界面", Kind::SettingsPage),
        plain("页面", Kind::SettingsPage),
        plain("界面", Kind::SettingsPage),
        plain("控制中心", Kind::ControlCenter),
        plain("设置中心", Kind::ControlCenter),
        plain("控制面板", Kind::ControlCenter),
        // Words that change nothing.
        plain("请", Kind::Filler),
        plain("帮我", Kind::Filler),
        plain("帮忙", Kind::Filler),
        plain("麻烦", Kind::Filler),
        plain("麻烦你", Kind::Filler),
        plain("你", Kind::Filler),
        plain("我", Kind::Filler),
        plain("我的", Kind::Filler),
        plain("把", Kind::Filler),
        plain("将", Kind::Filler),
        plain("给", Kind::Filler),
        plain("给我", Kind::Filler),
        plain("一下", Kind::Filler),
        plain("一点", Kind::Filler),
        plain("一点儿", Kind::Filler),
        plain("一些", Kind::Filler),
        plain("点", Kind::Filler),
        plain("吧", Kind::Filler),
        plain("啊", Kind::Filler),
        plain("呀", Kind::Filler),
        plain("呢", Kind::Filler),
        plain("吗", Kind::Filler),
        plain("了", Kind::Filler),
        plain("的", Kind::Filler),
        plain("嗯", Kind::Filler),
        plain("电脑", Kind::Filler),
        plain("这台电脑", Kind::Filler),
        plain("本机", Kind::Filler),
        plain("系统", Kind::Filler),
        plain("当前", Kind::Filler),
        plain("现在", Kind::Filler),
        plain("目前", Kind::Filler),
        plain("再", Kind::Filler),
        plain("稍微", Kind::Filler),
        plain("能", Kind::Filler),
        plain("可以", Kind::Filler),
        plain("能不能", Kind::Filler),
        plain("可不可以", Kind::Filler),
        plain("好吗", Kind::Filler),
        plain("谢谢", Kind::Filler),
    };
    return table;
}

struct Token {
    // Defaults to Filler, so a default Token (used for a skipped space or punctuation) is dropped
    // like any filler word.
    Kind kind = Kind::Filler;
    // The word matched; null for amounts.
    const Word *word = nullptr;
    // The text as heard.
    QString text;
    // Amounts: the number of percent, -1 when the text holds none.
    double amount = -1;
    // Amounts: a minus sign came before the number.
    bool negative = false;
    // Settings: the device word before it, if any.
    const Word *deviceWord = nullptr;
    // The device word as heard; the text of a merged token is quoted as deviceText + text, e.g.
    // 扬声器音量.
    QString deviceText;
};

// The index is the value up to 二; 两 also means 2, so the characters after it are one less than
// their index.
const QString chineseDigits = QStringLiteral("零一二两三四五六七八九");
// Every character a Chinese number may contain; a run of them is read as one number.
const QString chineseNumerals = chineseDigits + QStringLiteral("十百");
const QString percentWords = QStringLiteral("百分之");
// Amounts above this, e.g. 二百 or 151, are refused; 150 itself passes.
const double largestAmount = 150;

int digitValue(QChar c)
{
    const int index = chineseDigits.indexOf(c);
    if (index < 0)
        return -1;
    // E.g. 三 sits at index 4 and gives 3, and 两 at index 3 gives 2.
    return index <= 2 ? index : index - 1; // 两 is 2 like 二
}

// 0 to 99: 五, 十, 十五, 二十, 二十五.
int belowHundred(const QString &text)
{
    // Without 十, only a single digit is read: 五 gives 5 and 零 gives 0, while 五五 gives -1.
    const int ten = text.indexOf(QChar(0x5341)); // 十
    if (ten < 0)
        return text.size() == 1 ? digitValue(text.at(0)) : -1;
    // 十 may stand only first or second, and at most one digit may follow it, so 三二十 and 二十五五 give
    // -1.
    if (ten > 1 || text.size() > ten + 2)
        return -1;
    // A bare leading 十 means one ten (十五 is 15). 零十 gives tens 0 and is refused, and 两十 gives 20.
    const int tens = ten == 0 ? 1 : digitValue(text.at(0));
    const int units = text.size() == ten + 2 ? digitValue(text.at(ten + 1)) : 0;
    // A written unit of zero is refused, so 二十零 gives -1 while 二十 gives 20.
    if (tens < 1 || units < 0 || (units == 0 && text.size() == ten + 2))
        return -1;
    return tens * 10 + units;
}

// A minus sign: a hyphen-minus (also the full-width and small ones, which
// the sentence's normalisation turns into it), any other dash, or the
// mathematical minus.
bool isMinusSign(QChar c)
{
    return c == QChar(0x2212) || c.category() == QChar::Punctuation_Dash;
}

int matchUnsignedAmount(const QString &text, int from, Token &token);

// Reads the amount that starts at `from`: 百分之 and a number, or a number in
// Arabic or Chinese numerals, each with an optional "%", and a minus sign
// before any of them (spaces may follow the sign). Returns its length, 0 when
// nothing there looks like an amount.
int matchAmount(const QString &text, int from, Token &token)
{
    // The sign counts only when a number follows it. A lone "-" returns 0 here and is later
    // skipped as punctuation.
    if (from < text.size() && isMinusSign(text.at(from))) {
        int numberFrom = from + 1;
        while (numberFrom < text.size() && text.at(numberFrom).isSpace())
            ++numberFrom;
        const int length = matchUnsignedAmount(text, numberFrom, token);
        if (length == 0)
            return 0;
        // Marked rather than applied: understanding refuses any negative amount, including "-0".
        token.negative = true;
        // The text spans the sign, any spaces and the number, e.g. "- 5".
        token.text = text.mid(from, numberFrom + length - from);
        return numberFrom + length - from;
    }
    return matchUnsignedAmount(text, from, token);
}

int matchUnsignedAmount(const QString &text, int from, Token &token)
{
    int end = from;
    // 百分之 is taken even with no number after it. The amount then stays -1, and the sentence is
    // refused as an unreadable amount.
    const bool percentFirst = QStringView(text).mid(from, percentWords.size()) == percentWords;
    if (percentFirst)
        end += percentWords.size();

    const int numberStart = end;
    double number = -1;
    // Only ASCII digits start this branch. Any other character falls through to the Chinese branch
    // and, not being a numeral, ends the amount there.
    if (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
        while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
            ++end;
        // A point counts only with a digit after it, so "30." reads as 30 and leaves the dot to be
        // skipped as punctuation.
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('.') && text.at(end + 1).isDigit()
            && text.at(end + 1).unicode() < 128) {
            ++end;
            while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
                ++end;
        }
        number = text.mid(numberStart, end - numberStart).toDouble();
    } else {
        while (end < text.size() && chineseNumerals.contains(text.at(end)))
            ++end;
        // chineseNumber gives -1 for a badly formed run such as 五五, which is later refused as
        // unreadable.
        if (end > numberStart)
            number = SentenceUnderstanding::chineseNumber(text.mid(numberStart, end - numberStart));
    }
    if (end == numberStart && !percentFirst)
        return 0;
    // "%" is read only after a number that had no 百分之, so in 百分之30% the sign is left over and
    // skipped as punctuation.
    if (!percentFirst && end < text.size() && text.at(end) == QLatin1Char('%'))
        ++end;

    // The text spans everything consumed, including 百分之 and "%", e.g. 百分之三十 or 30%.
    token.kind = Kind::Amount;
    token.amount = number;
    token.text = text.mid(from, end - from);
    return end - from;
}

bool startsWithAt(const QString &text, int from, const QString &word)
{
    // Near the end of the text the view is shorter than the word, so the comparison simply fails.
    return QStringView(text).mid(from, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString quotedList(const QStringList &texts)
{
    QStringList parts;
    for (const QString &text : texts)
        parts.append(quoted(text));
    return parts.join(QStringLiteral(", "));
}

// How much of a refused sentence its reason quotes.
const int quotedSentenceLength = 200;

// The sentence as a reason quotes it: whole when it is short, else its
// beginning and how long it is.
QString quotedSentence(const QString &sentence)
{
    // E.g. a 500-character sentence is quoted as its first 200 characters followed by "... (500
    // characters)".
    if (sentence.size() <= quotedSentenceLength)
        return quoted(sentence);
    return quoted(sentence.left(quotedSentenceLength))
        + QStringLiteral("... (%1 characters)").arg(sentence.size());
}

// The unknown words a reason lists: the first few, each quoted like a
// sentence, and how many more there are.
QString quotedUnknownWords(const QStringList &words)
{
    // E.g. 13 unknown runs give ten quoted runs and " and 3 more".
    const int listed = 10;
    QStringList parts;
    for (const QString &word : words.mid(0, listed))
        parts.append(quotedSentence(word));
    QString list = parts.join(QStringLiteral(", "));
    if (words.size() > listed)
        list += QStringLiteral(" and %1 more").arg(words.size() - listed);
    return list;
}

SentenceUnderstanding::Result refused(const QString &sentence, const QString &reason)
{
    // understood stays false and intent and slots stay empty; only error is filled.
    SentenceUnderstanding::Result result;
    result.error = QStringLiteral("cannot understand ") + quotedSentence(sentence) + QStringLiteral(": ") + reason;
    return result;
}

QString amountNorm(double amount)
{
    // Up to 12 significant digits with no trailing zeros: 30 gives "30", 12.5 gives "12.5".
    return QString::number(amount, 'g', 12);
}

// "扬声器" + "音量", "麦克风" + "声音", "屏幕" + "亮度".
bool deviceFits(const Word &deviceWord, const Word &settingWord)
{
    // Only a word with a device before one that takes a device fits. E.g. 屏幕音量 fails because a
    // brightness device fits only brightness. 麦克风音量 fits, because the other devices only need the
    // setting to be of the Speaker family.
    if (deviceWord.device.isEmpty() || !settingWord.takesDevice)
        return false;
    if (deviceWord.family == Family::Brightness)
        return settingWord.family == Family::Brightness;
    return settingWord.family == Family::Speaker;
}

} // namespace

QString SentenceUnderstanding::Result::requestJson() const
{
    QJsonArray slotArray;
    for (const Slot &slot : slotList) {
        // "value" is left out when empty, so an implied switch gives
        // {"name":"insType","normValue":"switch"}.
        QJsonObject object{{QStringLiteral("name"), slot.name}, {QStringLiteral("normValue"), slot.normValue}};
        if (!slot.value.isEmpty())
            object.insert(QStringLiteral("value"), slot.value);
        slotArray.append(object);
    }
    const QJsonObject item{{QStringLiteral("intent"), intent}, {QStringLiteral("slots"), slotArray}};
    // One semantic item, wrapped as intent.semantic[0].
    const QJsonObject root{{QStringLiteral("intent"), QJsonObject{{QStringLiteral("semantic"), QJsonArray{item}}}}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

int SentenceUnderstanding::chineseNumber(const QString &text)
{
    // Traces: 一百 gives 100, 一百零五 gives 105, 一百五 gives 150, 一百二十 gives 120, and 一百十五 gives 115.
    const int hundred = text.indexOf(QChar(0x767e)); // 百
    if (hundred < 0)
        return text.isEmpty() ? -1 : belowHundred(text);
    // 百 must be the second character, so 百 alone, 百五 and 一二百 give -1.
    if (hundred != 1)
        return -1;
    const int hundreds = digitValue(text.at(0));
    if (hundreds < 1)
        return -1;
    const QString rest = text.mid(2);
    if (rest.isEmpty())
        return hundreds * 100;
    if (rest.at(0) == QChar(0x96f6)) { // 零: 一百零五
        // After 零 exactly one nonzero digit must follow, so 一百零 and 一百零零 give -1.
        const int units = rest.size() == 2 ? digitValue(rest.at(1)) : -1;
        return units >= 1 ? hundreds * 100 + units : -1;
    }
    if (rest.size() == 1) { // 一百五 is 150
        const int tens = digitValue(rest.at(0));
        return tens >= 1 ? hundreds * 100 + tens * 10 : -1;
    }
    const int below = belowHundred(rest);
    // A two-character or longer rest must read below a hundred, e.g. 二十 or 十五. A malformed one
    // such as 五五 gives -1 and fails the test.
    return below >= 10 ? hundreds * 100 + below : -1;
}

QStringList SentenceUnderstanding::pageNames()
{
    QStringList names;
    for (const Word &word : words()) {
        // Switches and range settings are included besides pages, and each synonym is listed under
        // its own text.
        if (word.kind == Kind::Setting && word.family != Family::Information)
            names.append(word.text);
    }
    return names;
}

SentenceUnderstanding::Result SentenceUnderstanding::understand(const QString &sentence)
{
    // A sentence is counted in bytes of UTF-8, which has at least one byte
    // for each UTF-16 unit: longer texts are refused before conversion.
    const int bytes = sentence.size() > maxSentenceBytes ? sentence.size() : sentence.toUtf8().size();
    if (bytes > maxSentenceBytes)
        return refused(sentence, QStringLiteral("it is longer than %1 bytes").arg(maxSentenceBytes));

    // Full-width letters, digits and signs as their plain forms.
    const QString text = sentence.normalized(QString::NormalizationForm_KC).trimmed();
    if (text.isEmpty())
        return refused(sentence, QStringLiteral("it is empty"));

    // Cut into words, the longest known word at each place first.
    QVector<Token> tokens;
    QStringList unknown;
    QString unknownRun;
    // At each place the longest table word is found, and an amount replaces it only when strictly
    // longer. So 一点 and 一半 stay words rather than the amount 一, while 五十 becomes an amount because
    // no word starts there.
    for (int at = 0; at < text.size();) {
        Token best;
        int bestLength = 0;
        for (const Word &word : words()) {
            if (word.text.size() > bestLength && startsWithAt(text, at, word.text)) {
                best = Token();
                best.kind = word.kind;
                best.word = &word;
                best.text = text.mid(at, word.text.size());
                bestLength = word.text.size();
            }
        }
        Token amount;
        const int amountLength = matchAmount(text, at, amount);
        if (amountLength > bestLength) {
            best = amount;
            bestLength = amountLength;
        }
        // A space or punctuation that starts no word or amount is skipped one character at a time.
        // It still ends any unknown run before it.
        if (bestLength == 0 && (text.at(at).isSpace() || text.at(at).isPunct())) {
            best = Token();
            bestLength = 1;
        }
        if (bestLength == 0) {
            // Neighbouring unknown characters gather into one run. The whole sentence is cut first
            // so the reason can list every run.
            unknownRun += text.at(at);
            ++at;
            continue;
        }
        if (!unknownRun.isEmpty()) {
            unknown.append(unknownRun);
            unknownRun.clear();
        }
        // Filler words are dropped here, so later steps see only meaningful tokens next to each
        // other.
        if (best.kind != Kind::Filler)
            tokens.append(best);
        at += bestLength;
    }
    if (!unknownRun.isEmpty())
        unknown.append(unknownRun);
    if (!unknown.isEmpty())
        return refused(sentence, QStringLiteral("unknown words ") + quotedUnknownWords(unknown));

    // A device word right before the setting it qualifies.
    QVector<Token> merged;
    // Fillers are already gone, so 扬声器的音量 merges just like 扬声器音量.
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.kind == Kind::Setting && i + 1 < tokens.size()) {
            const Token &next = tokens.at(i + 1);
            // When the two do not fit, e.g. 屏幕音量, both stay settings and the sentence is refused
            // below for naming two.
            if (next.kind == Kind::Setting && deviceFits(*token.word, *next.word)) {
                Token combined = next;
                combined.deviceWord = token.word;
                combined.deviceText = token.text;
                merged.append(combined);
                ++i;
                continue;
            }
        }
        merged.append(token);
    }

    QVector<Token> settingTokens, actions, amounts;
    bool question = false, settingsPage = false, controlCenter = false;
    for (const Token &token : qAsConst(merged)) {
        switch (token.kind) {
        case Kind::Amount:
            // -1 marks a 百分之 with no number or a badly formed Chinese number.
            if (token.amount < 0)
                return refused(sentence, QStringLiteral("cannot read the amount ") + quoted(token.text));
            if (token.negative || token.amount > largestAmount)
                return refused(sentence, QStringLiteral("the amount ") + quoted(token.text)
                                                 + QStringLiteral(" is not between 0 and 150"));
            amounts.append(token);
            break;
        case Kind::Setting:
            settingTokens.append(token);
            break;
        case Kind::Action:
            actions.append(token);
            break;
        // A limit joins the amounts, so a limit and a number in one sentence count as two amounts.
        case Kind::Limit:
            amounts.append(token);
            break;
        case Kind::Question:
            question = true;
            break;
        case Kind::SettingsPage:
            settingsPage = true;
            break;
        case Kind::ControlCenter:
            controlCenter = true;
            break;
        case Kind::Filler:
            break;
        }
    }

    auto texts = [](const QVector<Token> &list) {
        QStringList result;
        for (const Token &token : list)
            result.append(token.deviceText + token.text);
        return result;
    };
    if (settingTokens.size() > 1)
        return refused(sentence, QStringLiteral("it names more than one setting (") + quotedList(texts(settingTokens))
                                         + QLatin1Char(')'));
    if (actions.size() > 1)
        return refused(sentence, QStringLiteral("it asks for more than one action (") + quotedList(texts(actions))
                                         + QLatin1Char(')'));
    if (amounts.size() > 1)
        return refused(sentence, QStringLiteral("it gives more than one amount (") + quotedList(texts(amounts))
                                         + QLatin1Char(')'));

    // These point into vectors that are no longer changed, so they stay valid until return.
    const Token *actionToken = actions.isEmpty() ? nullptr : &actions.first();
    const Token *amountToken = amounts.isEmpty() ? nullptr : &amounts.first();
    const QString actionNorm = actionToken ? actionToken->word->norm : QString();
    const bool isMute = actionToken && actionToken->word->mute;
    // True only for a plain "on" word: 打开 opens, while 取消静音 (also on) does not.
    const bool opens = actionToken && actionNorm == QLatin1String("on") && !isMute;

    Result result;
    result.understood = true;

    // The control center itself: "打开控制中心", "打开设置".
    if (controlCenter || (settingTokens.isEmpty() && settingsPage)) {
        if (!settingTokens.isEmpty() || amountToken || (actionToken && !opens))
            return refused(sentence, QStringLiteral("the control center can only be opened"));
        result.intent = QStringLiteral("QUERY");
        return result;
    }
    if (settingTokens.isEmpty())
        return refused(sentence, QStringLiteral("it names no setting"));

    const Token &target = settingTokens.first();
    const Word &word = *target.word;
    const QString named = quoted(target.deviceText + target.text);
    // For a page, a word with its own page name is used: 声音设置 opens sound and 屏幕设置 opens display.
    // A merged token instead always gives a device slot plus the setting's norm.
    auto addTarget = [&](bool page) {
        if (target.deviceWord) {
            result.slotList.append(Slot{QStringLiteral("device"), target.deviceText, target.deviceWord->device});
            result.slotList.append(Slot{QStringLiteral("object"), target.text, word.norm});
        } else {
            const QString norm = page && !word.pageNorm.isEmpty() ? word.pageNorm : word.norm;
            result.slotList.append(Slot{QStringLiteral("object"), target.text, norm});
        }
    };

    // Checked before the page and question cases, so 内存, 查询内存 and 内存设置 all give a QUERY for RAM.
    if (word.family == Family::Information) {
        if (actionToken || amountToken)
            return refused(sentence, named + QStringLiteral(" can only be asked about"));
        result.intent = QStringLiteral("QUERY");
        addTarget(false);
        return result;
    }
    // E.g. "打开蓝牙设置" gives a QUERY with object bluetooth, while "关闭蓝牙设置" is refused.
    if (settingsPage) {
        if (amountToken || (actionToken && !opens))
            return refused(sentence, QStringLiteral("a settings page can only be opened"));
        result.intent = QStringLiteral("QUERY");
        addTarget(true);
        return result;
    }
    // E.g. "音量是多少" gives a QUERY with object volume; "音量调到多少" is refused.
    if (question) {
        if (actionToken || amountToken)
            return refused(sentence, QStringLiteral("it asks and commands at once"));
        result.intent = QStringLiteral("QUERY");
        addTarget(false);
        return result;
    }
    // E.g. 调亮音量 is refused, because 调亮 applies only to the brightness.
    if (actionToken && actionToken->word->family != Family::None && actionToken->word->family != word.family)
        return refused(sentence, quoted(actionToken->text) + QStringLiteral(" does not apply to ") + named);

    result.intent = QStringLiteral("SET");
    const QString insType = QStringLiteral("insType");
    switch (word.family) {
    // "打开壁纸" gives a QUERY with the page name. "壁纸" alone stays a SET carrying only the object.
    case Family::Page:
        if (amountToken || (actionToken && !opens))
            return refused(sentence, named + QStringLiteral(" can only be opened"));
        if (opens)
            result.intent = QStringLiteral("QUERY");
        addTarget(opens);
        return result;
    case Family::Switch:
    case Family::Manual:
        // Mute words are refused here even though their norm is on or off. "蓝牙" with no action
        // gives a SET with only the object.
        if (amountToken || (actionToken && (isMute || (actionNorm != QLatin1String("on") && actionNorm != QLatin1String("off")))))
            return refused(sentence, named + QStringLiteral(" can only be switched on or off"));
        addTarget(false);
        if (actionToken)
            result.slotList.append(Slot{insType, actionToken->text, actionNorm});
        return result;
    default:
        break;
    }

    // A volume device or the brightness.
    const bool onOff = actionNorm == QLatin1String("on") || actionNorm == QLatin1String("off");
    // A mute word counts as on or off, so "静音" is accepted for the volume but refused for the
    // brightness.
    if (onOff && word.family == Family::Brightness)
        return refused(sentence, named + QStringLiteral(" cannot be switched on or off"));
    if (onOff && amountToken)
        return refused(sentence, quoted(actionToken->text) + QStringLiteral(" takes no amount"));
    // E.g. "把音量调到" alone is refused, while "调到五十" is not.
    if (actionNorm == QLatin1String("switch") && !amountToken)
        return refused(sentence, quoted(actionToken->text) + QStringLiteral(" needs an amount"));
    const bool isLimit = amountToken && amountToken->kind == Kind::Limit;
    // "调高到最大" is refused. "调高五十" is kept, as an increase with ratio 50.
    if (isLimit && (actionNorm == QLatin1String("increase") || actionNorm == QLatin1String("decrease")))
        return refused(sentence, quoted(actionToken->text) + QStringLiteral(" goes by an amount, not to ")
                                         + quoted(amountToken->text));

    // Slots come in this order: object (or device then object), insType, then limit or ratio. E.g.
    // "把音量调到百分之三十" gives object volume, insType switch with value 调到, and ratio 30 with value
    // 百分之三十. "音量" alone gives only the object.
    addTarget(false);
    if (actionToken)
        result.slotList.append(Slot{insType, actionToken->text, actionNorm});
    else if (amountToken)
        result.slotList.append(Slot{insType, QString(), QStringLiteral("switch")});
    if (isLimit)
        result.slotList.append(Slot{QStringLiteral("limit"), amountToken->text, amountToken->word->norm});
    else if (amountToken)
        result.slotList.append(Slot{QStringLiteral("ratio"), amountToken->text, amountNorm(amountToken->amount)});
    return result;
}
