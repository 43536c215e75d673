// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace lum {

namespace widgets {
class BackButton;
}

// A settings page: a title row with a back button, a separator, a slot for
// content that must not scroll, and a kinetically scrolling content area.
// The page asks to go back through back(); whoever stacks the pages reacts to
// it, and uses appear(), disappear() and wheelValueChanged() for its own
// bookkeeping.
class ContentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContentWidget(QWidget *parent = nullptr);
    ~ContentWidget() override;

    void setTitle(const QString &title);
    QString title() const;

    // Places widget in the scrolling area and returns the previous content
    // (null for the first call). The previous content is taken out of the
    // scrolling area but stays a (hidden) child of the page, so the pointer
    // remains valid; the caller may re-parent or delete it.
    QWidget *setContent(QWidget *widget);
    QWidget *content() const;
    // The layout between the separator and the scrolling area.
    QVBoxLayout *contentTopLayout() const;
    QScrollArea *scrollArea() const;
    widgets::BackButton *backButton() const;

    // Moves the content by dy pixels (clamped to the scrolling range).
    void scrollTo(int dy);

public Q_SLOTS:
    void sendBackSignal();

Q_SIGNALS:
    void back() const;
    void appear() const;
    void disappear() const;
    void wheelValueChanged() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    widgets::BackButton *m_backButton;
    QLabel *m_title;
    QVBoxLayout *m_contentTopLayout;
    QScrollArea *m_contentArea;
    QPointer<QWidget> m_content;
};

} // namespace lum
