#pragma once

// "Evrak Ayrıntı": the rows of a collection or payment, and for an online card payment its
// receipt as a PDF file ("PDF Al"). Created for one document, filled by its opener, shown
// modally.

#include "remote/sonuctablosu.h"

#include <QDialog>

class QPushButton;

namespace zelvar
{

class Baglanti;
class Izgara;

class Tayrinti_tahsilat : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_tahsilat(QWidget* sahip);

    void tahYukle(SonucTablosu t);
    const SonucTablosu& TAH() const;

    // Prepares the grid after loading.
    void EnIyile();
    // Shows "PDF Al" exactly when the payment number is above 0.
    void setSirano(int sirano);

    // "PDF Al": the receipt of payment `sirano` into the documents folder as
    // "sanalposodeme<sirano>.pdf", then opened with the desktop's program for it. A failed
    // call or a receipt whose length differs from the announced one leaves no file.
    void belgeyazClick();
    // Where the receipt goes.
    QString belgeYolu() const;
    void KapatClick();
    void Button2Click(); // "Excel Kaydet"

    Baglanti* con = nullptr; // the main connection, for the receipt
    int sirano = 0;          // the online payment number; 0: none

    Izgara* cxGrid1 = nullptr;
    QPushButton* belgeyaz = nullptr;
    QPushButton* Kapat = nullptr;
    QPushButton* Button2 = nullptr;
};

// Copies `akis` in pieces of 1024 bytes, stopping after the first shorter piece, and writes
// them to `yol` only when exactly `boy` bytes came (and `boy` is not 0). The file is written
// beside its place and renamed into it when complete. Returns whether the file was written.
bool MakbuzKaydet(const QByteArray& akis, qint64 boy, const QString& yol);

} // namespace zelvar
