#pragma once

// The password-change request: the account's company, address and user data, partly filled
// from the server, completed by the user and mailed to the distributor. Everything runs on
// the interface thread over the window's own copy of the connection.

#include "remote/kayitlar.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvar
{

class Baglanti;

class Tkullanicikayit : public QDialog
{
    Q_OBJECT

public:
    // Ac: takes the workstation identifier and fills the fields from the session record and
    // from the server (MobilCariBilgisiGetir).
    Tkullanicikayit(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi);
    ~Tkullanicikayit() override;

    void Button2Click(); // "Gönder"
    void Button1Click(); // "Kapat"

    const QString& idsi() const { return _idsi; }

    QLabel* lblid = nullptr;
    QLineEdit* firmaadi = nullptr;
    QLineEdit* adres1 = nullptr;
    QLineEdit* adres2 = nullptr;
    QLineEdit* ilce = nullptr;
    QLineEdit* sehir = nullptr;
    QLineEdit* telefon = nullptr;
    QLineEdit* fax = nullptr;
    QLineEdit* vd = nullptr;
    QLineEdit* vn = nullptr;
    QLineEdit* yetkili = nullptr;
    QLineEdit* kullaniciadi = nullptr;
    QLineEdit* sifre = nullptr;
    QLineEdit* mail = nullptr;
    QLineEdit* kargoambar = nullptr;
    QPushButton* Button2 = nullptr; // "Gönder"
    QPushButton* Button1 = nullptr; // "Kapat"

private:
    // Opens `con` through the guard; when it gives up, says so and gives false.
    bool baglan();
    void BilgileriDoldur();
    // True when every required field is filled; otherwise the first empty one is reported.
    bool AlanlariDenetle();
    void SifreIstegiGonder();

    std::unique_ptr<Baglanti> con;
    TSonucBilgisi Bilgim;
    QString _idsi;
};

} // namespace zelvar
