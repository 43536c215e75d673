// SPDX-License-Identifier: MIT
// widget-gallery: shows every widget of the settings kit.
//
//   widget-gallery [--theme light|dark] [--locale NAME] [--columns N]
//   widget-gallery --screenshot FILE [--locale NAME] [--columns N]
//
// Interactive, a window holds the gallery with a switch between the light and
// the dark theme; rows that push pages (the combo row) show them in place, and
// their back button returns. With --screenshot the gallery is drawn off screen
// in the light and the dark theme, side by side, into FILE.
// --locale loads the kit's translation for that locale (for example zh_CN),
// from the build tree or the installed translations.

#include "BuildTree.h"
#include "ContentWidget.h"
#include "GalleryPage.h"
#include "SwitchWidget.h"
#include "WGuiApplicationHelper.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextStream>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

using Theme = Wtk::WGuiApplicationHelper::ColorType;

QString readSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The toolkit palette of the theme and the kit's style sheets for it.
void applyTheme(Theme theme)
{
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(theme);
    const QString name = theme == Wtk::WGuiApplicationHelper::DarkType ? QStringLiteral("dark")
                                                                      : QStringLiteral("light");
    qApp->setStyleSheet(readSheet(QStringLiteral(":/widgets/themes/common/common.qss")) + QLatin1Char('\n')
                        + readSheet(QStringLiteral(":/widgets/themes/%1/%1.qss").arg(name)));
}

// The gallery in the build tree reads the catalogue built beside it; an
// installed gallery reads the installed one only, even where a build tree of
// the same sources is still around.
bool loadTranslation(QTranslator &translator, const QString &locale)
{
    const QLocale wanted(locale);
    const QString builtDir = BuildTree::read(QStringLiteral("widget-gallery")).value(QStringLiteral("translations-dir"));
    QStringList dirs{QStringLiteral(KIT_TRANSLATIONS_INSTALL_DIR)};
    if (!builtDir.isEmpty())
        dirs.prepend(builtDir);
    for (const QString &dir : dirs) {
        if (translator.load(wanted, QStringLiteral("lum-widgets"), QStringLiteral("_"), dir))
            return QCoreApplication::installTranslator(&translator);
    }
    return false;
}

QImage drawTheme(Theme theme, int columns)
{
    applyTheme(theme);
    GalleryPage page(columns);
    page.ensurePolished();
    page.show();
    page.adjustSize();
    QCoreApplication::processEvents();
    page.adjustSize();
    QCoreApplication::processEvents();
    return page.grab().toImage();
}

int screenshot(const QString &file, int columns)
{
    const QImage light = drawTheme(Wtk::WGuiApplicationHelper::LightType, columns);
    const QImage dark = drawTheme(Wtk::WGuiApplicationHelper::DarkType, columns);
    const qreal ratio = light.devicePixelRatio();
    QImage both(light.width() + dark.width(), qMax(light.height(), dark.height()), QImage::Format_ARGB32);
    both.setDevicePixelRatio(ratio);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(QPoint(0, 0), light);
    painter.drawImage(QPointF(light.width() / ratio, 0), dark);
    painter.end();
    if (!both.save(file)) {
        QTextStream(stderr) << "cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

// The interactive window: a theme switch above a stack whose first page is
// the gallery; pages the gallery asks for go on top until they go back.
class GalleryWindow : public QWidget
{
public:
    GalleryWindow(Theme theme, int columns)
        : m_columns(columns)
        , m_stack(new QStackedWidget)
    {
        setWindowTitle(QStringLiteral("Settings kit gallery"));
        auto *themeSwitch = new lum::widgets::SwitchWidget(QStringLiteral("Dark theme"));
        themeSwitch->setChecked(theme == Wtk::WGuiApplicationHelper::DarkType);
        connect(themeSwitch, &lum::widgets::SwitchWidget::checkedChanged, this, [this](bool dark) {
            showTheme(dark ? Wtk::WGuiApplicationHelper::DarkType : Wtk::WGuiApplicationHelper::LightType);
        });
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(themeSwitch);
        layout->addWidget(m_stack, 1);
        resize(1280, 860);
        showTheme(theme);
    }

private:
    // Drops the gallery (and any page pushed over it) and builds it anew in
    // the theme.
    void showTheme(Theme theme)
    {
        while (m_stack->count() > 0) {
            QWidget *page = m_stack->widget(0);
            m_stack->removeWidget(page);
            page->deleteLater();
        }
        applyTheme(theme);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto *gallery = new GalleryPage(m_columns);
        connect(gallery, &GalleryPage::pageRequested, this, &GalleryWindow::push);
        scroll->setWidget(gallery);
        m_stack->addWidget(scroll);
    }

    void push(lum::ContentWidget *page)
    {
        m_stack->addWidget(page);
        m_stack->setCurrentWidget(page);
        QPointer<lum::ContentWidget> guard(page);
        connect(page, &lum::ContentWidget::back, this, [this, guard] {
            if (!guard)
                return;
            m_stack->removeWidget(guard);
            guard->deleteLater();
        });
    }

    int m_columns;
    QStackedWidget *m_stack;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every widget of the settings kit."));
    parser.addHelpOption();
    const QCommandLineOption themeOption(QStringLiteral("theme"), QStringLiteral("light or dark"),
                                         QStringLiteral("theme"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Draw both themes into FILE and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption localeOption(QStringLiteral("locale"),
                                          QStringLiteral("Load the kit's translation for the locale."),
                                          QStringLiteral("name"));
    const QCommandLineOption columnsOption(QStringLiteral("columns"),
                                           QStringLiteral("Columns of the gallery (default 3)."),
                                           QStringLiteral("n"), QStringLiteral("3"));
    parser.addOptions({themeOption, shotOption, localeOption, columnsOption});
    parser.process(app);

    QTextStream err(stderr);
    QTranslator translator;
    if (parser.isSet(localeOption) && !loadTranslation(translator, parser.value(localeOption)))
        err << "no kit translation for " << parser.value(localeOption) << "\n";

    bool columnsOk = false;
    const int columns = parser.value(columnsOption).toInt(&columnsOk);
    if (!columnsOk || columns < 1 || columns > 9) {
        err << "--columns takes a number from 1 to 9\n";
        return 2;
    }

    if (parser.isSet(shotOption))
        return screenshot(parser.value(shotOption), columns);

    Theme theme = Wtk::WGuiApplicationHelper::instance()->themeType();
    const QString themeName = parser.value(themeOption);
    if (themeName == QLatin1String("dark"))
        theme = Wtk::WGuiApplicationHelper::DarkType;
    else if (themeName == QLatin1String("light"))
        theme = Wtk::WGuiApplicationHelper::LightType;
    else if (!themeName.isEmpty()) {
        err << "--theme takes light or dark\n";
        return 2;
    }
    GalleryWindow window(theme, columns);
    window.show();
    return app.exec();
}
