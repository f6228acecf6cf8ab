#pragma once

// The opening-screen window: the distributor's opening screens one at a time, each fetched from
// the server when it is shown. Previous and next by the arrow buttons or the arrow keys, the
// counter "n / m" under the picture; a click on the picture closes the window with OK when the
// screen has a search word, any other key or "Kapat" closes it with Cancel.

#include "remote/kayitlar.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace zelvar
{

class Baglanti;
class MesgulGostergesi;

// The picture of a screen: a click is the choice.
class TiklanirResim : public QWidget
{
    Q_OBJECT
public:
    explicit TiklanirResim(QWidget* ust = nullptr);
    void setResim(const QImage& resim);
    QImage resim() const { return m_resim; }

signals:
    void tiklandi();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    QImage m_resim;
};

class Tacilisreklam : public QDialog
{
    Q_OBJECT

public:
    explicit Tacilisreklam(QWidget* ust = nullptr);
    ~Tacilisreklam() override;

    // Its own clone of the connection and copy of the session record, centred on `sahip`;
    // starts at screen 1.
    void Ac(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi);

    // Loads screen `i` (1-based) in the background: the buttons wait meanwhile. A screen that
    // cannot be loaded leaves the title and picture shown before.
    void REsimGoster(int i);
    bool yukleniyor() const { return m_yukleniyor; }

    void Button1Click();    // previous
    void Button2Click();    // next
    void Button1xxxClick(); // "Kapat"
    void cxImage1Click();

    int adet = 0;   // screens, as last reported by the server
    int sirasi = 0; // the screen shown, 1-based
    QString arama;  // the search word of the screen last loaded

    QLabel* Label1 = nullptr; // title
    TiklanirResim* cxImage1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    MesgulGostergesi* gifstokara = nullptr;
    QLabel* Label2 = nullptr; // "n / m"
    QPushButton* Button1xxx = nullptr;

signals:
    // A load has ended and the buttons work again.
    void yuklendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    // The key filter of the whole window; true when the key was used.
    bool FormKeyDown(int tus);
    void sayaciYaz();

    std::shared_ptr<Baglanti> con;
    TSonucBilgisi Bilgim;
    bool m_yukleniyor = false;
};

} // namespace zelvar
