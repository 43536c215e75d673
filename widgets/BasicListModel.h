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
    enum Role {
        ItemSizeRole = Qt::SizeHintRole,
        ItemSelectedRole = Qt::UserRole + 3,
        ItemHoverRole = Qt::UserRole + 4,
    };

    explicit BasicListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The value stored with the option at index; invalid for other indexes.
    QVariant value(const QModelIndex &index) const;
    QModelIndex selectedIndex() const;
    QModelIndex hoveredIndex() const;

public Q_SLOTS:
    void appendOption(const QString &text, const QVariant &value = QVariant());
    // Removes every option; the selected and hovered indexes stay as they are.
    void clear();
    void setSelectedIndex(const QModelIndex &index);
    void setHoveredIndex(const QModelIndex &index);

private:
    QList<QString> m_options;
    QList<QVariant> m_values;
    QModelIndex m_selectedIndex;
    QModelIndex m_hoveredIndex;
};

} // namespace widgets
} // namespace lum
