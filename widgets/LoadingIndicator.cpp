// SPDX-License-Identifier: MIT
#include "LoadingIndicator.h"

#include <QStringList>

namespace lum {
namespace widgets {

namespace {
const char framePattern[] = ":/widgets/themes/%1/icons/Loading/loading_0%2.png";
const int pictureCount = 89;
}

LoadingIndicator::LoadingIndicator(QWidget *parent)
    : Wtk::WPictureSequenceView(parent)
{
}

QString LoadingIndicator::theme() const
{
    return m_theme;
}

void LoadingIndicator::setTheme(const QString &theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    QStringList pictures;
    pictures.reserve(pictureCount);
    for (int frame = 0; frame < pictureCount; ++frame) {
        // One pass over both placeholders, so a theme name cannot inject one.
        pictures << QString::fromLatin1(framePattern)
                        .arg(theme, QStringLiteral("%1").arg(frame, 2, 10, QLatin1Char('0')));
    }
    setPictureSequence(pictures, false);
}

} // namespace widgets
} // namespace lum
