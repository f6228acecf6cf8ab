#pragma once

#include <QString>

namespace zelvar
{

class AnaBaglam;
class SayfaKaydi;

// The search word of an announcement or an opening screen: "#KAMPANYA#" makes the campaign
// list the active tab, "#YENİ#" (dotted capital İ) the new-item list; each then loads as a
// shown tab does. Any other word goes into the main search box as it stands, spaces kept, and
// is searched for as the "Ara" button does. The two words are recognised only exactly as
// written here.
void AramaYonlendir(AnaBaglam& ana, const QString& kelime);

// Offers AramaYonlendir to the other subsystems (AramaYonlendirmeHizmeti).
void aramaYonlendirmeHizmetiniKaydet(SayfaKaydi& kayit);

} // namespace zelvar
