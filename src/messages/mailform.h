#pragma once

// "Mail Gönder": a subject and a free message sent to the distributor with the account's data
// and the workstation identifier. The send runs in the background on the window's own copy of
// the connection; while it runs "Gönder" and "Kapat" are disabled and the window does not
// close by any means, so it is never released before the send's interface step has run.

#include "remote/kayitlar.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zelvar
{

class Baglanti;
class MesgulGostergesi;

class Tmailform : public QDialog
{
    Q_OBJECT

public:
    // Ac: the window works on its own copies of the connection and of the session record.
    Tmailform(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi);
    ~Tmailform() override;

    void Button2Click(); // "Gönder"
    void Button1Click(); // "Kapat"
    bool gonderiliyor() const { return m_gonderiliyor; }

    // Lines in comma-separated form: joined by commas, a line holding a blank, a control
    // character, a comma or a double quote enclosed in double quotes with its own double
    // quotes doubled.
    static QString virgulluMetin(const QStringList& satirlar);
    // The message box's lines; a line break at the very end starts no further line.
    static QStringList satirlar(const QString& metin);

    QLineEdit* baslik = nullptr;    // "Konu:", the subject
    QPlainTextEdit* konu = nullptr; // "Mail:", the message
    QPushButton* Button2 = nullptr; // "Gönder"
    QPushButton* Button1 = nullptr; // "Kapat"
    MesgulGostergesi* gosterge = nullptr;

public Q_SLOTS:
    // Every way of closing (the close box, Escape, "Kapat") waits while a send runs.
    void done(int sonuc) override;

Q_SIGNALS:
    // The send's interface step has run.
    void gonderimBitti(bool basarili);

private:
    struct Gonderim;

    bool MailDenetle();
    // Background part: true when the send failed.
    static bool MailGonder(Gonderim& g);

    std::shared_ptr<Baglanti> con;
    TSonucBilgisi Bilgim;
    bool m_gonderiliyor = false;
};

} // namespace zelvar
