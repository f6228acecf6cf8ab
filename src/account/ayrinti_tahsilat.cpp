/*
 * Shows the rows of one collection or payment in a grid with a footer, with an Excel export. For
 * an online card payment it also fetches the receipt as a PDF. The opener loads the rows with
 * tahYukle, sets the connection in `con` and the payment number through setSirano, which also
 * shows "PDF Al". belgeyazClick opens the connection once and asks the server for the receipt
 * bytes and their announced length. MakbuzKaydet writes the file only when the two agree, and the
 * file is opened if it exists afterwards.
 */
#include "ayrinti_tahsilat.h"

#include "hesaportak.h"
#include "sutunlar.h"

#include "platform/kabuk.h"
#include "platform/klasorler.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "widgets/baglantikontrol.h"
#include "widgets/excel.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/sekmeyukle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace zelvar
{

bool MakbuzKaydet(const QByteArray& akis, qint64 boy, const QString& yol)
{
    if (boy == 0)
        return false;
    QBuffer kaynak;
    kaynak.setData(akis);
    kaynak.open(QIODevice::ReadOnly);
    QByteArray tampon;
    char parca[1024];
    // Reads until a piece comes back shorter than the buffer. For example, 2500 bytes arrive as
    // 1024, 1024 and 452, then the loop stops. Exactly 2048 bytes arrive as 1024, 1024 and then 0,
    // which also stops it.
    for (;;) {
        const qint64 n = kaynak.read(parca, sizeof parca);
        if (n > 0)
            tampon.append(parca, n);
        if (n < qint64(sizeof parca))
            break;
    }
    // A `boy` that differs from the copied size by even one byte, or is negative, rejects the
    // stream and nothing is written.
    if (tampon.size() != boy)
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so an existing file at `yol`
    // is replaced only by a complete write.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    if (dosya.write(tampon) != tampon.size()) {
        // Discards the temporary file, so a short write leaves nothing behind.
        dosya.cancelWriting();
        return false;
    }
    return dosya.commit();
}

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget* sahip) : QDialog(sahip)
{
    setObjectName(QStringLiteral("ayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    resize(900, 360);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(6, 6, 6, 6);
    cxGrid1 = new Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setAccessibleName(QStringLiteral("Tahsilat satırları"));
    cxGrid1->setSutunlar(tahsilatSutunlari());
    cxGrid1->setSatirYuksekligi(40);
    cxGrid1->setAltBilgiGorunur(true);
    dikey->addWidget(cxGrid1, 1);

    auto* dugmeler = new QHBoxLayout;
    belgeyaz = new QPushButton(QStringLiteral("PDF Al"), this);
    belgeyaz->setObjectName(QStringLiteral("belgeyaz"));
    // Stays hidden until setSirano gives a number above 0.
    belgeyaz->setVisible(false);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    dugmeler->addWidget(belgeyaz);
    dugmeler->addStretch(1);
    // "PDF Al" sits at the left, the stretch pushes the other two to the right, and none of the
    // three is the dialog's default.
    for (QPushButton* b : {belgeyaz, Button2, Kapat}) {
        b->setMinimumSize(120, 36);
        b->setAutoDefault(false);
    }
    dugmeler->addWidget(Button2);
    dugmeler->addWidget(Kapat);
    dikey->addLayout(dugmeler);

    connect(belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_tahsilat::Button2Click);
    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_tahsilat::KapatClick);
    // Queued: when the grid hears of its new size its view has not taken it yet.
    connect(
        cxGrid1, &Izgara::boyutDegisti, this, [this] { hesap::sigdirVePaylastir(*cxGrid1); }, Qt::QueuedConnection);
}

void Tayrinti_tahsilat::tahYukle(SonucTablosu t)
{
    cxGrid1->yukle(std::move(t));
}

const SonucTablosu& Tayrinti_tahsilat::TAH() const
{
    return cxGrid1->tablo();
}

void Tayrinti_tahsilat::EnIyile()
{
    // Fitted, so that no amount is cut.
    hesap::sigdirVePaylastir(*cxGrid1);
}

void Tayrinti_tahsilat::setSirano(int n)
{
    sirano = n;
    belgeyaz->setVisible(n > 0);
}

QString Tayrinti_tahsilat::belgeYolu() const
{
    // For example, sirano 57 gives "sanalposodeme57.pdf" in the documents folder.
    return QDir(BelgelerKlasoru()).filePath(QStringLiteral("sanalposodeme%1.pdf").arg(sirano));
}

void Tayrinti_tahsilat::belgeyazClick()
{
    // Without a connection or a payment number nothing is fetched, even if the button is visible.
    if (!con || sirano <= 0)
        return;
    const QString yol = belgeYolu();
    // The earlier receipt is removed first, so the exists check at the end looks for the file this
    // call wrote.
    if (QFile::exists(yol))
        QFile::remove(yol);
    {
        // The wait cursor and the connection guard live only in this block, so both are gone
        // before the file is opened.
        hesap::BeklemeImleci bekle;
        // One attempt, without the guard's retries.
        try {
            // A failed Open closes the connection again, shows the connection error and ends the
            // click without touching the file.
            con->Open();
        } catch (const std::exception&) {
            con->Close();
            BaglantiHatasiGoster();
            return;
        }
        hesap::Kapatici kapat(*con);
        // A failed call, an empty receipt or a wrong length leave no file; nothing is shown.
        try {
            TServerMethods1Client p(*con);
            // Starts at 0, so if the call leaves it unset MakbuzKaydet writes nothing.
            qint64 boy = 0;
            const QByteArray akis = p.SAnalPosPdfVer(sirano, boy);
            MakbuzKaydet(akis, boy, yol);
        } catch (const std::exception&) {
        }
    }
    // Opens the receipt only when it was written.
    if (QFile::exists(yol))
        DosyaAc(yol);
}

void Tayrinti_tahsilat::KapatClick()
{
    close();
}

void Tayrinti_tahsilat::Button2Click()
{
    ExcelKaydetSor(*cxGrid1, this);
}

} // namespace zelvar
