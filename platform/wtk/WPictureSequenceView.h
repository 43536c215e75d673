// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QPair>
#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QTimer;

namespace Wtk {

// Shows a sequence of pictures one after the other, for loading spinners
// and similar animations. Pictures are read when they are first shown; a
// path that cannot be read shows nothing for its turn.
class WTK_EXPORT WPictureSequenceView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int speed READ speed WRITE setSpeed)
    Q_PROPERTY(bool singleShot READ singleShot WRITE setSingleShot)

public:
    explicit WPictureSequenceView(QWidget *parent = nullptr);
    ~WPictureSequenceView() override;

    // Replaces the sequence with the given paths and shows the first one.
    // With autoScale each picture is scaled (keeping its aspect ratio) to
    // fill the view; otherwise it is drawn centred at its own size.
    void setPictureSequence(const QStringList &sequence, bool autoScale = false);
    // The same with the paths pattern.arg(n) for n from range.first up to
    // but not including range.second, n written with at least fieldWidth
    // digits padded with "0". An empty or reversed range gives no pictures.
    void setPictureSequence(const QString &pattern, const QPair<int, int> &range,
                            int fieldWidth = 0, bool autoScale = false);

    QStringList pictureSequence() const;
    int frameCount() const;
    int currentFrame() const;
    bool autoScale() const;
    bool isPlaying() const;

    // Milliseconds each picture stays; values below 1 count as 1.
    int speed() const;
    void setSpeed(int milliseconds);
    // A single-shot view stops on its last picture and emits playEnd().
    bool singleShot() const;
    void setSingleShot(bool singleShot);

    QSize sizeHint() const override;

public Q_SLOTS:
    // Starts or resumes turning the pictures; nothing happens while the
    // sequence is empty.
    void play();
    void pause();
    // Stops and goes back to the first picture.
    void stop();

Q_SIGNALS:
    void playEnd();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();
    QPixmap pixmapAt(int index) const;

    QTimer *m_timer;
    QStringList m_paths;
    mutable QVector<QPixmap> m_cache;
    mutable QVector<bool> m_loaded;
    int m_current = 0;
    bool m_autoScale = false;
    bool m_singleShot = false;
};

} // namespace Wtk
