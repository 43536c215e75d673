// SPDX-License-Identifier: MIT
#include "GalleryPage.h"

#include "BackButton.h"
#include "BasicListDelegate.h"
#include "BasicListModel.h"
#include "BasicListView.h"
#include "ButtonTuple.h"
#include "ComboBoxWidget.h"
#include "ComboxWidget.h"
#include "ContentWidget.h"
#include "EditableNextPageWidget.h"
#include "ErrorTip.h"
#include "FileChooseWidget.h"
#include "HSeparator.h"
#include "LUMSlider.h"
#include "LUMSliderAnnotated.h"
#include "LargeLabel.h"
#include "LineEditWidget.h"
#include "LoadingIndicator.h"
#include "LoadingNextPageWidget.h"
#include "MultiSelectListView.h"
#include "NextButton.h"
#include "NextPageWidget.h"
#include "NormalLabel.h"
#include "OptionItem.h"
#include "OptionListPage.h"
#include "PasswdEditWidget.h"
#include "PowerDisplayWidget.h"
#include "RightButton.h"
#include "SearchInput.h"
#include "SettingsGroup.h"
#include "SettingsHead.h"
#include "SettingsHeaderItem.h"
#include "SettingsItem.h"
#include "SmallLabel.h"
#include "SpinBoxWidget.h"
#include "SwitchWidget.h"
#include "ThemeItem.h"
#include "TimeoutDialog.h"
#include "TipsItem.h"
#include "TipsLabel.h"
#include "TitleAuthorizedItem.h"
#include "TitleLabel.h"
#include "TitleValueItem.h"
#include "TitledSliderItem.h"
#include "VSeparator.h"
#include "WFileChooserEdit.h"
#include "WGuiApplicationHelper.h"
#include "WLineEdit.h"
#include "WPictureSequenceView.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

using namespace lum::widgets;

namespace {
// Fixed width of every section; the ContentWidget and the TimeoutDialog below take it too, so
// those pictures line up with the column they sit in.
const int columnWidth = 380;

// A caption naming the kit class below it.
QLabel *caption(const QString &text)
{
    auto *label = new SmallLabel(text);
    label->setObjectName(QStringLiteral("GalleryCaption"));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setFamily(QStringLiteral("monospace"));
    // The caption keeps the family it inherits except for monospace, and its size is scaled from
    // the inherited one, so captions follow the application font rather than a fixed size.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

// A picture of a widget that lives in a window of its own (dialogs, tips),
// so that it can sit in the page and in a screenshot of it.
QLabel *pictureOf(QWidget *window)
{
    // Polishing and sizing first make grab() render the widget with its style and final size; the
    // widget itself stays hidden, and the label holds a still picture that does not follow later
    // changes to it.
    window->ensurePolished();
    window->adjustSize();
    auto *label = new QLabel;
    label->setPixmap(window->grab());
    return label;
}
} // namespace

// Columns are clamped to at least 1 because addSection divides by the column count.
GalleryPage::GalleryPage(int columns, QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout)
    , m_columns(qMax(1, columns))
{
    setObjectName(QStringLiteral("GalleryPage"));
    setAutoFillBackground(true);
    m_grid->setContentsMargins(20, 20, 20, 20);
    m_grid->setHorizontalSpacing(28);
    m_grid->setVerticalSpacing(24);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setLayout(m_grid);

    // The order of these calls is the order of the sections on the page: each addSection takes the
    // next slot, filling one column from the top before starting the next.
    buildSettingsRows();
    buildGroupsAndHeads();
    buildNextPageRows();
    buildOptions();
    buildLabelsAndSmallRows();
    buildEditRows();
    buildButtons();
    buildLists();
    buildPagesAndFloatingWidgets();
}

QVBoxLayout *GalleryPage::addSection(const QString &title)
{
    auto *section = new QWidget;
    section->setFixedWidth(columnWidth);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *heading = new LargeLabel(title);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    layout->addWidget(heading);
    // Sections fill the columns top to bottom, one column after the other.
    const int perColumn = (9 + m_columns - 1) / m_columns;
    m_grid->addWidget(section, m_sections % perColumn, m_sections / perColumn, Qt::AlignTop);
    ++m_sections;
    return layout;
}

// Returns the path of theme.png, reusing the file when it is there; otherwise it draws the picture
// and saves it there. The path is returned even if saving fails.
QString GalleryPage::themePicture()
{
    const QString path = m_pictures.filePath(QStringLiteral("theme.png"));
    if (QFile::exists(path))
        return path;
    // A new ARGB32 image has undefined pixels; the gradient fill below covers the whole rectangle
    // with opaque colours before anything else is drawn.
    QImage image(640, 140, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 640, 140);
    sky.setColorAt(0, QColor(0x2b, 0x5d, 0x9c));
    sky.setColorAt(1, QColor(0x8e, 0xc5, 0xe8));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    // A light rounded card with a blue strip over its top edge as a title bar, and a dark band
    // along the bottom of the picture.
    painter.drawRoundedRect(QRectF(60, 24, 300, 92), 10, 10);
    painter.setBrush(QColor(0x2b, 0x5d, 0x9c, 200));
    painter.drawRoundedRect(QRectF(60, 24, 300, 18), 10, 10);
    painter.setBrush(QColor(20, 20, 20, 160));
    painter.drawRect(QRectF(0, 124, 640, 16));
    painter.end();
    image.save(path);
    return path;
}

void GalleryPage::buildSettingsRows()
{
    QVBoxLayout *section = addSection(QStringLiteral("Settings rows"));
    auto *group = new SettingsGroup;
    section->addWidget(group);

    auto *switchRow = new SwitchWidget(QStringLiteral("SwitchWidget"));
    switchRow->setChecked(true);
    group->appendItem(switchRow);

    auto *slider = new TitledSliderItem(QStringLiteral("TitledSliderItem"));
    slider->slider()->setRange(0, 100);
    slider->slider()->setValue(65);
    // The value text is set on its own, apart from the slider's value of 65.
    slider->setValueLiteral(QStringLiteral("65%"));
    slider->setLeftIcon(style()->standardIcon(QStyle::SP_MediaVolumeMuted));
    slider->setRightIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    slider->setIconSize(QSize(16, 16));
    group->appendItem(slider);

    auto *plain = new SettingsItem;
    auto *plainLayout = new QHBoxLayout(plain);
    plainLayout->addWidget(new TitleLabel(QStringLiteral("SettingsItem with TitleLabel")));
    plain->setMinimumHeight(36);
    group->appendItem(plain);

    auto *error = new SettingsItem;
    auto *errorLayout = new QHBoxLayout(error);
    errorLayout->addWidget(new NormalLabel(QStringLiteral("SettingsItem, isErr")));
    error->setMinimumHeight(36);
    // Only this row is marked as an error, so it can be compared with the plain row above it.
    error->setIsErr(true);
    group->appendItem(error);

    section->addWidget(caption(QStringLiteral("LUMSliderAnnotated")));
    auto *annotated = new LUMSliderAnnotated;
    // A range of 0 to 4 gives five positions, one for each of the five annotations; the value 2 is
    // the middle one, "1.5x".
    annotated->slider()->setRange(0, 4);
    annotated->slider()->setValue(2);
    annotated->setAnnotations({QStringLiteral("1x"), QStringLiteral("1.25x"), QStringLiteral("1.5x"),
                               QStringLiteral("1.75x"), QStringLiteral("2x")});
    annotated->setLeftIcon(QStringLiteral(":/widgets/themes/dark/icons/light_low.png"));
    annotated->setRightIcon(QStringLiteral(":/widgets/themes/dark/icons/light_high.png"));
    section->addWidget(annotated);
}

void GalleryPage::buildGroupsAndHeads()
{
    QVBoxLayout *section = addSection(QStringLiteral("Groups and heads"));
    auto *head = new SettingsHead;
    head->setTitle(QStringLiteral("SettingsHead"));
    section->addWidget(head);

    section->addWidget(caption(QStringLiteral("SettingsGroup, one shared background")));
    // No title here, so the group has no header and the three rows share one background.
    auto *shared = new SettingsGroup(nullptr, SettingsGroup::GroupBackground);
    for (const QString &name : {QStringLiteral("First row"), QStringLiteral("Second row"),
                                QStringLiteral("Third row")}) {
        auto *row = new PowerDisplayWidget(name);
        row->setText(QStringLiteral("value"));
        row->setMinimumHeight(36);
        shared->appendItem(row);
    }
    section->addWidget(shared);

    section->addWidget(caption(QStringLiteral("SettingsGroup with SettingsHeaderItem")));
    auto *titled = new SettingsGroup(QStringLiteral("SettingsHeaderItem"));
    titled->headerItem()->setRightWidget(new TipsLabel(QStringLiteral("right widget")));
    auto *row = new SwitchWidget(QStringLiteral("A row of the group"));
    titled->appendItem(row);
    section->addWidget(titled);
}

void GalleryPage::buildNextPageRows()
{
    QVBoxLayout *section = addSection(QStringLiteral("Next-page rows"));
    auto *group = new SettingsGroup;
    section->addWidget(group);

    auto *next = new NextPageWidget(nullptr, true);
    next->setTitle(QStringLiteral("NextPageWidget"));
    next->setValue(QStringLiteral("value"));
    group->appendItem(next);

    auto *loading = new LoadingNextPageWidget;
    loading->setTitle(QStringLiteral("LoadingNextPageWidget"));
    loading->setLoading(true);
    group->appendItem(loading);

    auto *editable = new EditableNextPageWidget;
    editable->setTitle(QStringLiteral("EditableNextPageWidget"));
    editable->setIcon(QIcon(QStringLiteral(":/widgets/themes/dark/icons/display_setting.png")).pixmap(16, 16));
    // The lambda uses the second string of textChanged; blank text is ignored so the title never
    // becomes empty. The widget itself is the context, so the connection ends with it.
    connect(editable, &EditableNextPageWidget::textChanged, editable,
            [editable](const QString &, const QString &text) {
                if (!text.trimmed().isEmpty())
                    editable->setTitle(text);
            });
    group->appendItem(editable);

    auto *combo = new ComboBoxWidget;
    combo->setTitle(QStringLiteral("ComboBoxWidget"));
    combo->appendOption(QStringLiteral("60 Hz"), 60);
    combo->appendOption(QStringLiteral("75 Hz"), 75);
    combo->appendOption(QStringLiteral("144 Hz"), 144);
    // The current entry is chosen by its value, 60, not by its position.
    combo->setCurrent(60);
    combo->setEditable(true);
    // The combo box's page request is passed on as this page's pageRequested signal.
    connect(combo, &ComboBoxWidget::requestPage, this, &GalleryPage::pageRequested);
    group->appendItem(combo);
}

void GalleryPage::buildOptions()
{
    QVBoxLayout *section = addSection(QStringLiteral("Options"));
    section->addWidget(caption(QStringLiteral("OptionItem, ComboxWidget")));
    auto *group = new SettingsGroup;
    section->addWidget(group);
    auto *chosen = new OptionItem(QStringLiteral("OptionItem, selected"), true);
    chosen->setContentsMargins(20, 0, 10, 0);
    auto *other = new OptionItem(QStringLiteral("OptionItem with content"), false);
    other->setContentsMargins(20, 0, 10, 6);
    other->setContentWidget(new TipsLabel(QStringLiteral("content widget below the title")));
    // Whichever option emits selectedChanged becomes the selected one and the other is cleared, so
    // the two act as one exclusive choice.
    for (OptionItem *item : {chosen, other}) {
        connect(item, &OptionItem::selectedChanged, this, [chosen, other, item] {
            chosen->setSelected(item == chosen);
            other->setSelected(item == other);
        });
        group->appendItem(item);
    }
    auto *combox = new ComboxWidget(QStringLiteral("Scaling"));
    combox->setComboxOption({QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%")});
    group->appendItem(combox);

    section->addWidget(caption(QStringLiteral("BasicListView, BasicListModel, BasicListDelegate")));
    // The model is parented to the page, which owns it and frees it; the view only uses it.
    auto *model = new BasicListModel(this);
    model->appendOption(QStringLiteral("Selected option"), 1);
    model->appendOption(QStringLiteral("Hovered option"), 2);
    model->appendOption(QStringLiteral("Plain option"), 3);
    // Row 0 starts selected and row 1 hovered, so a still picture shows both states at once.
    model->setSelectedIndex(model->index(0));
    model->setHoveredIndex(model->index(1));
    auto *view = new BasicListView;
    view->setItemDelegate(new BasicListDelegate(view));
    view->setModel(model);
    // Hovering and clicking pass the row's index to the model, which keeps the hovered and
    // selected rows the delegate draws.
    connect(view, &BasicListView::entered, model, &BasicListModel::setHoveredIndex);
    connect(view, &BasicListView::clicked, model, &BasicListModel::setSelectedIndex);
    view->setFixedHeight(108);
    section->addWidget(view);
}

void GalleryPage::buildLabelsAndSmallRows()
{
    QVBoxLayout *section = addSection(QStringLiteral("Labels and small rows"));
    auto *labels = new QGridLayout;
    labels->setHorizontalSpacing(12);
    labels->addWidget(new LargeLabel(QStringLiteral("LargeLabel")), 0, 0);
    labels->addWidget(new NormalLabel(QStringLiteral("NormalLabel")), 0, 1);
    labels->addWidget(new SmallLabel(QStringLiteral("SmallLabel")), 1, 0);
    labels->addWidget(new TipsLabel(QStringLiteral("TipsLabel")), 1, 1);
    section->addLayout(labels);

    auto *group = new SettingsGroup;
    section->addWidget(group);
    auto *tips = new TipsItem;
    tips->setText(QStringLiteral("TipsItem: centred hint text that wraps onto a second line when it is long"));
    tips->setMinimumHeight(48);
    group->appendItem(tips);
    auto *power = new PowerDisplayWidget(QStringLiteral("PowerDisplayWidget"));
    power->setText(QStringLiteral("80 %"));
    power->setMinimumHeight(36);
    group->appendItem(power);
    auto *value = new TitleValueItem;
    value->setTitle(QStringLiteral("TitleValueItem"));
    value->setValue(QStringLiteral("6.1.0-vestra-amd64"));
    group->appendItem(value);
    auto *authorized = new TitleAuthorizedItem;
    authorized->setTitle(QStringLiteral("TitleAuthorizedItem"));
    authorized->setValue(QStringLiteral("Activated"));
    // A state green that reads on the theme's rows.
    const bool dark = Wtk::WGuiApplicationHelper::instance()->themeType() == Wtk::WGuiApplicationHelper::DarkType;
    authorized->setValueForegroundRole(dark ? QColor(0x7b, 0xd8, 0x8f) : QColor(0x1b, 0x7a, 0x30));
    authorized->setButtonText(QStringLiteral("View"));
    group->appendItem(authorized);
    auto *theme = new ThemeItem;
    theme->setTitle(QStringLiteral("ThemeItem"));
    // Done here, the first build of the page may write theme.png.
    theme->setPic(themePicture());
    theme->setSelected(true);
    group->appendItem(theme);

    section->addWidget(caption(QStringLiteral("SearchInput")));
    auto *search = new SearchInput;
    search->setMinimumHeight(32);
    section->addWidget(search);
}

void GalleryPage::buildEditRows()
{
    QVBoxLayout *section = addSection(QStringLiteral("Edit rows"));
    section->addWidget(caption(QStringLiteral("LineEditWidget, PasswdEditWidget, FileChooseWidget")));
    auto *group = new SettingsGroup;
    section->addWidget(group);
    auto *edit = new LineEditWidget;
    edit->setTitle(QStringLiteral("Name"));
    edit->setPlaceholderText(QStringLiteral("placeholder"));
    group->appendItem(edit);
    auto *alert = new LineEditWidget;
    alert->setTitle(QStringLiteral("In error"));
    alert->setText(QStringLiteral("not allowed"));
    alert->setIsErr(true);
    group->appendItem(alert);
    auto *password = new PasswdEditWidget;
    password->setTitle(QStringLiteral("Password"));
    password->setText(QStringLiteral("secret"));
    group->appendItem(password);
    auto *passwordMode = new LineEditWidget(true);
    passwordMode->setTitle(QStringLiteral("Password mode"));
    passwordMode->setText(QStringLiteral("secret"));
    group->appendItem(passwordMode);
    auto *file = new FileChooseWidget;
    file->setTitle(QStringLiteral("Certificate"));
    file->edit()->setText(QStringLiteral("/etc/ssl/certs/ca.pem"));
    group->appendItem(file);

    section->addWidget(caption(QStringLiteral("ErrorTip (a floating box)")));
    // The tip is parented to the page but is never shown; only its picture appears in the section.
    auto *tip = new ErrorTip(this);
    tip->setText(QStringLiteral("The name is already taken"));
    section->addWidget(pictureOf(tip), 0, Qt::AlignLeft);
}

void GalleryPage::buildButtons()
{
    QVBoxLayout *section = addSection(QStringLiteral("Buttons"));
    // One row per button type; the caption added after the loop names the three types in the same
    // order.
    const struct {
        ButtonTuple::ButtonType type;
        const char *right;
    } tuples[] = {{ButtonTuple::Normal, "Confirm"}, {ButtonTuple::Save, "Save"}, {ButtonTuple::Delete, "Delete"}};
    for (const auto &entry : tuples) {
        auto *tuple = new ButtonTuple(entry.type);
        tuple->leftButton()->setText(QStringLiteral("Cancel"));
        // The texts in the table are ASCII literals, so reading them as Latin-1 keeps them
        // unchanged.
        tuple->rightButton()->setText(QString::fromLatin1(entry.right));
        section->addWidget(tuple);
    }
    section->addWidget(caption(QStringLiteral("ButtonTuple: normal, recommended, warning")));
    auto *right = new RightButton;
    right->setText(QStringLiteral("RightButton"));
    section->addWidget(right, 0, Qt::AlignLeft);

    section->addWidget(caption(QStringLiteral("SpinBoxWidget")));
    auto *group = new SettingsGroup;
    auto *spin = new SpinBoxWidget;
    spin->setTitle(QStringLiteral("Delay"));
    spin->spinBox()->setRange(0, 60);
    spin->setDefaultVal(5);
    group->appendItem(spin);
    section->addWidget(group);

    auto *small = new QHBoxLayout;
    small->setSpacing(10);
    small->addWidget(new BackButton);
    small->addWidget(caption(QStringLiteral("BackButton")));
    small->addWidget(new VSeparator);
    small->addWidget(new NextButton);
    small->addWidget(caption(QStringLiteral("NextButton")));
    small->addWidget(new VSeparator);
    small->addWidget(caption(QStringLiteral("VSeparator")));
    small->addStretch();
    // The fixed height keeps the row of small buttons from stretching when the column grows
    // taller.
    auto *holder = new QWidget;
    holder->setFixedHeight(28);
    holder->setLayout(small);
    section->addWidget(holder);
    section->addWidget(new HSeparator);
    section->addWidget(caption(QStringLiteral("HSeparator")));
}

void GalleryPage::buildLists()
{
    QVBoxLayout *section = addSection(QStringLiteral("Lists and loading"));
    section->addWidget(caption(QStringLiteral("MultiSelectListView (Up/Down skip the hidden row)")));
    // Four rows, one of them hidden, parented to the page like the option model above.
    auto *model = new QStandardItemModel(this);
    for (const QString &name : {QStringLiteral("Ethernet"), QStringLiteral("hidden row"),
                                QStringLiteral("Wireless"), QStringLiteral("VPN")})
        model->appendRow(new QStandardItem(name));
    auto *list = new MultiSelectListView;
    list->setModel(model);
    // Row 1 is hidden so that keyboard navigation can be seen to pass over it.
    list->setRowHidden(1, true);
    connect(list, &MultiSelectListView::clicked, list, &MultiSelectListView::resetStatus);
    // Row 0 is set as the starting state, the same way a click sets it.
    list->resetStatus(model->index(0, 0));
    // Four rows less the hidden one leave three visible, each sized from row 0's hint, plus 4
    // pixels.
    list->setFixedHeight(list->sizeHintForRow(0) * 3 + 4);
    section->addWidget(list);

    auto *loadingRow = new QHBoxLayout;
    auto *indicator = new LoadingIndicator;
    indicator->setTheme(QStringLiteral("dark"));
    indicator->setFixedSize(32, 32);
    // The indicator is started at once, so it is already moving when the page is first shown.
    indicator->play();
    loadingRow->addWidget(indicator);
    loadingRow->addWidget(caption(QStringLiteral("LoadingIndicator")));
    loadingRow->addStretch();
    section->addLayout(loadingRow);
}

void GalleryPage::buildPagesAndFloatingWidgets()
{
    QVBoxLayout *section = addSection(QStringLiteral("Pages and dialogs"));
    section->addWidget(caption(QStringLiteral("ContentWidget (OptionListPage is one too)")));
    auto *page = new lum::ContentWidget;
    page->setTitle(QStringLiteral("Display"));
    auto *content = new SettingsGroup;
    auto *scaling = new NextPageWidget(nullptr, true);
    scaling->setTitle(QStringLiteral("Scaling"));
    scaling->setValue(QStringLiteral("125%"));
    content->appendItem(scaling);
    auto *night = new SwitchWidget(QStringLiteral("Night light"));
    content->appendItem(night);
    page->setContent(content);
    page->setFixedSize(columnWidth, 170);
    section->addWidget(page);

    section->addWidget(caption(QStringLiteral("TimeoutDialog")));
    // This dialog is never executed; it exists only to be pictured, with the same arguments as the
    // live dialog opened by the button below.
    auto *dialog = new TimeoutDialog(15, QString(), this);
    dialog->setIcon(QIcon(QStringLiteral(":/widgets/themes/dark/icons/display_setting.png")));
    dialog->setFixedWidth(columnWidth);
    section->addWidget(pictureOf(dialog));
    auto *open = new QPushButton(QStringLiteral("Open the count-down dialog"));
    // Each click builds a new dialog on the stack; exec() runs a nested event loop until the
    // dialog closes, and the dialog is destroyed when the lambda returns.
    connect(open, &QPushButton::clicked, this, [this] {
        TimeoutDialog live(15, QString(), this);
        live.exec();
    });
    section->addWidget(open, 0, Qt::AlignLeft);
}
