/*
 * Remembers the last folder chosen in a file window, in an INI file in the settings folder, and
 * sets up file windows to open there. It also loads Qt's Turkish translations into the
 * application.
 */
#include "widgets/dosyapenceresi.h"

#include "platform/klasorler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace zelvar
{

namespace
{
QString ayarDosyasi()
{
    return AyarKlasoru() + QStringLiteral("/dosyapenceresi.ini");
}
const QString kAnahtar = QStringLiteral("SonKlasor");
} // namespace

QString SonDosyaKlasoru()
{
    const QString son = QSettings(ayarDosyasi(), QSettings::IniFormat).value(kAnahtar).toString();
    // An empty or missing key, or a stored folder that no longer exists, falls back to the
    // documents folder.
    if (!son.isEmpty() && QFileInfo(son).isDir())
        return son;
    return BelgelerKlasoru();
}

void SonDosyaKlasorunuYaz(const QString& yol)
{
    if (yol.isEmpty())
        return;
    const QFileInfo bilgi(yol);
    // For a file, the folder holding it is stored: choosing "/a/b/rapor.xlsx" stores "/a/b". A
    // chosen folder is stored as it is.
    const QString klasor = bilgi.isDir() ? bilgi.absoluteFilePath() : bilgi.absolutePath();
    QSettings ayar(ayarDosyasi(), QSettings::IniFormat);
    ayar.setValue(kAnahtar, QDir::cleanPath(klasor));
    // sync writes the file at once, so a file window opened right after this already reads the new
    // folder.
    ayar.sync();
}

void DosyaPenceresiHazirla(QFileDialog& pencere)
{
    // Qt's own window: the system's window would neither speak Turkish through Qt's
    // translations nor be answerable in tests.
    pencere.setOption(QFileDialog::DontUseNativeDialog, true);
    pencere.setDirectory(SonDosyaKlasoru());
}

void DosyaPenceresiSecildi(const QFileDialog& pencere)
{
    const QStringList secilen = pencere.selectedFiles();
    if (!secilen.isEmpty())
        SonDosyaKlasorunuYaz(secilen.constFirst());
}

bool QtCevirileriniYukle(QCoreApplication& uygulama)
{
    // The translator is parented to the application, so once installed it lives as long as the
    // application does. One that finds no file is deleted below instead of installed.
    auto* ceviri = new QTranslator(&uygulama);
    if (!ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    QCoreApplication::installTranslator(ceviri);
    return true;
}

} // namespace zelvar
