// SPDX-License-Identifier: MIT
#include "ModuleFileCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

#include <elf.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Puts something at a path in the folder given and returns that path (empty
// when it cannot be made here).
using MakeModule = std::function<QString(const QDir &)>;
// Registers the maker type with Qt's meta-type system so QTest data columns can hold it and QFETCH
// can take it back out.
Q_DECLARE_METATYPE(MakeModule)

namespace {

// Gives an empty array when the file cannot be opened. cutShort then sees zero bytes and makes
// nothing, so that row is skipped instead of writing an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives an empty path when the file cannot be opened or not every byte is written. check() skips a
// row whose maker returns an empty path.
QString writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The first bytes of a built module.
MakeModule cutShort(const QString &module, qint64 keep)
{
    // The module is read when the row runs, not when the table is built. A module of `keep` bytes
    // or fewer cannot be cut, so no file is made. `keep` is narrowed to int for QByteArray::left.
    return [module, keep](const QDir &dir) {
        const QByteArray whole = readBytes(module);
        if (whole.size() <= keep)
            return QString();
        return writeFile(dir, "cut.so", whole.left(int(keep)));
    };
}

// Cut within its loadable segments (half the file may keep them all: what
// follows them is debugging information).
MakeModule cutInSegments(const QString &module)
{
    // Keeps the first 16384 bytes of the module. The rows using this expect "cut short", so they
    // rely on the module's loadable segments reaching past that offset.
    return cutShort(module, 16384);
}

// A 32-bit shared object of this byte order with one loadable segment of
// `segmentBytes` from the start of the file.
MakeModule elf32(quint32 segmentBytes)
{
    // The file holds only an ELF header and one program header. For example, 52 + 32 = 84 bytes
    // with the standard 32-bit sizes. A segment of 84 bytes ends exactly at the end of the file;
    // one of 4096 bytes runs past it.
    return [segmentBytes](const QDir &dir) {
        Elf32_Ehdr header{};
        std::memcpy(header.e_ident, ELFMAG, SELFMAG);
        header.e_ident[EI_CLASS] = ELFCLASS32;
        header.e_ident[EI_DATA] = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
        header.e_ident[EI_VERSION] = EV_CURRENT;
        header.e_type = ET_DYN;
        header.e_version = EV_CURRENT;
        // The program header table starts right after the header. p_offset stays zero from the
        // value-initialisation, so the one segment starts at the first byte of the file.
        header.e_phoff = sizeof header;
        header.e_ehsize = sizeof header;
        header.e_phentsize = sizeof(Elf32_Phdr);
        header.e_phnum = 1;
        Elf32_Phdr segment{};
        segment.p_type = PT_LOAD;
        segment.p_filesz = segmentBytes;
        segment.p_memsz = segmentBytes;
        // The structs are copied as they lie in memory, in the host byte order that EI_DATA above
        // declares.
        QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
        bytes.append(reinterpret_cast<const char *>(&segment), sizeof segment);
        return writeFile(dir, "elf32.so", bytes);
    };
}

MakeModule fifo()
{
    // Where FIFOs cannot be made here, mkfifo fails and the empty path makes check() skip the row.
    return [](const QDir &dir) {
        const QString path = dir.filePath("fifo.so");
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
    };
}

MakeModule given(const QString &path)
{
    // Hands back an existing path as it is. The temporary folder is not used, and nothing is
    // copied into it.
    return [path](const QDir &) { return path; };
}

} // namespace

// Module files are looked at before the loader opens them: what would kill
// the process (a file cut short maps pages past its end: SIGBUS) or block it
// (a FIFO) is refused with one critical line, and the process goes on
// without the module.
class ModuleFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void check_data();
    void check();
    void systemModule_data();
    void systemModule();

private:
    // A new temporary folder for each row, made by init(), so file names such as "cut.so" never
    // meet a file left by another row.
    std::unique_ptr<QTemporaryDir> dir;
};

// QtTest calls init() before every data row of every test function.
void ModuleFilesTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The columns are the maker, whether isLoadable must accept the file, and text that the reason it
// gives must contain when it refuses.
void ModuleFilesTest::check_data()
{
    QTest::addColumn<MakeModule>("make");
    QTest::addColumn<bool>("loadable");
    QTest::addColumn<QString>("reason");

    // NULL_ENTRY_MODULE and SYSTEM_MODULE are build-time macros naming built modules. The first is
    // loadable but its entry point makes no object.
    const QString module = QStringLiteral(NULL_ENTRY_MODULE);
    QTest::newRow("a built module") << given(module) << true << QString();
    QTest::newRow("the system backend's module") << given(QStringLiteral(SYSTEM_MODULE)) << true << QString();
    QTest::newRow("cut in its segments") << cutInSegments(QStringLiteral(SYSTEM_MODULE)) << false << "cut short";
    // Keeps exactly one 64-bit ELF header and nothing of what follows it.
    QTest::newRow("ELF header only") << cutShort(module, sizeof(Elf64_Ehdr)) << false << "cut short";
    // Twenty bytes is less than either ELF header size.
    QTest::newRow("ELF header cut") << cutShort(module, 20) << false << "cut short";
    QTest::newRow("32-bit, whole") << elf32(sizeof(Elf32_Ehdr) + sizeof(Elf32_Phdr)) << true << QString();
    QTest::newRow("32-bit, segment past the end") << elf32(4096) << false << "cut short";
    QTest::newRow("text") << MakeModule([](const QDir &dir) { return writeFile(dir, "text.so", "no library\n"); })
                          << false << "not an ELF file";
    QTest::newRow("empty") << MakeModule([](const QDir &dir) { return writeFile(dir, "empty.so", QByteArray()); })
                           << false << "not an ELF file";
    QTest::newRow("FIFO") << fifo() << false << "not a regular file but a FIFO";
    QTest::newRow("folder") << MakeModule([](const QDir &dir) { return dir.mkdir("dir.so") ? dir.filePath("dir.so") : QString(); })
                            << false << "not a regular file but a folder";
    QTest::newRow("character device")
            << MakeModule([](const QDir &dir) {
                   const QString path = dir.filePath("null.so");
                   // Device 1:3 is the null device. mknod usually needs rights to make devices,
                   // and without them the row is skipped.
                   return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? path
                                                                                                        : QString();
               })
            << false << "not a regular file but a character device";
    // Nothing is made at this path. The reason must carry the system's text for a missing file.
    QTest::newRow("missing") << MakeModule([](const QDir &dir) { return dir.filePath("missing.so"); }) << false
                             << "No such file";
}

void ModuleFilesTest::check()
{
    QFETCH(MakeModule, make);
    QFETCH(bool, loadable);
    QFETCH(QString, reason);

    // The path lies in this row's temporary folder, except for the rows made by given().
    const QString path = make(QDir(dir->path()));
    if (path.isEmpty())
        QSKIP("cannot make this kind of file here");
    // isLoadable fills this out parameter with the reason when it refuses the file.
    QString given;
    QCOMPARE(ModuleFileCheck::isLoadable(path, given), loadable);
    // An accepted file must leave the reason empty. A refused one must name the expected cause,
    // and on failure the message shows the text actually given.
    if (loadable)
        QVERIFY2(given.isEmpty(), qPrintable(given));
    else
        QVERIFY2(given.contains(reason), qPrintable(given));
}

// Each pattern is anchored at both ends, so it must match the whole single line logged by the
// helper process.
void ModuleFilesTest::systemModule_data()
{
    QTest::addColumn<MakeModule>("make");
    QTest::addColumn<QString>("logged");

    // The maker names the cut copy "cut.so" in the temporary folder, and the pattern matches that
    // name.
    QTest::newRow("cut short") << cutInSegments(QStringLiteral(SYSTEM_MODULE))
                               << "^Cannot load the system backend module .*/cut\\.so \\(cut short.*\\), every system "
                                  "operation fails$";
    QTest::newRow("FIFO") << fifo()
                          << "^Cannot load the system backend module .*/fifo\\.so \\(not a regular file but a "
                             "FIFO\\), every system operation fails$";
    // This module loads, but its entry point returns null, so the failure is logged after loading
    // rather than by the file check.
    QTest::newRow("entry point returns null")
            << given(QStringLiteral(NULL_ENTRY_MODULE))
            << "^The system backend module .* made no object \\(vestraCreateSystemControlCenter returned null\\), "
               "its system operations fail$";
}

// In a process of its own: what is tested would crash or block it.
void ModuleFilesTest::systemModule()
{
    QFETCH(MakeModule, make);
    QFETCH(QString, logged);

    const QString path = make(QDir(dir->path()));
    QVERIFY(!path.isEmpty());
    // SYSTEM_MODULE_USER makes three objects on the system backend. It exits with 0 only when
    // every call answers -2 and leaves its out values alone.
    QProcess user;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the system backend of the child process at the file made for this row.
    environment.insert("VESTRA_ABILITY_SYSTEM_MODULE", path);
    // With the pattern reduced to the message alone, each stderr line starts with the logged text,
    // as the ^ anchors require.
    environment.insert("QT_MESSAGE_PATTERN", "%{message}");
    user.setProcessEnvironment(environment);
    user.start(QStringLiteral(SYSTEM_MODULE_USER), QStringList());
    QVERIFY(user.waitForStarted());
    // Only a guard against a process that blocks.
    const bool finished = user.waitForFinished(60000);
    // A blocked child is killed and waited for, so it does not outlive the test, and its stderr
    // can still be read below.
    if (!finished) {
        user.kill();
        user.waitForFinished();
    }
    // stderr is read before any check, so a failing check can show what the child logged.
    const QString errors = QString::fromLocal8Bit(user.readAllStandardError());
    QVERIFY2(finished, "blocked on the module file");
    QCOMPARE(user.exitStatus(), QProcess::NormalExit);
    // On failure the message shows both streams: stderr for the library's lines and stdout for the
    // helper's "status N" line.
    QVERIFY2(user.exitCode() == 0, qPrintable(errors + QString::fromLocal8Bit(user.readAllStandardOutput())));
    // One line for the process, however many objects it made.
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The child made three objects, so exactly one line shows the module is judged and reported
    // once per process.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QRegularExpression(logged)), qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(ModuleFilesTest)
#include "tst_modulefiles.moc"
