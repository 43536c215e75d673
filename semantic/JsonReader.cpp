#include "JsonReader.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QVector>

#include <algorithm>

namespace {

// Qt's parser refuses containers nested deeper than this.
const int nestingLimit = 1024;

struct Member
{
    int start = -1;     // the key's opening quote
    int comma = -1;     // the comma after the value, -1 while there is none
    QString key;
};

struct Container
{
    bool isObject = false;
    bool expectKey = false;
    QVector<Member> members;
};

struct Cut
{
    int start;
    int end;            // one past the last byte cut: the start of the next key
    int comma;
};

QString decodedKey(const QByteArray &token)
{
    if (!token.contains('\\'))
        return QString::fromUtf8(token.constData() + 1, token.size() - 2);
    // A single string cannot repeat keys: Qt parses it without loss.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + token + ']');
    return wrapped.isArray() ? wrapped.array().first().toString() : QString::fromUtf8(token);
}

// The earlier members of each object whose key comes again, as byte ranges
// from the key to the key of the member after it. False when the text cannot
// be JSON: unbalanced brackets or an open string.
bool findRepeatedMembers(const QByteArray &text, QVector<Cut> &cuts, int &depth)
{
    QVector<Container> open;
    depth = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const char c = text.at(i);
        if (c == '"') {
            int end = i + 1;
            while (end < size && text.at(end) != '"')
                end += text.at(end) == '\\' ? 2 : 1;
            if (end >= size)
                return false;
            if (!open.isEmpty() && open.last().isObject && open.last().expectKey) {
                Member member;
                member.start = i;
                member.key = decodedKey(text.mid(i, end - i + 1));
                open.last().members.append(member);
                open.last().expectKey = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            Container container;
            container.isObject = c == '{';
            container.expectKey = container.isObject;
            open.append(container);
            depth = std::max(depth, int(open.size()));
        } else if (c == '}' || c == ']') {
            if (open.isEmpty() || open.last().isObject != (c == '}'))
                return false;
            const QVector<Member> members = open.takeLast().members;
            if (members.size() < 2)
                continue;
            // One pass for the last place of every key keeps a huge object linear.
            QHash<QString, int> lastIndex;
            for (int m = 0; m < members.size(); ++m)
                lastIndex.insert(members.at(m).key, m);
            for (int m = 0; m < members.size() - 1; ++m) {
                if (lastIndex.value(members.at(m).key) > m)
                    cuts.append({members.at(m).start, members.at(m + 1).start, members.at(m).comma});
            }
        } else if (c == ',' && !open.isEmpty() && open.last().isObject) {
            Container &object = open.last();
            object.expectKey = true;
            if (!object.members.isEmpty() && object.members.last().comma < 0)
                object.members.last().comma = i;
        }
    }
    return open.isEmpty();
}

bool isWhitespace(const QByteArray &text, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const char c = text.at(i);
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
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

    QVector<Cut> cuts;
    int depth = 0;
    // Qt loses the replaced value as soon as it has read the repeat, even when
    // it gives up on the text later: text that is not even shaped like JSON
    // is refused here, before Qt reads any of it.
    if (!findRepeatedMembers(text, cuts, depth))
        return rejected(text.size(), QJsonParseError::UnterminatedObject, error);
    if (cuts.isEmpty())
        return QJsonDocument::fromJson(text, error);
    if (depth > nestingLimit)
        return rejected(0, QJsonParseError::DeepNesting, error);

    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.start < b.start; });
    QByteArray kept;
    kept.reserve(text.size());
    int from = 0;
    for (const Cut &cut : qAsConst(cuts)) {
        if (cut.start < from)
            continue; // inside a member already cut
        // What is cut must be a member, its comma and blanks: then the text
        // is valid JSON exactly when what is kept is.
        if (cut.comma < 0 || !isWhitespace(text, cut.comma + 1, cut.end))
            return rejected(cut.start, QJsonParseError::IllegalValue, error);
        const QByteArray member = '{' + text.mid(cut.start, cut.comma - cut.start) + '}';
        if (!read(member).isObject())
            return rejected(cut.start, QJsonParseError::IllegalValue, error);
        kept += text.mid(from, cut.start - from);
        from = cut.end;
    }
    kept += text.mid(from);
    return QJsonDocument::fromJson(kept, error);
}
