#pragma once

// The request window: the firm's request form in an embedded browser, for a workstation the
// server does not know yet, with a "Kapat" button under it. Open it only where TarayiciVarmi()
// holds; without the browser engine it has nothing to show.

#include <QDialog>

class QPushButton;

namespace zelvar
{

class Tarayici;

class Tformistekyeni : public QDialog
{
    Q_OBJECT

public:
    explicit Tformistekyeni(QWidget* owner = nullptr);
    ~Tformistekyeni() override;

    // Opens `adres` in the embedded browser as it stands (blanks and Turkish letters included).
    void adresAc(const QString& adres);

    Tarayici* sitem = nullptr;      // nullptr when the browser engine could not be loaded
    QPushButton* Button1 = nullptr; // "Kapat"
};

} // namespace zelvar
