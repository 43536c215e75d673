// SPDX-License-Identifier: MIT
#include "JsonReader.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Qt's parser refuses containers nested deeper than this.
const int nestingLimit = 1024;

struct Member
{
    int start = -1; // the key's opening quote
    QString key;
};

struct Container
{
    bool isObject = false;
    std::vector<Member> members;
};

// The earlier member of a repeated key: from its key up to the key of the
// member after it (so its comma and the blanks around it go too).
struct Cut
{
    int start;
    int end;
};

struct QStringHash
{
    size_t operator()(const QString &text) const { return qHash(text); }
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The key a string token (without its quotes) stands for. Escapes are
// decoded as Qt decodes them; a broken escape gives some text, which does no
// harm: Qt refuses the document for it anyway.
QString decodedKey(const char *begin, const char *end)
{
    if (!std::memchr(begin, '\\', size_t(end - begin)))
        return QString::fromUtf8(begin, int(end - begin));
    QString key;
    const char *run = begin;
    const char *p = begin;
    while (p < end) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        key += QString::fromUtf8(run, int(p - run));
        ++p;
        if (p >= end)
            break;
        const char escaped = *p++;
        switch (escaped) {
        case 'b': key += QLatin1Char('\b'); break;
        case 'f': key += QLatin1Char('\f'); break;
        case 'n': key += QLatin1Char('\n'); break;
        case 'r': key += QLatin1Char('\r'); break;
        case 't': key += QLatin1Char('\t'); break;
        case 'u': {
            int unit = 0;
            int digits = 0;
            for (; digits < 4 && p + digits < end && hexDigit(p[digits]) >= 0; ++digits)
                unit = unit * 16 + hexDigit(p[digits]);
            if (digits == 4)
                key += QChar(ushort(unit));
            p += digits;
            break;
        }
        default: key += QLatin1Char(escaped); break;
        }
        run = p;
    }
    key += QString::fromUtf8(run, int(p - run));
    return key;
}

// Finds the members that a later member of the same object replaces, in one
// pass over the text, and checks on the way that the text has the grammar of
// JSON: brackets, keys, colons, commas, literals and where strings and
// numbers begin and end. Whether a string's escapes and UTF-8 and a number's
// digits are good is left to Qt.
class Scanner
{
public:
    explicit Scanner(const QByteArray &text)
        : data(text.constData())
        , size(text.size())
    {
    }

    bool scan();
    // The end (one past the closing quote) of the string at i; -1 when it
    // does not close.
    int stringEnd(int i) const;
    // The end of the number at i, found the way Qt finds it.
    int numberEnd(int i) const;
    // The end of the literal at i (true, false, null); -1 when there is none.
    int literalEnd(int i) const;

    std::vector<Cut> cuts;
    int depth = 0;
    int errorOffset = 0;
    QJsonParseError::ParseError error = QJsonParseError::NoError;

private:
    enum class Expect { Document, Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, End };

    bool fail(int offset, QJsonParseError::ParseError reason)
    {
        errorOffset = offset;
        error = reason;
        return false;
    }
    bool close(int i, char bracket);

    const char *data;
    int size;
    std::vector<Container> open;
};

int Scanner::stringEnd(int i) const
{
    int from = i + 1;
    while (from < size) {
        const void *found = std::memchr(data + from, '"', size_t(size - from));
        if (!found)
            return -1;
        const int quote = int(static_cast<const char *>(found) - data);
        // The quote is escaped when an odd number of backslashes stands before it.
        int backslashes = 0;
        while (quote - backslashes - 1 > i && data[quote - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return quote + 1;
        from = quote + 1;
    }
    return -1;
}

int Scanner::numberEnd(int i) const
{
    if (i < size && data[i] == '-')
        ++i;
    if (i < size && data[i] == '0') {
        ++i;
    } else {
        while (i < size && isDigit(data[i]))
            ++i;
    }
    if (i < size && data[i] == '.') {
        ++i;
        while (i < size && isDigit(data[i]))
            ++i;
    }
    if (i < size && (data[i] == 'e' || data[i] == 'E')) {
        ++i;
        if (i < size && (data[i] == '-' || data[i] == '+'))
            ++i;
        while (i < size && isDigit(data[i]))
            ++i;
    }
    return i;
}

int Scanner::literalEnd(int i) const
{
    for (const char *literal : {"true", "false", "null"}) {
        const int length = int(std::strlen(literal));
        if (size - i >= length && std::memcmp(data + i, literal, size_t(length)) == 0)
            return i + length;
    }
    return -1;
}

bool Scanner::close(int i, char bracket)
{
    if (open.empty() || open.back().isObject != (bracket == '}'))
        return fail(i, open.empty() || open.back().isObject ? QJsonParseError::UnterminatedObject
                                                          : QJsonParseError::UnterminatedArray);
    const std::vector<Member> members = std::move(open.back().members);
    open.pop_back();
    if (members.size() < 2)
        return true;
    // One pass for the last place of every key keeps a huge object linear.
    std::unordered_map<QString, size_t, QStringHash> lastIndex;
    lastIndex.reserve(members.size());
    for (size_t m = 0; m < members.size(); ++m)
        lastIndex[members[m].key] = m;
    if (lastIndex.size() == members.size())
        return true;
    for (size_t m = 0; m + 1 < members.size(); ++m) {
        if (lastIndex[members[m].key] > m)
            cuts.push_back({members[m].start, members[m + 1].start});
    }
    return true;
}

bool Scanner::scan()
{
    int i = 0;
    // Qt skips a UTF-8 byte order mark before the document.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        i = 3;
    Expect expect = Expect::Document;
    for (;;) {
        while (i < size && isSpace(data[i]))
            ++i;
        if (i >= size)
            break;
        const char c = data[i];
        switch (expect) {
        case Expect::End:
            return fail(i, QJsonParseError::GarbageAtEnd);
        case Expect::Colon:
            if (c != ':')
                return fail(i, QJsonParseError::MissingNameSeparator);
            ++i;
            expect = Expect::Value;
            continue;
        case Expect::CommaOrClose:
            if (c == ',') {
                expect = open.back().isObject ? Expect::Key : Expect::Value;
                ++i;
                continue;
            }
            if (c == '}' || c == ']') {
                if (!close(i, c))
                    return false;
                ++i;
                expect = open.empty() ? Expect::End : Expect::CommaOrClose;
                continue;
            }
            return fail(i, open.back().isObject ? QJsonParseError::UnterminatedObject
                                                : QJsonParseError::MissingValueSeparator);
        case Expect::KeyOrClose:
            if (c == '}') {
                if (!close(i, c))
                    return false;
                ++i;
                expect = open.empty() ? Expect::End : Expect::CommaOrClose;
                continue;
            }
            Q_FALLTHROUGH();
        case Expect::Key: {
            if (c != '"')
                return fail(i, expect == Expect::Key ? QJsonParseError::MissingObject
                                                     : QJsonParseError::UnterminatedObject);
            const int end = stringEnd(i);
            if (end < 0)
                return fail(i, QJsonParseError::UnterminatedString);
            Member member;
            member.start = i;
            member.key = decodedKey(data + i + 1, data + end - 1);
            open.back().members.push_back(std::move(member));
            i = end;
            expect = Expect::Colon;
            continue;
        }
        case Expect::Document:
            if (c != '{' && c != '[')
                return fail(i, QJsonParseError::IllegalValue);
            break;
        case Expect::ValueOrClose:
            if (c == ']') {
                if (!close(i, c))
                    return false;
                ++i;
                expect = open.empty() ? Expect::End : Expect::CommaOrClose;
                continue;
            }
            break;
        case Expect::Value:
            break;
        }

        // A value.
        if (c == '{' || c == '[') {
            open.push_back(Container());
            open.back().isObject = c == '{';
            depth = std::max(depth, int(open.size()));
            ++i;
            expect = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
            continue;
        }
        int end;
        if (c == '"') {
            end = stringEnd(i);
            if (end < 0)
                return fail(i, QJsonParseError::UnterminatedString);
        } else if (c == 't' || c == 'f' || c == 'n') {
            end = literalEnd(i);
            if (end < 0)
                return fail(i, QJsonParseError::IllegalValue);
        } else {
            end = numberEnd(i);
            if (end == i)
                return fail(i, QJsonParseError::IllegalNumber);
        }
        i = end;
        expect = Expect::CommaOrClose;
    }
    if (expect != Expect::End) {
        if (open.empty())
            return fail(size, QJsonParseError::IllegalValue);
        return fail(size, open.back().isObject ? QJsonParseError::UnterminatedObject
                                               : QJsonParseError::UnterminatedArray);
    }
    return true;
}

QJsonDocument rejected(int offset, QJsonParseError::ParseError reason, QJsonParseError *error)
{
    if (error) {
        error->offset = offset;
        error->error = reason;
    }
    return QJsonDocument();
}

} // namespace

QJsonDocument JsonReader::read(const QByteArray &text, QJsonParseError *error)
{
    // JSON has no raw NUL character (strings escape it as \u0000). Qt reads
    // one in a key as the end of the key when it looks for repeats, so keys
    // that differ only after it count as repeated there but not here.
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        return rejected(nul, QJsonParseError::IllegalValue, error);

    // Qt loses the replaced value as soon as it has read the repeat, even when
    // it gives up on the text later: text without the grammar of JSON is
    // refused here, before Qt reads any of it.
    Scanner scanner(text);
    if (!scanner.scan())
        return rejected(scanner.errorOffset, scanner.error, error);
    if (scanner.cuts.empty())
        return QJsonDocument::fromJson(text, error);
    if (scanner.depth > nestingLimit)
        return rejected(0, QJsonParseError::DeepNesting, error);

    std::vector<Cut> &cuts = scanner.cuts;
    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.start < b.start; });

    // The outermost cuts, in order; a cut inside another one goes with it.
    std::vector<Cut> outermost;
    int cutBytes = 0;
    for (const Cut &cut : cuts) {
        if (!outermost.empty() && cut.start < outermost.back().end)
            continue;
        outermost.push_back(cut);
        cutBytes += cut.end - cut.start;
    }

    // What is cut has the grammar of JSON (the scanner saw to that); its
    // strings and numbers go to Qt in one array, which holds no keys and so
    // no repeats. Text is valid JSON exactly when that array and what is
    // kept both are. A string of ASCII characters without escapes is valid
    // as it stands (Qt takes even raw control characters in a string), so it
    // is left out. Every byte is looked at once more at most.
    QByteArray kept;
    kept.reserve(text.size() - cutBytes);
    QByteArray scalars;
    scalars.reserve(cutBytes + 2);
    scalars.append('[');
    const char *const data = text.constData();
    int from = 0;
    for (const Cut &cut : outermost) {
        kept.append(data + from, cut.start - from);
        for (int i = cut.start; i < cut.end;) {
            const char c = data[i];
            int end = i + 1;
            bool check = false;
            if (c == '"') {
                end = scanner.stringEnd(i);
                for (int k = i + 1; k < end - 1 && !check; ++k)
                    check = data[k] == '\\' || (data[k] & 0x80);
            } else if (c == '-' || isDigit(c) || c == '.') {
                end = scanner.numberEnd(i);
                check = true;
            } else if (c == 't' || c == 'f' || c == 'n') {
                end = scanner.literalEnd(i);
            }
            if (check) {
                scalars.append(data + i, end - i);
                scalars.append(',');
            }
            i = end;
        }
        from = cut.end;
    }
    kept.append(text.constData() + from, text.size() - from);
    if (scalars.size() > 1)
        scalars.chop(1);
    scalars.append(']');

    if (scalars.size() > 2) {
        QJsonParseError scalarError;
        QJsonDocument::fromJson(scalars, &scalarError);
        if (scalarError.error != QJsonParseError::NoError)
            return rejected(outermost.front().start, scalarError.error, error);
    }
    return QJsonDocument::fromJson(kept, error);
}
