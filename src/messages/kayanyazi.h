#pragma once

// A scrolling ticker: a row of items (texts, pictures) that enters at the right edge, moves to
// the left and enters again once it has left. The bottom band's ticker shows the distributor's
// text; the bottom banner is the same control with one picture item.
//
// Texts may be given as simple HTML; they are shown as their plain text. The position follows
// the clock, not the timer's ticks, so the motion stays even on a busy machine; the timer runs
// only while the ticker is started, visible and has something to show.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace zelvar
{

class KayanYazi : public QWidget
{
    Q_OBJECT

public:
    explicit KayanYazi(QWidget* ust = nullptr);

    void temizle();
    // `html`: the text carries formatting tags; its plain text is shown.
    void metinEkle(const QString& metin, bool html);
    void resimEkle(const QPixmap& resim);
    int ogeSayisi() const { return int(m_ogeler.size()); }
    // What the text items show, joined by the gap between them.
    QString gorunenMetin() const;
    // The accessible name while there is no text to say (pictures only, or nothing yet); with
    // text the name is the text.
    void setResimAdi(const QString& ad);
    QPixmap resim(int oge) const;

    void baslat();
    void durdur();
    bool calisiyor() const { return m_calisiyor; }

    // Pixels per second, right to left.
    void setHiz(int pikselSaniye) { m_hiz = qMax(1, pikselSaniye); }
    int hiz() const { return m_hiz; }
    // How far the row has moved in from the right edge in its current pass, in pixels.
    double kayma() const { return m_kayma; }
    // Moves as `ms` milliseconds of running would (tests, and the timer itself).
    void ilerlet(qint64 ms);

    // The plain text of a simple-HTML text: tags dropped, entities read, line breaks and runs
    // of blanks made single spaces.
    static QString duzMetin(const QString& html);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void timerEvent(QTimerEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    struct Oge {
        QString metin;
        QPixmap resim;
    };
    int ogeGenisligi(const Oge& o) const;
    int seritGenisligi() const;
    void zamaniAyarla();
    void erisilebilirlikYaz();

    QList<Oge> m_ogeler;
    QBasicTimer m_zaman;
    QElapsedTimer m_saat;
    qint64 m_sonMs = 0;
    double m_kayma = 0;
    int m_hiz = 90;
    bool m_calisiyor = false;
    QString m_resimAdi;
};

} // namespace zelvar
