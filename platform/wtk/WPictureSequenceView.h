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
    // Milliseconds each picture stays (33 by default).
    Q_PROPERTY(int speed READ speed WRITE setSpeed)
    // Whether playing stops on the last picture instead of starting over.
    Q_PROPERTY(bool singleShot READ singleShot WRITE setSingleShot)

public:
    // Constructs an empty, stopped view; the parent owns it.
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

    // The paths of the pictures, in the order they are shown.
    QStringList pictureSequence() const;
    // How many pictures the sequence has.
    int frameCount() const;
    // The index of the picture shown now, from 0.
    int currentFrame() const;
    // Whether the pictures are scaled to fill the view.
    bool autoScale() const;
    // Whether the pictures are being turned.
    bool isPlaying() const;

    // Milliseconds each picture stays; values below 1 count as 1.
    int speed() const;
    // Sets the milliseconds each picture stays; values below 1 count as 1.
    void setSpeed(int milliseconds);
    // A single-shot view stops on its last picture and emits playEnd().
    bool singleShot() const;
    // Sets whether playing stops on the last picture (and emits playEnd()).
    void setSingleShot(bool singleShot);

    // The first picture's size in device-independent pixels; 30 × 30 without one.
    QSize sizeHint() const override;

public Q_SLOTS:
    // Starts or resumes turning the pictures; nothing happens while the
    // sequence is empty.
    void play();
    // Stops turning the pictures and keeps the current one.
    void pause();
    // Stops and goes back to the first picture.
    void stop();

Q_SIGNALS:
    // Emitted when a single-shot view has reached its last picture and stopped.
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
