#pragma once

// The sign-in window. It asks the server whether this workstation is known and which program
// version it expects, then has the server check the typed name and password, and fills the
// main window's session record and puts the session on its connection. On the way it may start
// the self-update, send an unknown workstation to the request form and let staff choose the
// dealer they act for. It closes with Accepted only after a successful sign-in; every other way
// out ends the process.

#include "remote/kayitlar.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvar
{

class Baglanti;
class CariSecimHizmeti;
class MesgulGostergesi;
enum class MesajTuru;

class Tgirisform : public QDialog
{
    Q_OBJECT

public:
    // Computes the computer identifier and reads ayar.ini (FormCreate).
    explicit Tgirisform(QWidget* owner = nullptr);
    ~Tgirisform() override;

    // Set by the opener before showing: the main connection and the main session record
    // itself (not a copy); sign-in writes into it.
    Baglanti* bagim = nullptr;
    TSonucBilgisi* Bilgim = nullptr;
    // The computer identifier sent to the server.
    QString idsi;
    // The staff console, set by the opener; without it staff act for their own account.
    CariSecimHizmeti* cariSecici = nullptr;

    // Told once when "Beni hatırla" finds no keyring to keep the password in.
    static const QString kKasaYokMesaji;
    void AyarOku();
    void AyarKaydet();

    void Button1Click(); // "Giriş": one sign-in attempt
    void Button2Click(); // "Vazgeç": ends the process

    // The workstation's external address; no lookup is made.
    static QString DisIpAl();

    // True once this window has asked for the process to end (a test's exit hook returns).
    bool surecBitirildi() const { return m_surecBitirildi; }

    QCheckBox* benihatirla = nullptr;
    QLineEdit* adi = nullptr;
    QLineEdit* sifre = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    MesgulGostergesi* RxGIFAnimator1 = nullptr;

public Q_SLOTS:
    // Any end but success (the close box included) ends the process.
    void done(int sonuc) override;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

    // The steps that open other windows, each through DiyalogCalistir.
    // Opens the self-update window; that window ends the process.
    void GuncellemeIndir();
    // Opens the request form page for this workstation from the site's base address.
    void IstekFormuAc(const QString& taban);
    // The staff users' dealer choice in the console (cariSecici), owned by this window; false
    // when it was left without a choice. Tests may replace it to follow the path taken.
    virtual bool CariSec();

private:
    struct Deneme;
    // What the server answered: the workstation's record (known, version), and when name and
    // password were right, the user's record and the session token (none for an account that
    // may not sign in).
    struct Sonuc {
        TSonucBilgisi kayit;
        bool dogru = false;
        QString anahtar;
    };

    bool adiKeyDown();
    bool sifreKeyDown();
    void Devamet(const QString& disip);
    void Degerlendir(bool basari, const Sonuc& sonuc);
    // Runs on a worker over `klon` (a clone of the main connection, closed afterwards): asks
    // for the workstation's record and, when it may go on, signs in with `ad` and `sifre`.
    // False when the server cannot be reached or a call fails; a failed call has shown its own
    // text first.
    static bool BilgiGetir(Baglanti& klon, const QString& id, const QString& ad, const QString& sifre, Sonuc& sonuc);
    void Reddet(const QString& mesaj, MesajTuru tur);
    void surecBitir();

    bool m_surecBitirildi = false;
};

} // namespace zelvar
