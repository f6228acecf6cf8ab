#pragma once

// An animated picture (a GIF, or any still picture) for the header banner and the top strip.
// One side follows the picture: the header banner takes the picture's width at the height it
// is given and stretches the picture to it; the top strip spans the window and takes the
// picture's height, the picture centred at its own size and the sides filled with its edge
// colours.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <memory>

class QMovie;

namespace zelvar
{

class HareketliResim : public QWidget
{
    Q_OBJECT

public:
    enum class Uyum {
        Genislik,  // width from the picture, picture stretched to the widget
        Yukseklik, // height from the picture, picture centred at its own size
    };

    HareketliResim(Uyum uyum, QWidget* ust = nullptr);
    ~HareketliResim() override;

    // Shows the picture in `bayt` and takes its size; returns false, changing nothing, when
    // the bytes are no picture.
    bool yukle(const QByteArray& bayt);
    // No picture; the strip collapses to zero height.
    void temizle();

    bool resimVar() const { return !m_kare.isNull(); }
    QSize resimBoyutu() const { return m_boyut; }
    int kareSayisi() const;
    bool oynuyor() const;
    QImage kare() const { return m_kare; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    void kareDegisti();

    Uyum m_uyum;
    QByteArray m_bayt;
    QBuffer m_tampon;
    std::unique_ptr<QMovie> m_film;
    QImage m_kare;
    QSize m_boyut;
};

} // namespace zelvar
