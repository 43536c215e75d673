// SPDX-License-Identifier: MIT
#pragma once

#include <QTemporaryDir>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace lum {
class ContentWidget;
}

// One page with every widget of the settings kit, grouped by kind, each
// titled with its class name. Built for the theme in effect when it is made;
// the caller gives it the theme's style sheets.
class GalleryPage : public QWidget
{
    Q_OBJECT
public:
    // columns: how many columns the sections are laid out in.
    explicit GalleryPage(int columns, QWidget *parent = nullptr);

Q_SIGNALS:
    // A row of the page wants a page of its own shown (the combo row's
    // option page).
    void pageRequested(lum::ContentWidget *page);

private:
    QVBoxLayout *addSection(const QString &title);
    void buildSettingsRows();
    void buildGroupsAndHeads();
    void buildNextPageRows();
    void buildOptions();
    void buildLabelsAndSmallRows();
    void buildEditRows();
    void buildButtons();
    void buildLists();
    void buildPagesAndFloatingWidgets();
    QString themePicture();

    QGridLayout *m_grid;
    int m_columns;
    int m_sections = 0;
    QTemporaryDir m_pictures;
};
