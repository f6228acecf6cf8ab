#pragma once

// "Sipariş Ayrıntısı": one order's lines with their totals, the order's state, delivery and
// cargo, the two notes, "Excel Kaydet" and ordering the same lines again. Created for one
// order, filled by its opener, shown modally.

#include "remote/kayitlar.h"
#include "remote/sonuctablosu.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelvar
{

class Izgara;

class Tayrinti_siparis : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_siparis(QWidget* sahip);
    ~Tayrinti_siparis() override;

    // The order shown; "Tekrar Sipariş Ver" hands it to `tekrarSiparis`, which is given by the
    // opener (no button without it).
    void setSiparis(int idno, std::function<void(int idno)> tekrarSiparis);
    int siparis() const { return m_idno; }

    // The order's lines (`sepet`) and its footer record (`asagi`).
    void sepetYukle(SonucTablosu t);
    const SonucTablosu& sepet() const;
    TSiparisDipAyrinti& asagi() { return *m_asagi; }

    // Totals of every line, each running sum rounded after every line and the tax 20 % of
    // the net amount; then the footer and the window's place.
    void SepetHesapla();
    void DipBilgileriYaz();
    void SutunlariOrantila();
    void Button1Click(); // "Kapat"
    void Button2Click(); // "Excel Kaydet"
    void Button3Click(); // "Tekrar Sipariş Ver"

    Izgara* cxGrid2 = nullptr;
    QLabel* _sipdurun = nullptr;
    QLabel* _teslimcinsi = nullptr;
    QLabel* _kargocinsi = nullptr;
    QLabel* _kargo = nullptr;
    QLabel* _veren = nullptr;
    QPlainTextEdit* _sizin = nullptr;
    QPlainTextEdit* _bizim = nullptr;
    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

private:
    std::unique_ptr<TSiparisDipAyrinti> m_asagi;
    int m_idno = 0;
    std::function<void(int)> m_tekrarSiparis;
};

} // namespace zelvar
