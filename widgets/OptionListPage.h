// SPDX-License-Identifier: MIT
#pragma once

#include "ContentWidget.h"

#include <QStringList>

namespace lum {
namespace widgets {

// A settings page that keeps the list of options it was made for; the rows
// are up to whoever shows the page.
class OptionListPage : public ContentWidget
{
    Q_OBJECT
public:
    // Constructs a page listing options, with the given parent.
    explicit OptionListPage(const QStringList &options, QWidget *parent = nullptr);

    // The options the page lists, in their order.
    QStringList options() const;

private:
    QStringList m_options;
};

} // namespace widgets
} // namespace lum
