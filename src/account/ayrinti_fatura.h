#pragma once

// "Evrak Ayrıntısı": the lines of an invoice-like document with its totals and header.
// Created for one document, filled by its opener, shown modally.

#include "remote/sonuctablosu.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelvar
{

class Izgara;

class Tayrinti_fatura : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_fatura(QWidget* sahip);

    // The document's lines (`fatura`, each row also carrying the header) and its one row of
    // totals (`alt`).
    void faturaYukle(SonucTablosu t);
    void altYukle(SonucTablosu t);
    const SonucTablosu& fatura() const;
    const SonucTablosu& alt() const { return m_alt; }

    // Fits the columns, then ToplamlariYaz.
    void EnIyile();
    // Totals from `alt`, the header from the last line of `fatura`, the window's place. With
    // nothing loaded the labels stay empty.
    void ToplamlariYaz();
    void KapatClick();
    void Button2Click(); // "Excel Kaydet"

    Izgara* cxGrid1 = nullptr;
    QLabel* _tarih = nullptr;
    QLabel* _evrakcinsi = nullptr;
    QLabel* _saticiadi = nullptr;
    QLabel* _evrakno = nullptr;
    QLabel* _vadegun = nullptr;
    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QPushButton* Kapat = nullptr;
    QPushButton* Button2 = nullptr;

private:
    SonucTablosu m_alt;
};

} // namespace zelvar
