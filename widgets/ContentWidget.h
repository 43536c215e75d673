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
    // Constructs an empty page with its back button, title and scrolling
    // area; the parent owns it.
    explicit ContentWidget(QWidget *parent = nullptr);
    ~ContentWidget() override;

    // Sets the centred title and the page's accessible name.
    void setTitle(const QString &title);
    // The title text.
    QString title() const;

    // Places widget in the scrolling area and returns the previous content
    // (null for the first call). The previous content is taken out of the
    // scrolling area but stays a (hidden) child of the page, so the pointer
    // remains valid; the caller may re-parent or delete it.
    QWidget *setContent(QWidget *widget);
    // The widget in the scrolling area; null before setContent() or once it
    // is deleted.
    QWidget *content() const;
    // The layout between the separator and the scrolling area.
    QVBoxLayout *contentTopLayout() const;
    // The scrolling area; the page owns it.
    QScrollArea *scrollArea() const;
    // The back button at the left of the title row; the page owns it.
    widgets::BackButton *backButton() const;

    // Moves the content by dy pixels (clamped to the scrolling range).
    void scrollTo(int dy);

public Q_SLOTS:
    // Emits back(), as the back button does.
    void sendBackSignal();

Q_SIGNALS:
    // Emitted when the back button is clicked or sendBackSignal() is called.
    void back() const;
    // For whoever stacks the pages, to emit when the page is shown; the
    // page never emits it itself.
    void appear() const;
    // For whoever stacks the pages, to emit when the page is hidden; the
    // page never emits it itself.
    void disappear() const;
    // For whoever stacks the pages, to emit when the page is scrolled; the
    // page never emits it itself.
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
