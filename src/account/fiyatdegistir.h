#pragma once

// "Fiyat Değiştir": a balance line's unit price and first discount rate, with the net price and
// the price with 20 % tax worked out as they are typed.

#include <QDialog>
#include <QDoubleSpinBox>

class QLabel;
class QPushButton;

namespace zelvar
{

// An amount box that shows its value as "1.234,50 TL" (negative "-1.234,50 TL") with the
// user's separators, also while it is being edited.
class TutarKutusu : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TutarKutusu(QWidget* ust = nullptr);
    // The typed value, or 0 when the text cannot be read as a number in the box's range.
    double okunan() const;
    bool okunabilir() const;

signals:
    // Any change of the text, also to one that is not a number yet.
    void yaziDegisti();
};

class Tfiyatdegistir : public QDialog
{
    Q_OBJECT

public:
    explicit Tfiyatdegistir(QWidget* ust = nullptr);

    // Sets both boxes and works the labels out for them.
    void doldur(double fiyat, double iskonto);
    double fiyat() const;
    double iskonto() const;

    TutarKutusu* _fiyat = nullptr;
    TutarKutusu* _iskonto = nullptr; // 0 to 100
    QLabel* LBLNET = nullptr;
    QLabel* LABELKDV = nullptr;
    QPushButton* Button1 = nullptr; // "Değiştir"
    QPushButton* Button2 = nullptr; // "Vazgeç"

    // The net price after the discount and with 20 % tax, from what the boxes hold; "Değiştir"
    // waits until both boxes hold a number.
    void NetHesapla();
    void _fiyatKeyUp() { NetHesapla(); }
    void _iskontoKeyUp() { NetHesapla(); }
};

} // namespace zelvar
