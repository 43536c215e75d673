// SPDX-License-Identifier: MIT
#include "OptionListPage.h"

namespace lum {
namespace widgets {

// Keeps its own copy of options, so later changes to the caller's list do not reach the page.
OptionListPage::OptionListPage(const QStringList &options, QWidget *parent)
    : ContentWidget(parent)
    , m_options(options)
{
}

QStringList OptionListPage::options() const
{
    return m_options;
}

} // namespace widgets
} // namespace lum
