// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>

namespace lum {
namespace widgets {

// A list of text options, each with a value kept beside it, one of them
// selected and one hovered. Every row is 36 pixels high.
class BasicListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The roles data() answers besides Qt::DisplayRole (the option's text):
    // the row's size, whether it is selected, whether it is hovered.
    enum Role {
        ItemSizeRole = Qt::SizeHintRole,
        ItemSelectedRole = Qt::UserRole + 3,
        ItemHoverRole = Qt::UserRole + 4,
    };

    // Constructs an empty model; the parent owns it.
    explicit BasicListModel(QObject *parent = nullptr);

    // The number of options; 0 under any valid parent.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The option's text, its size (36 pixels high), or whether it is selected
    // or hovered; invalid for other roles and indexes.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The value stored with the option at index; invalid for other indexes.
    QVariant value(const QModelIndex &index) const;
    // The selected option's index; invalid when none is selected.
    QModelIndex selectedIndex() const;
    // The hovered option's index; invalid when none is hovered.
    QModelIndex hoveredIndex() const;

public Q_SLOTS:
    // Appends an option with its text and the value kept beside it.
    void appendOption(const QString &text, const QVariant &value = QVariant());
    // Removes every option; the selected and hovered indexes stay as they are.
    void clear();
    // Selects the option at index (none for an invalid index) and repaints
    // the old and the new row.
    void setSelectedIndex(const QModelIndex &index);
    // Marks the option at index as hovered (none for an invalid index).
    void setHoveredIndex(const QModelIndex &index);

private:
    QList<QString> m_options;
    QList<QVariant> m_values;
    QModelIndex m_selectedIndex;
    QModelIndex m_hoveredIndex;
};

} // namespace widgets
} // namespace lum
