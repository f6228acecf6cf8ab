#pragma once

// "Bakiye Değiştir": shows a balance line and asks for its new balance (whole numbers 1 to
// 1000, starting at 1). Confirmed by "Değiştir" or by Enter in the new-balance box.

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zelvar
{

class Tbakiyedegistir : public QDialog
{
    Q_OBJECT

public:
    explicit Tbakiyedegistir(QWidget* ust = nullptr);

    // Upper panel: the item.
    QLabel* barkod = nullptr;
    QLabel* adi = nullptr;
    QLabel* finishkod = nullptr;
    QLabel* marka = nullptr;
    QLabel* model = nullptr;
    // Lower panel: the quantities and the new balance.
    QLabel* alinansiparis = nullptr;
    QLabel* teslimedilen = nullptr;
    QLabel* elimizdeBaslik = nullptr;
    QLabel* elimizde = nullptr;
    QLabel* eskibakiye = nullptr;
    QSpinBox* adet = nullptr;
    QPushButton* Button1 = nullptr; // "Değiştir"
    QPushButton* Button2 = nullptr; // "Vazgeç"

    void Button1Click();
    void Button2Click();
    // Enter in the new-balance box confirms when the box holds a value above 0; the key goes
    // no further.
    bool adetKeyDown(int tus);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
};

} // namespace zelvar
